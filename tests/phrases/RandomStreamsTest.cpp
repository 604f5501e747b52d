/*
 * Pins the random source bit by bit, since seeds reproduce the same phrases only while each draw
 * returns the same value and takes the same number of steps. Most cases use stateBeforeOutput to
 * find the state whose next output is a chosen number, then draw from it and look at the result.
 * stepsBetween measures how far a draw moved the state, which matters as much as its value because
 * later draws go on from there.
 */
#include "phrases/RandomStreams.h"

#include "phrases/StreamLabels.h"
#include "support/RandomStateSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>

namespace tarvelo::onenote
{
using test::stateBeforeOutput;
using test::stepsBetween;

TEST (OneNoteRandom, SplitMixAndStreamSeedsMatchTheirVectors)
{
    // SplitMix64 adds its constant before mixing, so state 0 is a valid start and the state
    // afterwards is the constant itself.
    std::uint64_t state = 0;
    EXPECT_EQ (nextRandom (state), 0xE220A8397B1DCDAFull);
    EXPECT_EQ (state, 0x9E3779B97F4A7C15ull);

    EXPECT_EQ (streamSeed (0, labels::kFx, 0), 0xEB4309A6A2936643ull);
    EXPECT_EQ (streamSeed (0, labels::kPart, 1), 0x647A3F90430CA3A5ull);
    // The seed is XORed in; n always adds four bytes, so "fx" with n 0 is not "fx" alone.
    EXPECT_EQ (streamSeed (0xFF, labels::kFx, 0), 0xEB4309A6A2936643ull ^ 0xFF);
    // The explicit length 3 keeps the zero byte in the label; a plain string literal would end
    // before it.
    EXPECT_NE (streamSeed (0, std::string_view ("fx\0", 3), 0), streamSeed (0, labels::kFx, 0));
    // 0x100 differs from 0 only in its second byte, so n must not be cut to one byte.
    EXPECT_NE (streamSeed (0, labels::kFx, 0), streamSeed (0, labels::kFx, 0x100));
}

TEST (OneNoteRandom, RunningBackwardsFindsTheStateBeforeAnOutput)
{
    for (const std::uint64_t output : { 0ull, 3ull, 0xFFFFFF0000000000ull, 0xE220A8397B1DCDAFull })
    {
        auto state = stateBeforeOutput (output);
        const auto before = state;
        EXPECT_EQ (nextRandom (state), output);
        EXPECT_EQ (stepsBetween (before, state), 1u);
    }
    EXPECT_EQ (stateBeforeOutput (0xE220A8397B1DCDAFull), 0u);
}

TEST (OneNoteRandom, FloatsUseTheTop24BitsAndStayBelowOne)
{
    // The top 24 bits over 2^24 fit a float exactly, so the largest result stays below 1 instead
    // of rounding up to it.
    auto state = stateBeforeOutput (0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ (nextRandomFloat (state), 16777215.0f / 16777216.0f);
    EXPECT_LT (16777215.0f / 16777216.0f, 1.0f);
    state = stateBeforeOutput (0x000000FFFFFFFFFFull);
    EXPECT_EQ (nextRandomFloat (state), 0.0f);
    state = stateBeforeOutput (0x8000000000000000ull);
    // The third argument is a span and not an upper bound: half of 0.32 is added to 0.25.
    EXPECT_EQ (uniformRandom (state, 0.25f, 0.32f), 0.25f + 0.16f);
}

// For each n its threshold t: an output of t is taken after one step, an output of t - 1 is
// drawn again, and the draws after it move by one step.
TEST (OneNoteRandom, BoundedDrawsRejectBelowTheThreshold)
{
    struct Case
    {
        std::uint32_t n;
        std::uint64_t threshold;
    };
    // The threshold is 2^64 mod n, which leaves a multiple of n outputs and so an even spread. For
    // n = 10 it is 6: outputs 0 to 5 are drawn again and 6 is taken as 6. Powers of two reject
    // nothing.
    const Case cases[] { { 2, 0 }, { 4, 0 }, { 3, 1 }, { 5, 1 }, { 6, 4 }, { 7, 2 }, { 10, 6 },
                         { 12, 4 }, { 27, 25 }, { 31, 16 }, { 39, 16 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.n);
        auto state = stateBeforeOutput (c.threshold);
        const auto start = state;
        EXPECT_EQ (boundedRandom (state, c.n), c.threshold % c.n);
        EXPECT_EQ (stepsBetween (start, state), 1u);
        // There is no output below 0, and the unsigned subtraction would wrap round.
        if (c.threshold == 0)
            continue;

        state = stateBeforeOutput (c.threshold - 1);
        auto plain = state;
        nextRandom (plain); // the rejected output
        const auto expected = static_cast<std::uint32_t> (nextRandom (plain) % c.n);
        EXPECT_EQ (boundedRandom (state, c.n), expected);
        EXPECT_EQ (state, plain);
        EXPECT_EQ (nextRandom (state), nextRandom (plain));
    }
}

// A bound of 1 can only give 0 yet still uses a step; a shortcut for it would shift every later
// draw.
TEST (OneNoteRandom, BoundedDrawOfZeroTakesNoStepAndOfOneTakesOne)
{
    std::uint64_t state = 12345;
    EXPECT_EQ (boundedRandom (state, 0), 0u);
    EXPECT_EQ (state, 12345u);
    EXPECT_EQ (boundedRandom (state, 1), 0u);
    EXPECT_EQ (stepsBetween (12345, state), 1u);
}

TEST (OneNoteRandom, BitKeyAndBagDrawsUsePlainLowBitsAndModulo)
{
    auto state = stateBeforeOutput (0x1234567890ABCDEFull);
    EXPECT_EQ (randomBit (state), 1u);
    state = stateBeforeOutput (0x1234567890ABCDEFull);
    EXPECT_EQ (randomTwoBits (state), 3u);

    // 23 and 24 are below every rejection threshold here: plain modulo gives 24 and 1.
    state = stateBeforeOutput (23);
    // A key is the output modulo 24 plus 1, so keys run from 1 to 24.
    EXPECT_EQ (randomKey (state), 24);
    state = stateBeforeOutput (24);
    EXPECT_EQ (randomKey (state), 1);

    std::array<std::int32_t, 10> bag {};
    std::iota (bag.begin(), bag.end(), 0);
    state = 77;
    shuffleBag (state, bag.data(), static_cast<int> (bag.size()));
    // Ten entries take nine draws, as the last one left has nothing to swap with; one entry or
    // none takes no draw.
    EXPECT_EQ (stepsBetween (77, state), 9u);
    EXPECT_TRUE (std::is_permutation (bag.begin(), bag.end(), std::array<std::int32_t, 10> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }.begin()));

    std::int32_t single = 5;
    state = 77;
    shuffleBag (state, &single, 1);
    EXPECT_EQ (state, 77u);
    shuffleBag (state, nullptr, 0);
    EXPECT_EQ (state, 77u);
}
} // namespace tarvelo::onenote

/*
 * Drives a whole effects chain and checks effect order, order fades, tail lengths, tempo sync,
 * refused input and real-time behaviour. Most tests prepare a chain through prepareWith, push a
 * buffer through it in place and compare samples exactly with the untouched input, a second chain
 * or the bare effects. Exact comparison works because the noise is repeatable and a chain with
 * everything off passes audio unchanged. Calls between two run() calls take effect at a known
 * sample, so the offsets and lengths passed to run() are part of what is tested.
 */
#include "engine/effects/FxChain.h"

#include "support/RealtimeGuard.h"
#include "tests/engine/effects/FxChainTestSetup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvelo::dsp
{
namespace
{
using test::StereoBuffer;
using test::allOff;
using test::allOn;
using test::kBlock;
using test::kRate;
using test::kOrderFade;
using test::prepareWith;
using test::run;

constexpr double kPi = 3.14159265358979323846;

TEST (FxChainTest, OrderChangeFadesOutSwapsAndFadesInWithTheSecondRequestQueued)
{
    FxChain chain;
    prepareWith (chain, allOff());
    const RackOrder first { 0, 1, 2, 3, 4 };
    const RackOrder second { 4, 3, 2, 1, 0 };

    // With every effect off and a constant input of 1, each output sample is the fade gain itself.
    StereoBuffer b (600, 1.0f);
    chain.setRackOrder (first);
    run (chain, b, 0, 100);
    EXPECT_EQ (chain.runningRackOrder(), defaultRackOrder()) << "still fading out";
    chain.setRackOrder (second); // during the fade: waits for its end
    run (chain, b, 100, 100);
    // The fade-out ended at sample 120, inside this call, so the swap has happened and the fade-in
    // is under way at 200.
    EXPECT_EQ (chain.runningRackOrder(), first);
    // The fade-in ends at sample 240, inside this call, yet the queued order waits for the call
    // that starts at 300; samples 240 to 299 therefore stay at full level.
    run (chain, b, 200, 100);
    EXPECT_EQ (chain.runningRackOrder(), first) << "the queued order starts at the next call";
    run (chain, b, 300, 300);
    EXPECT_EQ (chain.runningRackOrder(), second);

    for (std::size_t k = 0; k < kOrderFade; ++k)
    {
        // Counting from k + 1 makes the last step land exactly on the end: k = 59 gives s * s =
        // 0.5 and k = 119 gives 1, so the fade-out reaches 0 at sample 119 and the fade-in reaches
        // 1 at sample 239.
        const double s = std::sin (static_cast<double> (k + 1) * kPi / (2.0 * kOrderFade));
        EXPECT_NEAR (b.left[k], 1.0 - s * s, 1e-6) << k;
        EXPECT_NEAR (b.right[kOrderFade + k], s * s, 1e-6) << k;
    }
    EXPECT_EQ (b.left[119], 0.0f) << "silent at the 120th sample";
    EXPECT_LT (b.left[238], 1.0f);
    EXPECT_EQ (b.left[239], 1.0f) << "full level at the 240th sample";
    for (std::size_t k = 240; k < 300; ++k)
        ASSERT_EQ (b.left[k], 1.0f) << k;
    EXPECT_LT (b.left[300], 1.0f) << "the second change fades from here";
    EXPECT_EQ (b.left[300 + 119], 0.0f);
    EXPECT_EQ (b.left[300 + 239], 1.0f);
}

TEST (FxChainTest, EffectsRunInTheStoredOrder)
{
    FxSettings s = allOff();
    s.satOn = s.lofiOn = 1;
    s.saturation.drivePercent = 80.0f;
    s.lofi = { 80.0f, 40.0f, 100.0f, 50.0f, 40.0f };
    const StereoBuffer input = test::noise (4096, 0.7f);

    // The order is set before prepare, which applies it at once; set afterwards, an order fade
    // would alter the first 240 samples and break the exact match.
    const auto throughChain = [&] (const RackOrder& order) {
        FxChain chain;
        chain.setRackOrder (order);
        prepareWith (chain, s);
        StereoBuffer b = input;
        test::processInBlocks (chain, b, kBlock);
        return b;
    };
    // The reference runs the two effects by hand with the chain's block size, and sets parameters
    // before and after prepare as prepareWith does. The 4096 samples are exactly 16 blocks of 256,
    // so the loop needs no shorter last block.
    const auto throughKernels = [&] (bool saturationFirst) {
        SaturationEffect sat;
        LofiEffect lofi;
        sat.setParams (s.saturation);
        lofi.setParams (s.lofi);
        EXPECT_TRUE (sat.prepare (kRate, kBlock) && lofi.prepare (kRate, kBlock));
        sat.setParams (s.saturation);
        lofi.setParams (s.lofi);
        StereoBuffer b = input;
        for (std::size_t pos = 0; pos < b.size(); pos += kBlock)
        {
            float* l = b.left.data() + pos;
            float* r = b.right.data() + pos;
            saturationFirst ? sat.process (l, r, kBlock) : lofi.process (l, r, kBlock);
            saturationFirst ? lofi.process (l, r, kBlock) : sat.process (l, r, kBlock);
        }
        return b;
    };

    const StereoBuffer satFirst = throughChain ({ 0, 1, 2, 3, 4 });
    const StereoBuffer lofiFirst = throughChain ({ 4, 3, 1, 0, 2 });
    EXPECT_EQ (satFirst.left, throughKernels (true).left);
    EXPECT_EQ (lofiFirst.right, throughKernels (false).right);
    // Guards the two checks above: if both orders sounded alike, they would prove nothing about
    // the order.
    EXPECT_NE (satFirst.left, lofiFirst.left);
}

TEST (FxChainTest, InvalidOrdersAreRefusedAndTheDefaultWordIsStored)
{
    FxChain chain;
    EXPECT_EQ (packRackOrder (chain.storedRackOrder()), 0x10432u);
    EXPECT_EQ (chain.currentRackOrder(), defaultRackOrder());

    const RackOrder valid { 1, 0, 2, 3, 4 };
    chain.setRackOrder (valid);
    // A valid order holds 0 to 4 once each. The first list repeats 0 and lacks 1, the third
    // repeats 1 and lacks 0, and the others contain 5 and 15, which are out of range.
    const RackOrder refused[] = { { 0, 0, 2, 3, 4 }, { 5, 0, 1, 2, 3 }, { 4, 3, 2, 1, 1 }, { 15, 1, 2, 3, 4 } };
    for (const auto& order : refused)
    {
        chain.setRackOrder (order);
        EXPECT_EQ (chain.storedRackOrder(), valid) << int (order[0]) << int (order[4]);
        EXPECT_EQ (chain.currentRackOrder(), valid);
    }

    prepareWith (chain, allOff());
    EXPECT_EQ (chain.runningRackOrder(), valid) << "prepare applies the stored order at once";
    StereoBuffer b (kBlock, 0.5f);
    run (chain, b, 0, kBlock);
    for (float v : b.left)
        ASSERT_EQ (v, 0.5f) << "no order fade";
}

TEST (FxChainTest, RoutingResetAppliesTheRequestedOrderAtOnce)
{
    FxChain chain;
    prepareWith (chain, allOff());
    const RackOrder order { 3, 1, 4, 0, 2 };
    chain.setRackOrder (order);
    chain.resetForRouting();
    EXPECT_EQ (chain.runningRackOrder(), order);
    StereoBuffer b (kBlock, 0.25f);
    run (chain, b, 0, kBlock);
    // Sample 119 is where an order fade would reach silence, so the full 0.25 here rules one out.
    EXPECT_EQ (b.left[kOrderFade - 1], 0.25f) << "no order fade";
}

TEST (FxChainTest, TailIsTheDelaysUnlessAnotherEffectIsLonger)
{
    FxChain chain;
    EXPECT_DOUBLE_EQ (chain.tailLengthSeconds(), 222.02);
    prepareWith (chain, allOff());
    EXPECT_DOUBLE_EQ (chain.tailLengthSeconds(), 222.02) << "every effect off";

    FxSettings s = allOn();
    s.reverb.decaySeconds = 20.0f; // lengthened to 40 s: 0.02 + 60 s, still shorter
    s.reverb.dampHz = 1000.0f;
    prepareWith (chain, s);
    EXPECT_DOUBLE_EQ (chain.tailLengthSeconds(), 222.02);

    struct Case
    {
        double seconds;
        std::uint64_t samples;
    };
    // The count is the tail plus 0.25 s at 48 kHz. NaN, infinity and negative tails count as 0,
    // giving 12000; 0.05 s gives 0.3 x 48000 = 14400; tails are capped at 60 s, so 60 and 500 both
    // give 60.25 x 48000 = 2892000.
    const Case cases[] = {
        { std::numeric_limits<double>::quiet_NaN(), 12000 },
        { std::numeric_limits<double>::infinity(), 12000 },
        { -3.0, 12000 },
        { 0.05, 14400 },
        { 60.0, 2892000 },
        { 500.0, 2892000 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (chain.tailSamples (c.seconds), c.samples) << c.seconds;
    // This chain was never prepared, and even then the count must not be zero.
    EXPECT_EQ (FxChain().tailSamples (1.0), 1u) << "at least one sample";
}

TEST (FxChainTest, FailedPrepareLeavesAudioUntouched)
{
    for (const auto& c : test::prepareCases (8000.0, 768000.0))
    {
        // A new chain per case keeps an earlier successful prepare from hiding a failed one.
        FxChain chain;
        chain.setSettings (allOn());
        EXPECT_EQ (chain.prepare (c.rate, c.maxBlock), c.ok) << c.rate << " " << c.maxBlock;
        EXPECT_EQ (chain.isPrepared(), c.ok);
        // Settings must also be accepted after a failed prepare, and with every effect switched on
        // the audio below must still pass through unchanged.
        chain.setSettings (allOn());
        if (c.ok)
            continue;
        chain.resetForRouting(); // harmless on an unprepared chain
        chain.release();
        const StereoBuffer input = test::noise (64, 0.5f);
        StereoBuffer b = input;
        run (chain, b, 0, 64);
        EXPECT_EQ (b.left, input.left) << c.rate;
    }
    FxChain chain;
    prepareWith (chain, allOn());
    chain.release();
    StereoBuffer b = test::noise (64, 0.5f);
    const StereoBuffer input = b;
    run (chain, b, 0, 64);
    EXPECT_EQ (b.right, input.right) << "released";
}

TEST (FxChainTest, LongCallsWalkInSubBlocksOfMaxBlock)
{
    FxChain whole, chunked;
    prepareWith (whole, allOn(), 64);
    prepareWith (chunked, allOn(), 64);
    StereoBuffer a = test::noise (1000, 0.5f);
    StereoBuffer b = a;
    // One call of 1000 samples against a maximum block of 64 has to be split inside the chain as
    // 15 blocks of 64 and one of 40, the same boundaries processInBlocks uses for the other chain.
    run (whole, a, 0, a.size());
    test::processInBlocks (chunked, b, 64);
    EXPECT_EQ (a.left, b.left);
    EXPECT_EQ (a.right, b.right);
}

TEST (FxChainTest, NonFiniteInputNeverReachesTheOutput)
{
    FxChain chain;
    prepareWith (chain, allOn());
    StereoBuffer b = test::noise (4 * kBlock, 0.5f);
    // The bad samples fall in the first, second and third blocks and on both channels. The fourth
    // block has only finite input, so a bad value kept in an effect's state can still show up
    // there.
    b.left[10] = std::numeric_limits<float>::quiet_NaN();
    b.right[300] = std::numeric_limits<float>::infinity();
    b.left[700] = -std::numeric_limits<float>::infinity();
    test::processInBlocks (chain, b, kBlock);
    for (std::size_t k = 0; k < b.size(); ++k)
        ASSERT_TRUE (std::isfinite (b.left[k]) && std::isfinite (b.right[k])) << k;
}

// "1/4" at 120 BPM is 500 ms; without a tempo the free 375 ms.
TEST (FxChainTest, TempoDrivesTheSyncedDelayUntilARoutingReset)
{
    FxSettings s = allOff();
    s.delay.active = true;
    s.delayOn = 1;
    s.delay.sync = true;
    s.delay.division = 2;
    // Without feedback there is a single echo, and at full mix it outweighs the impulse at sample
    // 0, so the loudest sample marks the delay time.
    s.delay.feedback = 0.0f;
    s.delay.mix = 100.0f;
    FxChain chain;
    prepareWith (chain, s);

    const auto echoAt = [&chain, &s] {
        chain.setSettings (s);
        // 30000 samples hold the longest echo expected, 500 ms x 48 = 24000, and leave the impulse
        // of one run too old to be heard in the next.
        StereoBuffer b (30000);
        b.left[0] = 1.0f;
        test::processInBlocks (chain, b, kBlock);
        std::size_t peak = 0;
        for (std::size_t k = 0; k < b.size(); ++k)
            if (std::fabs (b.left[k]) > std::fabs (b.left[peak]))
                peak = k;
        return peak;
    };
    EXPECT_EQ (echoAt(), 18000u);
    chain.setTempo (120.0);
    EXPECT_EQ (echoAt(), 24000u);
    chain.setTempo (std::numeric_limits<double>::quiet_NaN());
    chain.setTempo (0.0);
    EXPECT_EQ (echoAt(), 24000u) << "invalid tempos are ignored";
    // The reset also forgets the tempo, so the delay returns to its free time: 375 ms x 48 = 18000
    // samples.
    chain.resetForRouting();
    EXPECT_EQ (echoAt(), 18000u);
}

TEST (FxChainTest, ProcessingAllocatesNothing)
{
    FxChain chain;
    prepareWith (chain, allOn());
    StereoBuffer b = test::noise (8 * kBlock, 0.5f);
    FxSettings s = allOn();

    // The buffer and settings are created before the guard so that their own allocations stay out
    // of its counts.
    tarvelo::test::RealtimeGuard guard;
    for (int block = 0; block < 8; ++block)
    {
        chain.setTempo (128.0);
        chain.setTransport (128.0, block * 0.25, true);
        // The order changes in block 0 and again in block 4, so order fades run under the guard.
        chain.setRackOrder (block < 4 ? RackOrder { 0, 1, 2, 3, 4 } : defaultRackOrder());
        // Reverb and modulation flip in every block; 256 samples outlast the 240-sample switch
        // fade, so both fade directions are covered.
        s.reverbOn = s.modOn = static_cast<std::uint8_t> (block % 2);
        chain.setSettings (s);
        if (block == 6)
            chain.resetForRouting();
        run (chain, b, static_cast<std::size_t> (block) * kBlock, kBlock);
    }
    // The tail query comes before the counts are read, so it has to be free of allocations and
    // locks too.
    EXPECT_GE (chain.tailLengthSeconds(), 222.02);
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().frees, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
}
} // namespace
} // namespace tarvelo::dsp

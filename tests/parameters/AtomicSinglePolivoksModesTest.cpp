#include "parameters/AtomicSinglePolivoksModes.h"

#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

namespace tarvelo::model
{
namespace
{
bool atMostOnePolivoks (std::uint32_t word)
{
    return AtomicSinglePolivoksModes::modeIn (word, 0) == 0 || AtomicSinglePolivoksModes::modeIn (word, 1) == 0;
}
} // namespace

TEST (AtomicSinglePolivoksModes, RefusesASecondPolivoksFilter)
{
    struct Case { std::uint32_t start; int filter; int mode; bool written; std::uint32_t after; };
    for (const auto c : { Case { 0b0001u, 1, 1, false, 0b0001u },  // filter 1 LP: filter 2 LP refused
                          Case { 0b0001u, 1, 2, false, 0b0001u },  // ... and BP
                          Case { 0b0101u, 1, 0, true, 0b0001u },   // LADDER is never refused
                          Case { 0b0010u, 0, 1, true, 0b0001u },   // the check concerns only the other filter
                          Case { 0b1000u, 0, 2, false, 0b1000u },  // filter 2 BP: filter 1 BP refused
                          Case { 0b0000u, 1, 2, true, 0b1000u },
                          Case { 0b0000u, 0, 7, true, 0b0010u },   // modes beyond 2 clamp
                          Case { 0b0000u, 1, -3, true, 0b0000u } })
    {
        AtomicSinglePolivoksModes modes (c.start);
        const auto result = modes.requestMode (c.filter, c.mode);
        EXPECT_EQ (result.written, c.written) << c.start << " " << c.filter << " " << c.mode;
        EXPECT_EQ (modes.load(), c.after) << c.start << " " << c.filter << " " << c.mode;
    }
}

TEST (AtomicSinglePolivoksModes, KeepsForeignBitsThroughEveryWrite)
{
    constexpr std::uint32_t foreign = 0xABCD0000u | 0x30u;
    AtomicSinglePolivoksModes modes (foreign);
    for (int i = 0; i < 100; ++i)
    {
        modes.requestMode (i % 2, i % 3);
        EXPECT_EQ (modes.load() & ~0xFu, foreign);
    }
}

TEST (AtomicSinglePolivoksModes, ReadsAndWritesNeitherAllocateNorLock)
{
    AtomicSinglePolivoksModes modes;
    tarvelo::test::RealtimeGuard guard;
    modes.requestMode (0, 2);
    modes.requestMode (1, 1);
    EXPECT_EQ (modes.modeOf (0) + modes.modeOf (1), 2);
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
}

// Two writers race on both filters; every value the word takes is one of the writes' results
// (or the start value), so checking each written word covers every value it ever holds.
TEST (AtomicSinglePolivoksModes, InvariantHoldsUnderConcurrentWrites)
{
    AtomicSinglePolivoksModes modes;
    std::atomic<int> violations { 0 };
    std::atomic<int> written { 0 };
    auto writer = [&] (unsigned seed)
    {
        std::mt19937 random (seed);
        for (int i = 0; i < 200000; ++i)
        {
            const auto result = modes.requestMode ((int) (random() % 2), (int) (random() % 3));
            if (result.written)
                ++written;
            if (! atMostOnePolivoks (result.word))
                ++violations;
        }
    };
    std::thread first (writer, 1u), second (writer, 2u);
    first.join();
    second.join();
    EXPECT_EQ (violations.load(), 0);
    EXPECT_GT (written.load(), 0);
    EXPECT_TRUE (atMostOnePolivoks (modes.load()));
}
} // namespace tarvelo::model

/*
 * Checks that modulation state can be handed from one thread to another as a whole. A writer
 * publishes complete contents without allocating or locking, and a reader either gets a full copy
 * or is refused. Consistency is tested by building all fields from one number and rebuilding them
 * from the copy. A last test covers composing the contents from sources, values and LFO state.
 */
#include "engine/modulation/ModulationSnapshot.h"

#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace tarvelo::dsp
{
namespace
{
// Every field derives from one number, so a torn copy shows as a mismatch.
ModulationSnapshot::Contents contentsFor (std::uint32_t n)
{
    // The remainders keep the rows in range: sources 0 to 18, destinations 0 to 109, depths -100
    // to 99. For n = 5 each row is source 5, destination 5, depth -95, bipolar.
    ModulationSnapshot::Contents c;
    for (std::size_t r = 0; r < c.rows.size(); ++r)
        c.rows[r] = { static_cast<std::int32_t> (n % 19), static_cast<std::int32_t> (n % 110), static_cast<float> (n % 200) - 100.0f, (n & 1) != 0 };
    for (auto& s : c.sources)
        s = static_cast<float> (n) * 0.5f;
    c.routingRevision = n;
    for (auto& v : c.values.slots)
        v = static_cast<float> (n);
    return c;
}

bool consistent (const ModulationSnapshot::Contents& c)
{
    // The revision holds n unchanged, so the expected contents can be rebuilt from the copy
    // itself. A copy mixed from two publications then differs in some field.
    const auto expected = contentsFor (c.routingRevision);
    for (std::size_t r = 0; r < c.rows.size(); ++r)
        if (! c.rows[r].sameRoute (expected.rows[r]) || c.rows[r].depth != expected.rows[r].depth)
            return false;
    return c.sources == expected.sources && c.values == expected.values;
}
} // namespace

TEST (ModulationSnapshot, NothingIsReadBeforeTheFirstPublication)
{
    auto snapshot = std::make_unique<ModulationSnapshot>();
    ModulationSnapshot::Contents out;
    // A marker value, to show that a refused read leaves the caller's contents alone.
    out.routingRevision = 77;
    EXPECT_FALSE (snapshot->read (out));
    EXPECT_EQ (out.routingRevision, 77u);

    const auto contents = contentsFor (5);
    {
        tarvelo::test::RealtimeGuard guard;
        snapshot->publish (contents);
        EXPECT_EQ (guard.counts().allocations, 0u);
        EXPECT_EQ (guard.counts().locks, 0u);
    }
    // One publication moves the sequence to 2. The next test relies on this to tell when its
    // writer thread has begun.
    EXPECT_EQ (snapshot->sequence(), 2u);
    ASSERT_TRUE (snapshot->read (out));
    EXPECT_TRUE (consistent (out));
    EXPECT_EQ (out.routingRevision, 5u);
}

TEST (ModulationSnapshot, AReaderUnderAConcurrentWriterSeesWholeSnapshotsOnly)
{
    auto snapshot = std::make_unique<ModulationSnapshot>();
    // Published before the thread starts, so the sequence already stands at 2 and any higher value
    // comes from the writer.
    snapshot->publish (contentsFor (0));
    std::atomic<bool> stop { false };
    std::thread writer ([&] {
        for (std::uint32_t n = 1; ! stop.load (std::memory_order_relaxed); ++n)
            snapshot->publish (contentsFor (n));
    });
    while (snapshot->sequence() <= 2u) // the writer is running
        std::this_thread::yield();

    // A refusal only means the writer was inside a write; on a loaded machine it may be preempted there
    // for a whole time slice, so the reader yields and keeps going until it has seen enough snapshots.
    constexpr int kWanted = 2000;
    // Refused reads count towards this limit too. A reader that is starved ends the loop with too
    // few snapshots and fails the final check instead of hanging.
    constexpr long kAttemptLimit = 5'000'000;
    int accepted = 0;
    std::uint32_t lastSeen = 0;
    for (long i = 0; i < kAttemptLimit && accepted < kWanted; ++i)
    {
        ModulationSnapshot::Contents out;
        if (! snapshot->read (out))
        {
            std::this_thread::yield();
            continue;
        }
        ++accepted;
        ASSERT_TRUE (consistent (out)) << out.routingRevision;
        EXPECT_GE (out.routingRevision, lastSeen); // never an older snapshot than one already read
        lastSeen = out.routingRevision;
    }
    // Must come before the join, since the writer loops until it sees the flag.
    stop = true;
    writer.join();
    EXPECT_EQ (accepted, kWanted);
}

TEST (ModulationSnapshot, ComposeShowsTheLfosEffectiveRatesAndDepths)
{
    ModulationSources global;
    global[ModulationSources::kVelocity] = 0.4f;
    ModulationValues modulated;
    modulated[0] = 1234.0f;
    modulated[68] = 2.0f;
    // Rates replace slots 68, 70 and 72, so the 2.0 set above gives way to 3.5. Depths go to the
    // slots between them as percentages: 0.5 becomes 50. Other slots, such as slot 0, pass through
    // unchanged.
    const auto contents = ModulationSnapshot::compose ({}, global, 9, modulated, { 3.5, 0.25, 12.0 }, { 0.5f, 1.0f, 0.0f });
    EXPECT_EQ (contents.sources[ModulationSources::kVelocity], 0.4f);
    EXPECT_EQ (contents.sources[ModulationSources::kLfo3], 0.5f);
    EXPECT_EQ (contents.routingRevision, 9u);
    EXPECT_EQ (contents.values[0], 1234.0f);
    EXPECT_EQ (contents.values[68], 3.5f);
    EXPECT_EQ (contents.values[69], 50.0f);
    EXPECT_EQ (contents.values[70], 0.25f);
    EXPECT_EQ (contents.values[71], 100.0f);
    EXPECT_EQ (contents.values[72], 12.0f);
    EXPECT_EQ (contents.values[73], 0.0f);
}
} // namespace tarvelo::dsp

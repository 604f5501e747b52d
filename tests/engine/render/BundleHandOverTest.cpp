/*
 * Drives a BundleHandOver block by block against fake exchanges and voices. A test publishes a
 * bundle, runs Rig::block, then looks at what the voices were given and how many old bundles went
 * back, which the exchange counts in taken. What the voices still play is set by hand, and that
 * decides whether a replaced bundle may go back. One test goes through a whole engine instead, to
 * follow the samples across note starts.
 */
#include "engine/render/BundleHandOver.h"

#include "support/FakeBundleExchange.h"
#include "support/SoundEngineFixture.h"
#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tarvelo::dsp
{
namespace
{
// Records what each voice took and answers from an explicit list of what it still plays.
struct BundleVoices final : testing::RecordingVoiceBank
{
    void releaseIdleOneShots() noexcept override { ++idleReleases; }
    void takeOneShotSets (int v, const std::array<const oneshot::Sample*, 3>& s) noexcept override { samples[size_t (v)] = s; }
    void takeCustomWavetables (int v, const std::array<const CustomWavetable*, 3>& t) noexcept override { tables[size_t (v)] = t; }
    // Answers from playing, not from samples, because a voice may go on with an old sample after
    // it was given a new set.
    bool usesOneShotSet (int v, const oneshot::Sample* s) const noexcept override { return playing[size_t (v)] == s; }
    bool usesCustomWavetable (int v, const CustomWavetable* t) const noexcept override { return playingTable[size_t (v)] == t; }

    std::array<std::array<const oneshot::Sample*, 3>, kNumVoices> samples {};
    std::array<std::array<const CustomWavetable*, 3>, kNumVoices> tables {};
    std::array<const oneshot::Sample*, kNumVoices> playing {};
    std::array<const CustomWavetable*, kNumVoices> playingTable {};
    int idleReleases = 0;
};

struct Rig
{
    testing::FakeBundleExchange oneShots, wavetables;
    BundleVoices voices;
    BundleHandOver handOver { &oneShots, &wavetables };

    // The hand-over steps of one block, in the render path's order.
    void block()
    {
        // Retiring first frees the place of an older bundle before takeOneShots looks for a new
        // one. Retiring again at the end lets a bundle that was just replaced go back in the same
        // block if no voice plays it.
        handOver.retireOneShotBundle (voices);
        handOver.takeWavetables (voices);
        handOver.takeOneShots (voices);
        handOver.retireOneShotBundle (voices);
    }
};

std::array<oneshot::Sample, 8> pool;
std::array<CustomWavetable, 4> tablePool;

// Lane 0 with a head and `extra` round-robin samples taken from the pool at `first`.
BundleLanes laneSet (std::size_t first, std::size_t extra)
{
    // laneSet (1, 2) gives the head pool[1] and the round robins pool[2] and pool[3], so sets with
    // overlapping ranges share samples. first + extra must stay below 8, the size of the pool.
    BundleLanes lanes;
    lanes.lanes[0].head = &pool[first];
    lanes.lanes[0].roundRobinCount = extra;
    for (std::size_t r = 0; r < extra; ++r)
        lanes.lanes[0].roundRobin[r] = &pool[first + 1 + r];
    return lanes;
}
} // namespace

TEST (BundleHandOver, RoundRobinPositionsReduceModuloTheNewLaneCounts)
{
    struct Case
    {
        std::size_t extra;       // round-robin samples beside the head, or 4 for an empty lane
        std::int32_t position;
        std::int32_t reduced;
    };
    // A lane has extra + 1 samples, the head included: position 5 over 4 samples becomes 1,
    // position 3 over 2 becomes 1, and a head alone or an empty lane gives 0.
    const Case cases[] { { 3, 3, 3 }, { 3, 5, 1 }, { 1, 3, 1 }, { 0, 2, 0 }, { 4, 2, 0 } };
    for (const auto& c : cases)
    {
        Rig rig;
        rig.oneShots.published = c.extra == 4 ? BundleLanes {} : laneSet (0, c.extra);
        rig.handOver.setRoundRobinIndex (2, 0, c.position);
        rig.block();
        SCOPED_TRACE (std::to_string (c.extra) + " / " + std::to_string (c.position));
        EXPECT_EQ (rig.handOver.roundRobinIndex (2, 0), c.reduced);
        const auto& lane = rig.handOver.currentOneShots().lanes[0];
        // Position 0 is the head and position p is roundRobin[p - 1]. Voice 0 was given no
        // position, so it gets the head.
        const auto* expected = c.reduced == 0 ? lane.head : lane.roundRobin[size_t (c.reduced - 1)];
        EXPECT_EQ (rig.voices.samples[2][0], expected);
        EXPECT_EQ (rig.voices.samples[0][0], lane.head);
    }
}

TEST (BundleHandOver, SuccessiveNotesWalkThroughALanesSamplesWhicheverVoicesTheyTake)
{
    testing::FakeBundleExchange exchange;
    exchange.published = laneSet (0, 2);
    testing::EngineRig rig (&exchange);
    BundleVoices voices;
    voices.reserve (64);
    rig.engine->setVoices (voices);
    rig.prepare (48000.0, 256);

    // two held notes, both released, two more: voices 0 and 1 are taken again
    const std::array<std::pair<int, bool>, 5> notes { { { 60, true }, { 62, true }, { 60, false }, { 64, true }, { 65, true } } };
    // Three samples serve four starts, so the fourth wraps to the head. Were positions counted per
    // voice, the second note, on a fresh voice, would play pool[0] again.
    const std::array<const oneshot::Sample*, 4> expected { &pool[0], &pool[1], &pool[2], &pool[0] };
    std::size_t starts = 0;
    for (const auto& [note, on] : notes)
    {
        juce::MidiBuffer midi;
        if (on)
            midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
        else
        {
            // The one released entry in the list stands for both keys, so its own note number is
            // not used.
            midi.addEvent (juce::MidiMessage::noteOff (1, 60), 0);
            midi.addEvent (juce::MidiMessage::noteOff (1, 62), 0);
        }
        rig.process (midi, 256);
        if (! on)
            continue;
        ASSERT_EQ (voices.starts.size(), starts + 1);
        const int v = voices.starts.back().voice;
        EXPECT_EQ (voices.samples[size_t (v)][0], expected[starts]) << "note start " << starts << " on voice " << v;
        EXPECT_EQ (rig.engine->bundleHandOver().oneShotStamp (v), starts + 1);
        ++starts;
    }
}

TEST (BundleHandOver, ARetiredBundleWaitsForTheVoicesThatPlayIt)
{
    Rig rig;
    rig.oneShots.published = laneSet (0, 1); // samples 0, 1
    rig.block();
    rig.oneShots.published = laneSet (1, 2); // samples 1, 2, 3: sample 1 stays
    rig.voices.playing[5] = &pool[1];
    rig.block();
    EXPECT_EQ (rig.oneShots.taken, 1) << "a sample of both bundles holds nothing back";

    rig.oneShots.published = laneSet (4, 0); // the second bundle retires while voice 5 plays it
    // pool[2] is in the second bundle but not in the third, so this voice keeps the second from
    // going back, and the fourth cannot come in until it does.
    rig.voices.playing[5] = &pool[2];
    rig.block();
    ASSERT_TRUE (rig.oneShots.retired.has_value());
    rig.oneShots.published = laneSet (5, 0);
    for (int b = 0; b < 3; ++b)
        rig.block();
    EXPECT_EQ (rig.oneShots.taken, 1);
    EXPECT_EQ (rig.handOver.currentOneShots().lanes[0].head, &pool[4]) << "later bundles wait";
    EXPECT_GT (rig.voices.idleReleases, 0);

    rig.voices.playing[5] = nullptr;
    rig.block(); // the second goes back, the fourth comes in, the unplayed third goes back too
    EXPECT_EQ (rig.oneShots.taken, 3);
    EXPECT_EQ (rig.handOver.currentOneShots().lanes[0].head, &pool[5]);
}

TEST (BundleHandOver, CustomWavetablesReachEveryVoiceAndRetireWhenUnused)
{
    Rig rig;
    BundleLanes first, second;
    first.lanes[0].wavetable = &tablePool[0];
    first.lanes[1].wavetable = &tablePool[1];
    second.lanes[0].wavetable = &tablePool[1]; // moved to another lane: still current
    second.lanes[2].wavetable = &tablePool[2];
    rig.wavetables.published = first;
    rig.block();
    rig.wavetables.published = second;
    rig.block();
    for (const auto& tables : rig.voices.tables)
        EXPECT_EQ (tables, (std::array<const CustomWavetable*, 3> { &tablePool[1], nullptr, &tablePool[2] }));

    // The first set was replaced a block earlier but is not back yet, since Rig::block has no
    // second retire step for wavetables. Voice 3 now holds it through tablePool[0]. Voice 4 does
    // not, because tablePool[1] is in the second set too, so the first goes back as soon as voice
    // 3 stops.
    rig.voices.playingTable[3] = &tablePool[0];
    rig.voices.playingTable[4] = &tablePool[1];
    rig.block();
    EXPECT_EQ (rig.wavetables.taken, 0);
    rig.voices.playingTable[3] = nullptr;
    rig.block();
    EXPECT_EQ (rig.wavetables.taken, 1);
}

TEST (BundleHandOver, ResetClearsPositionsAndNullExchangesAreSkipped)
{
    Rig rig;
    rig.handOver.setRoundRobinIndex (1, 2, 3);
    rig.handOver.reset();
    EXPECT_EQ (rig.handOver.roundRobinIndex (1, 2), 0);

    BundleVoices voices;
    BundleHandOver none { nullptr, nullptr };
    none.retireOneShotBundle (voices);
    none.takeWavetables (voices);
    none.takeOneShots (voices);
    EXPECT_EQ (voices.samples[0][0], nullptr);
}

TEST (BundleHandOver, BlockStepsNeitherAllocateNorLock)
{
    Rig rig;
    rig.oneShots.published = laneSet (0, 3);
    // The first bundle goes in before the guard, so the measured steps do a real swap: the second
    // bundle replaces it and the last step gives it back.
    rig.block();
    rig.oneShots.published = laneSet (4, 0);
    test::RealtimeGuard guard;
    rig.handOver.retireOneShotBundle (rig.voices);
    rig.handOver.takeOneShots (rig.voices);
    rig.handOver.retireOneShotBundle (rig.voices);
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
}
} // namespace tarvelo::dsp

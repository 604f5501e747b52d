/*
 * Feeds scripted MIDI blocks to the poly note input and checks how notes are spread over its eight
 * voices: which slot a note takes or steals, when a release begins and when the voice is free
 * again. Each test starts with a new input whose sample clock is at 0, and every block moves the
 * clock on by its length, so event times and slot states carry over from one run to the next
 * within a test.
 */
#include "engine/notes/PolyNoteInput.h"

#include "support/MidiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
using namespace testing;
using Type = PolyEventType;

class PolyNoteInputTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (input->prepare (48000.0, 512)); }

    std::vector<PolyEvent> run (const std::vector<Msg>& messages, int n = 512)
    {
        auto midi = makeBuffer (messages);
        input->clearEvents();
        input->buildEvents (n, midi);
        // Each run also checks that the input has emptied the buffer it was given.
        EXPECT_TRUE (midi.isEmpty());
        return { input->events().begin(), input->events().end() };
    }

    std::vector<Type> types (const std::vector<Msg>& messages, int n = 512)
    {
        std::vector<Type> out;
        for (const auto& e : run (messages, n))
            out.push_back (e.type);
        return out;
    }

    std::unique_ptr<PolyNoteInput> input = std::make_unique<PolyNoteInput>();
};

TEST_F (PolyNoteInputTest, NinthHeldNoteStealsTheOldestVoice)
{
    std::vector<Msg> chord;
    for (int i = 0; i < 8; ++i)
        chord.push_back (noteOn (1, 60 + i, 100, i));
    const auto first = run (chord);
    ASSERT_EQ (first.size(), 8u);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (first[static_cast<size_t> (i)].type, Type::startFree);
        EXPECT_EQ (first[static_cast<size_t> (i)].voice, i);
        EXPECT_EQ (first[static_cast<size_t> (i)].noteId, i + 1);
    }

    // Voice 0 took the first note of the chord, at sample 0, and is the oldest. The previous
    // fields name the evicted note and the others the new one. This block starts at 512, hence the
    // time 517.
    const auto ninth = run ({ noteOn (2, 72, 64, 5) });
    ASSERT_EQ (ninth.size(), 1u);
    EXPECT_EQ (ninth[0].type, Type::startStolen);
    EXPECT_EQ (ninth[0].voice, 0);
    EXPECT_EQ (ninth[0].previousChannel, 1);
    EXPECT_EQ (ninth[0].previousNote, 60);
    EXPECT_EQ (ninth[0].previousNoteId, 1);
    EXPECT_EQ (ninth[0].noteId, 9);
    EXPECT_EQ (ninth[0].slotNoteId, 9);
    EXPECT_EQ (ninth[0].channel, 2);
    EXPECT_EQ (ninth[0].time, 512u + 5u);
    EXPECT_FLOAT_EQ (ninth[0].velocity, 64.0f / 127.0f);
}

TEST_F (PolyNoteInputTest, ReleasedVoiceIsStolenBeforeHeldOnesEvenDuringItsRelease)
{
    // 10000 samples keep voice 5, which plays 60 + 5 = 65, in its release when the next block
    // begins. It is taken ahead of the seven held voices, although voice 0 came earlier in the
    // chord.
    input->setChannelRelease (1, 10000);
    std::vector<Msg> chord;
    for (int i = 0; i < 8; ++i)
        chord.push_back (noteOn (1, 60 + i, 100));
    chord.push_back (noteOff (1, 65, 10));
    run (chord);
    EXPECT_EQ (input->slot (5).state, PolySlot::released);

    const auto steal = run ({ noteOn (1, 80, 100) });
    ASSERT_EQ (steal.size(), 1u);
    EXPECT_EQ (steal[0].type, Type::startStolen);
    EXPECT_EQ (steal[0].voice, 5);
    EXPECT_EQ (steal[0].previousNote, 65);
}

TEST_F (PolyNoteInputTest, SustainHoldsReleasedKeysUntilPedalUp)
{
    EXPECT_EQ (types ({ controller (1, 64, 127), noteOn (1, 60, 100, 1), noteOff (1, 60, 2), controller (1, 64, 0, 3) }),
               (std::vector<Type> { Type::pedalDown, Type::startFree, Type::sustained, Type::pedalUp, Type::releaseBegin,
                                   Type::voiceFreed }));
    // Pedal events carry the controller value in noteId, here 127 for down and 0 for up.
    EXPECT_EQ (input->events()[0].noteId, 127);
    EXPECT_EQ (input->events()[3].noteId, 0);
}

TEST_F (PolyNoteInputTest, SameNoteTwiceTakesTwoVoicesAndOffReleasesTheOlder)
{
    run ({ noteOn (1, 60, 100, 0), noteOn (1, 60, 90, 1) });
    const auto off = run ({ noteOff (1, 60) });
    ASSERT_EQ (off.size(), 2u); // release, then freed after the default 1 ms
    EXPECT_EQ (off[0].type, Type::releaseBegin);
    EXPECT_EQ (off[0].voice, 0);
    EXPECT_EQ (input->slot (1).state, PolySlot::held);
}

TEST_F (PolyNoteInputTest, AllNotesOffReleasesHeldAndSustainedAndLiftsThePedal)
{
    // Slot 0 is now held, slot 1 sustained by the pedal, and slot 2 held on channel 4. Controller
    // 123 releases the first two together, so both releaseBegin events come before the two
    // voiceFreed events.
    run ({ controller (3, 64, 100), noteOn (3, 50, 100), noteOn (3, 52, 100), noteOff (3, 52), noteOn (4, 40, 100) });
    EXPECT_EQ (types ({ controller (3, 123, 0) }), (std::vector<Type> { Type::allNotesOff, Type::releaseBegin, Type::releaseBegin, Type::voiceFreed, Type::voiceFreed }));
    EXPECT_EQ (input->slot (2).state, PolySlot::held); // other channel untouched

    // The pedal is up now: the next key-up releases at once, with no pedal-up event.
    EXPECT_EQ (types ({ noteOn (3, 60, 100, 0), noteOff (3, 60, 5) }), (std::vector<Type> { Type::startFree, Type::releaseBegin, Type::voiceFreed }));
}

TEST_F (PolyNoteInputTest, AllSoundOffKillsTheChannelsVoicesAtOnce)
{
    // Voice 1 is in a release of 100000 samples when controller 120 arrives, and is killed just
    // like the held voice 0, with no releaseBegin or voiceFreed. The channel-wide event belongs to
    // no voice and carries 255.
    input->setChannelRelease (2, 100000);
    run ({ noteOn (2, 60, 100), noteOn (2, 64, 100), noteOff (2, 64), noteOn (5, 70, 100) });
    const auto events = run ({ controller (2, 120, 0, 7) });
    ASSERT_EQ (events.size(), 3u);
    EXPECT_EQ (events[0].type, Type::allSoundOff);
    EXPECT_EQ (events[0].voice, 255);
    EXPECT_EQ (events[1].type, Type::voiceKilled);
    EXPECT_EQ (events[1].voice, 0);
    EXPECT_EQ (events[1].noteId, 1);
    EXPECT_EQ (events[2].type, Type::voiceKilled);
    EXPECT_EQ (events[2].voice, 1);
    EXPECT_EQ (input->slot (0).state, PolySlot::free);
    EXPECT_EQ (input->slot (1).state, PolySlot::free);
    EXPECT_EQ (input->slot (2).state, PolySlot::held);
}

TEST_F (PolyNoteInputTest, VoiceIsFreedWhenItsChannelsReleaseHasRun)
{
    input->setChannelRelease (1, 1000);
    run ({ noteOn (1, 60, 100, 0), noteOff (1, 60, 100) });
    EXPECT_TRUE (run ({}).empty()); // 100 + 1000 = 1100 lies in the third block
    EXPECT_EQ (input->slot (0).state, PolySlot::released);
    const auto freed = run ({});
    ASSERT_EQ (freed.size(), 1u);
    EXPECT_EQ (freed[0].type, Type::voiceFreed);
    EXPECT_EQ (freed[0].time, 1100u);
    EXPECT_EQ (input->slot (0).state, PolySlot::free);
    EXPECT_EQ (input->clock(), 1536u);
}

TEST_F (PolyNoteInputTest, ChangingTheReleaseRestartsRunningCountdowns)
{
    input->setChannelRelease (1, 100);
    run ({ noteOn (1, 60, 100), noteOff (1, 60, 0) }, 50);
    // The first release has run from 0 to 50. The new length starts from there: 50 + 200 = 250.
    input->setChannelRelease (1, 200);
    const auto events = run ({}, 300);
    ASSERT_EQ (events.size(), 1u);
    EXPECT_EQ (events[0].time, 250u);
}

TEST_F (PolyNoteInputTest, DefaultAndMinimumReleaseAreOneMillisecond)
{
    // Channel 1 asks for 0 and is raised to 1 ms, 48 samples at 48 kHz; channel 2 is not set and
    // uses the default of the same length. Two starts and two releases at sample 0 come first, so
    // entries 4 and 5 are the voices being freed.
    input->setChannelRelease (1, 0);
    run ({ noteOn (1, 60, 100), noteOff (1, 60, 0), noteOn (2, 61, 100), noteOff (2, 61, 0) }, 100);
    ASSERT_EQ (input->events().size(), 6);
    EXPECT_EQ (input->events()[4].time, 48u);
    EXPECT_EQ (input->events()[5].time, 48u);
}

TEST_F (PolyNoteInputTest, LateNoteOffIsAppliedAtThePreviousPositionOthersAreDropped)
{
    juce::MidiBuffer midi;
    // Raw records in the wrong order, as a careless writer could leave them.
    appendMidiBytes (midi, noteOn (1, 60, 100).bytes.data(), 3, 100);
    appendMidiBytes (midi, noteOn (1, 62, 100).bytes.data(), 3, 50);
    // Dropping this note-off would leave voice 0 held, so it is moved up to 100, the last accepted
    // position. The note-on at 50 is dropped, and so is the one at 900, beyond the 512-sample
    // block; all three are counted.
    appendMidiBytes (midi, noteOff (1, 60).bytes.data(), 3, 40);
    appendMidiBytes (midi, noteOn (1, 64, 100).bytes.data(), 3, 900);
    input->clearEvents();
    input->buildEvents (512, midi);
    ASSERT_EQ (input->events().size(), 3); // on, release, freed; notes 62 and 64 dropped
    EXPECT_EQ (input->events()[1].type, Type::releaseBegin);
    EXPECT_EQ (input->events()[1].time, 100u);
    EXPECT_EQ (input->outOfOrderEvents(), 3u);
}

TEST_F (PolyNoteInputTest, UnmatchedNoteOffIsReportedWithoutAVoice)
{
    const auto events = run ({ noteOff (9, 33) });
    ASSERT_EQ (events.size(), 1u);
    EXPECT_EQ (events[0].type, Type::unmatchedNoteOff);
    EXPECT_EQ (events[0].voice, 255);
    EXPECT_EQ (events[0].channel, 9);
    EXPECT_EQ (input->unmatchedNoteOffs(), 1u);
}

TEST_F (PolyNoteInputTest, FullEventListDropsAndCountsButStatesStillChange)
{
    std::vector<Msg> messages;
    // Each stray note-off yields one event, so 10 go past the capacity, and the start of the
    // note-on makes 11 lost. Slot 0 must be held all the same, or a full list would swallow the
    // note itself.
    for (int i = 0; i < PolyNoteInput::kEventCapacity + 10; ++i)
        messages.push_back (noteOff (1, 1));
    messages.push_back (noteOn (1, 60, 100));
    run (messages);
    EXPECT_EQ (input->events().size(), PolyNoteInput::kEventCapacity);
    EXPECT_EQ (input->lostEvents(), 11u);
    EXPECT_EQ (input->slot (0).state, PolySlot::held);
}

TEST_F (PolyNoteInputTest, BuildingEventsNeitherAllocatesNorLocks)
{
    std::vector<Msg> messages;
    // Even steps press a key and the next odd step releases it: i = 4 plays note 4 on channel 2
    // and i = 5 ends it.
    for (int i = 0; i < 200; ++i)
        messages.push_back (i % 2 == 0 ? noteOn (1 + i % 3, i % 100, 100, i) : noteOff (1 + (i - 1) % 3, (i - 1) % 100, i));
    messages.push_back (controller (1, 64, 127, 300));
    messages.push_back (controller (1, 123, 0, 301));
    messages.push_back (controller (2, 120, 0, 302));
    auto midi = makeBuffer (messages);
    // Created only once the buffer is ready, because filling it allocates.
    tarvelo::test::RealtimeGuard guard;
    input->buildEvents (512, midi);
    input->setChannelRelease (3, 1000);
    expectRealtimeClean (guard);
}
} // namespace
} // namespace tarvelo::dsp

/*
 * Feeds scripted MIDI blocks to the mono note input at 48 kHz and compares the events it lists,
 * along with the voice state and key table left behind. Blocks follow one another on a single
 * sample clock that starts at 0, so an expected time is the sum of the earlier block lengths plus
 * the position in the current block. Releases are counted in samples on that clock and can end
 * several blocks after the note-off.
 */
#include "engine/notes/MonoNoteInput.h"

#include "support/MidiTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
using namespace testing;
using Type = MonoEventType;

class MonoNoteInputTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (input->prepare (48000.0, 512)); }

    std::vector<MonoEvent> run (const std::vector<Msg>& messages, int n = 512)
    {
        auto midi = makeBuffer (messages);
        input->clearEvents();
        input->buildEvents (n, midi);
        // Copied out, since the next call clears the list the events come from.
        return { input->events().begin(), input->events().end() };
    }

    std::vector<Type> types (const std::vector<Msg>& messages, int n = 512)
    {
        std::vector<Type> out;
        for (const auto& e : run (messages, n))
            out.push_back (e.type);
        return out;
    }

    std::unique_ptr<MonoNoteInput> input = std::make_unique<MonoNoteInput>();
};

TEST_F (MonoNoteInputTest, LastNotePriorityGlidesBackToTheHeldNote)
{
    input->setChannelRelease (1, 2000);
    const auto press = run ({ noteOn (1, 60, 100, 0), noteOn (1, 64, 90, 10) });
    ASSERT_EQ (press.size(), 2u);
    EXPECT_EQ (press[0].type, Type::firstNote);
    // Channels count from 1, so 0 here means that no note came before.
    EXPECT_EQ (press[0].previousChannel, 0);
    EXPECT_EQ (press[1].type, Type::legato);
    EXPECT_EQ (press[1].note, 64);
    EXPECT_EQ (press[1].previousNote, 60);
    EXPECT_FLOAT_EQ (press[1].velocity, 90.0f / 127.0f);

    const auto backToC = run ({ noteOff (1, 64, 0) });
    ASSERT_EQ (backToC.size(), 1u);
    EXPECT_EQ (backToC[0].type, Type::legato);
    EXPECT_EQ (backToC[0].note, 60);
    EXPECT_EQ (backToC[0].previousNote, 64);
    EXPECT_EQ (backToC[0].order, 1u);

    const auto release = run ({ noteOff (1, 60, 100) });
    ASSERT_EQ (release.size(), 1u);
    EXPECT_EQ (release[0].type, Type::release);
    EXPECT_EQ (release[0].time, 1024u + 100u);
    EXPECT_EQ (input->voiceState(), MonoNoteInput::releasing);
    EXPECT_FALSE (input->currentNote().active);

    // The release began at 1124 and ends at 3124. The clock stands at 1536 here, three blocks take
    // it to 3072, and the fourth holds the end at position 52.
    for (int block = 0; block < 3; ++block) // up to 3072
        EXPECT_TRUE (run ({}).empty());
    const auto finished = run ({});
    ASSERT_EQ (finished.size(), 1u);
    EXPECT_EQ (finished[0].type, Type::releaseFinished);
    EXPECT_EQ (finished[0].time, 1124u + 2000u);
    EXPECT_EQ (finished[0].note, 60);
    EXPECT_EQ (input->voiceState(), MonoNoteInput::idle);
}

TEST_F (MonoNoteInputTest, AllNotesOffWithThePedalDownKeepsNotesSustained)
{
    // Controller 123 takes the press count to 0, but the pedal keeps the note active as sustained.
    // Pedal up then releases it, and the default release is short enough to finish inside the same
    // block.
    EXPECT_EQ (types ({ controller (1, 64, 127), noteOn (1, 60, 100), controller (1, 123, 0, 5) }),
               (std::vector<Type> { Type::pedalDown, Type::firstNote, Type::allNotesOff }));
    EXPECT_TRUE (input->currentNote().active);
    EXPECT_TRUE (input->key (1, 60).sustained);
    EXPECT_EQ (input->key (1, 60).pressCount, 0u);

    EXPECT_EQ (types ({ controller (1, 64, 0) }), (std::vector<Type> { Type::pedalUp, Type::release, Type::releaseFinished }));
    EXPECT_FALSE (input->currentNote().active);
}

TEST_F (MonoNoteInputTest, AllNotesOffWithoutThePedalReleases)
{
    // Note 60 is still held under 62, yet no glide back to it is expected: the whole channel lets
    // go at once, with a single release.
    EXPECT_EQ (types ({ noteOn (2, 60, 100), noteOn (2, 62, 100), controller (2, 123, 0, 5) }),
               (std::vector<Type> { Type::firstNote, Type::legato, Type::allNotesOff, Type::release, Type::releaseFinished }));
}

TEST_F (MonoNoteInputTest, AllSoundOffKillsTheCurrentNoteAndHandsOverToAnotherChannel)
{
    // Channel 1 takes over from the held note on channel 3 and is then cut. The held 48 comes back
    // as firstNote rather than legato, since the voice was killed in between, while previousNote
    // still names 60.
    const auto events = run ({ noteOn (3, 48, 100), noteOn (1, 60, 100, 1), controller (1, 120, 0, 2) });
    ASSERT_EQ (events.size(), 5u);
    EXPECT_EQ (events[2].type, Type::allSoundOff);
    EXPECT_EQ (events[3].type, Type::killed);
    EXPECT_EQ (events[3].note, 60);
    EXPECT_EQ (events[4].type, Type::firstNote);
    EXPECT_EQ (events[4].channel, 3);
    EXPECT_EQ (events[4].note, 48);
    EXPECT_EQ (events[4].previousNote, 60);
    EXPECT_EQ (input->key (1, 60).pressCount, 0u);
}

TEST_F (MonoNoteInputTest, AllSoundOffStopsAReleaseOnItsChannel)
{
    input->setChannelRelease (4, 10000);
    run ({ noteOn (4, 60, 100), noteOff (4, 60, 1) });
    EXPECT_EQ (input->voiceState(), MonoNoteInput::releasing);
    EXPECT_EQ (types ({ controller (4, 120, 0) }), (std::vector<Type> { Type::allSoundOff, Type::killed }));
    EXPECT_EQ (input->voiceState(), MonoNoteInput::idle);
}

TEST_F (MonoNoteInputTest, ChangingTheReleaseRestartsARunningRelease)
{
    input->setChannelRelease (1, 100);
    run ({ noteOn (1, 60, 100), noteOff (1, 60, 0) }, 50);
    // Half of the first release has run at sample 50. The new length counts in full from there, 50
    // + 300 = 350, not from the note-off at 0.
    input->setChannelRelease (1, 300);
    const auto events = run ({}, 400);
    ASSERT_EQ (events.size(), 1u);
    EXPECT_EQ (events[0].time, 350u);
}

TEST_F (MonoNoteInputTest, UnmatchedNoteOffIsReported)
{
    run ({ noteOn (1, 60, 100) });
    const auto events = run ({ noteOff (1, 61) });
    ASSERT_EQ (events.size(), 1u);
    EXPECT_EQ (events[0].type, Type::unmatchedNoteOff);
    EXPECT_EQ (events[0].note, 61);
    EXPECT_EQ (events[0].previousNote, 60);
    EXPECT_EQ (input->unmatchedNoteOffs(), 1u);
}

TEST_F (MonoNoteInputTest, SaturatedPressCountResetsTheKeyTable)
{
    run ({ noteOn (1, 60, 100), noteOn (1, 62, 100) });
    // One more press would wrap this 32-bit count to 0. The expected answer is to clear the keys,
    // note 60 included, and to report countersSaturated alone; the next press then starts afresh.
    input->setPressCountForTest (1, 62, std::numeric_limits<std::uint32_t>::max());
    const auto events = run ({ noteOn (1, 62, 100) });
    ASSERT_EQ (events.size(), 1u);
    EXPECT_EQ (events[0].type, Type::countersSaturated);
    EXPECT_EQ (events[0].note, 62);
    EXPECT_TRUE (input->overflowed());
    EXPECT_EQ (input->key (1, 60).pressCount, 0u);
    EXPECT_EQ (input->voiceState(), MonoNoteInput::idle);
    EXPECT_EQ (types ({ noteOn (1, 64, 100) }), (std::vector<Type> { Type::firstNote }));
}

TEST_F (MonoNoteInputTest, CancelReleaseMakesTheVoiceIdle)
{
    // After one block of 512 samples this release is far from over, so the idle state below can
    // only come from cancelRelease.
    input->setChannelRelease (1, 10000);
    run ({ noteOn (1, 60, 100), noteOff (1, 60, 1) });
    input->cancelRelease();
    EXPECT_EQ (input->voiceState(), MonoNoteInput::idle);
    EXPECT_TRUE (run ({}).empty());
}

TEST_F (MonoNoteInputTest, BuildingEventsNeitherAllocatesNorLocks)
{
    std::vector<Msg> messages;
    for (int i = 0; i < 200; ++i)
        messages.push_back (i % 2 == 0 ? noteOn (1 + i % 4, i % 90, 100, i) : noteOff (1 + (i - 1) % 4, (i - 1) % 90, i));
    messages.push_back (controller (1, 64, 127, 300));
    messages.push_back (controller (1, 123, 0, 301));
    messages.push_back (controller (2, 120, 0, 302));
    auto midi = makeBuffer (messages);
    // The guard starts once the vector and the buffer are filled, since filling them allocates.
    // From here on just the calls under test run.
    tarvelo::test::RealtimeGuard guard;
    input->clearEvents();
    input->buildEvents (512, midi);
    input->setChannelRelease (3, 1000);
    expectRealtimeClean (guard);
}
} // namespace
} // namespace tarvelo::dsp

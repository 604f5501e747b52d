/*
 * Checks how the processor's performance controls turn into pending requests and undoable edits.
 * Wheel positions are stored as MIDI integers in performanceRequests, where the tests read them
 * back without rendering a block. Macro controllers and names are edits that add to the fixture's
 * history, so undoSize() shows whether a call counted as a change. A learned controller takes a
 * longer path: it waits in performanceRequests until timerCallback() turns it into an edit.
 */
#include "support/HistoryTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
struct PerformanceTest : ::testing::Test, tarvelo::state::test::HistoryFixture
{
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The position is scaled by 16384 and held to 16383: 0.75 gives 12288, while 1.0 would give 16384
// and is limited. NaN falls back to the centre, 8192, so a bad position does not bend the pitch.
TEST_F (PerformanceTest, PitchBendMapsToFourteenBitsAroundTheCentre)
{
    const std::pair<float, int> cases[] {
        { 0.0f, 0 }, { 0.25f, 4096 }, { 0.5f, 8192 }, { 0.75f, 12288 }, { 1.0f, 16383 },
        { kNaN, 8192 }, { -3.0f, 0 }, { 7.0f, 16383 },
    };
    for (const auto& [position, expected] : cases)
    {
        SCOPED_TRACE (position);
        p.setPitchBend (position);
        EXPECT_EQ (p.performanceRequests.pendingPitchWheel.load(), expected);
    }
}

TEST_F (PerformanceTest, ModWheelPostsSevenBits)
{
    // 0.5 gives 63.5, rounded up to 64. NaN becomes 0 here, the wheel's rest position, and not the
    // middle as for pitch bend.
    const std::pair<float, int> cases[] { { 0.0f, 0 }, { 0.5f, 64 }, { 1.0f, 127 }, { kNaN, 0 }, { 1.5f, 127 } };
    for (const auto& [position, expected] : cases)
    {
        SCOPED_TRACE (position);
        p.setModWheel (position);
        EXPECT_EQ (p.performanceRequests.pendingModWheel.load(), expected);
    }
}

TEST_F (PerformanceTest, MacroControllerIsOneUndoableEditAndDisarmsLearning)
{
    p.performanceRequests.midiLearnSlot.store (2);
    p.setMacroMidiController (2, 119);
    // Slots count from 0 and parameter ids from 1, so slot 2 is macro3.
    EXPECT_FLOAT_EQ (plain ("macro3.midi.cc"), 119.0f);
    EXPECT_EQ (p.getMacroMidiController (2), 119);
    EXPECT_EQ (p.performanceRequests.midiLearnSlot.load(), -1);
    EXPECT_EQ (history.undoSize(), 1u);

    // Controllers 120 and -2 lie just outside the accepted range, and slot 4 is past the last
    // macro. None of the three calls may change a value or add an undo step.
    p.setMacroMidiController (2, 120);
    p.setMacroMidiController (2, -2);
    p.setMacroMidiController (4, 7);
    EXPECT_EQ (p.getMacroMidiController (2), 119);
    EXPECT_EQ (p.getMacroMidiController (4), -1);
    EXPECT_EQ (history.undoSize(), 1u);

    EXPECT_TRUE (p.undo());
    EXPECT_EQ (p.getMacroMidiController (2), -1);
}

TEST_F (PerformanceTest, ALearnedControllerBecomesAnUndoableEditAtTheNextTick)
{
    p.performanceRequests.midiLearnSlot.store (1);
    p.performanceRequests.pendingMacroAssignments[1].store (7);
    // The pending assignment becomes a parameter edit here, and learning is disarmed in the same
    // tick.
    p.timerCallback();
    EXPECT_EQ (p.getMacroMidiController (1), 7);
    EXPECT_EQ (p.performanceRequests.midiLearnSlot.load(), -1);
    EXPECT_EQ (history.undoSize(), 1u);
    EXPECT_TRUE (p.undo());
    EXPECT_EQ (p.getMacroMidiController (1), -1);
}

TEST_F (PerformanceTest, ResetMidiLearnForgetsEverythingPending)
{
    p.performanceRequests.midiLearnSlot.store (1);
    p.performanceRequests.pendingMacroValues[0].store (99);
    p.performanceRequests.pendingMacroAssignments[3].store (12);
    p.resetMidiLearn();
    EXPECT_EQ (p.performanceRequests.midiLearnSlot.load(), -1);
    EXPECT_EQ (p.performanceRequests.pendingMacroValues[0].load(), -1);
    // An empty assignment is -2, not -1, which is what getMacroMidiController() returns for a
    // macro without a controller.
    EXPECT_EQ (p.performanceRequests.pendingMacroAssignments[3].load(), -2);
}

TEST_F (PerformanceTest, MacroNamesAreCleanedAndOnlyRealChangesAreSteps)
{
    p.setMacroName (2, "PAD");
    EXPECT_EQ (p.getMacroName (2), "PAD");
    // Control characters are stripped; as nothing remains, the name returns to the slot's default,
    // which is a second real change.
    p.setMacroName (2, juce::String::fromUTF8 ("\x01\x02\x1f"));
    EXPECT_EQ (p.getMacroName (2), "MACRO 3");
    EXPECT_EQ (history.undoSize(), 2u);
    p.setMacroName (2, "MACRO 3");
    EXPECT_EQ (history.undoSize(), 2u);

    p.setMacroName (4, "LOST");
    EXPECT_EQ (p.getMacroName (4), "");
    EXPECT_EQ (history.undoSize(), 2u);
}
} // namespace

/*
 * Exercises the undo history through edits that bracket parameter, macro name and One Note
 * changes, and through hand-made actions pushed straight onto it. An edit compares the state at
 * its outermost begin and end and records one step if they differ. Undo and redo move a step
 * between two stacks, but only when the current state still matches what the step recorded. The
 * tests also cover the limits on steps, memory and shared buffers, and the requirement that a
 * failed step leaves both the state and the stacks as they were.
 */
#include "state/EditHistory.h"

#include "processor/EditHistorySnapshot.h"
#include "support/HistoryTestSupport.h"

#include <gtest/gtest.h>
#include "support/PerformanceTexts.h"

namespace tarvelo::state
{
namespace
{
using test::CountingAction;

// GoogleTest builds a new fixture object for each test, so steps recorded in one test do not reach
// the next.
struct EditHistoryTest : ::testing::Test, test::HistoryFixture
{
};

TEST_F (EditHistoryTest, AKnobDragIsOneStepThatUndoesAndRedoesExactly)
{
    int notifications = 0;
    history.setChangeListener ([&] { ++notifications; });
    for (const char* id : { "amp.sustain", "delay.time", "osc1.level", "osc1.fine", "osc1.type" })
    {
        SCOPED_TRACE (id);
        const auto index = indexOf (id);
        // Sets the starting point before the step count is read, so it cannot be mistaken for part
        // of the drag.
        p.setValue (index, 0.2f);
        const auto before = plain (id);
        const auto steps = history.undoSize();
        drag (id, 0.2f, 0.8f);
        const auto after = plain (id);
        // An unchanged value would record no step, so the test first makes sure that the drag
        // moved the plain value.
        ASSERT_NE (before, after);
        // Relative to the count before the drag, because each round ends with a redo and leaves
        // its step on the stack.
        EXPECT_EQ (history.undoSize(), steps + 1);

        EXPECT_TRUE (p.undo());
        EXPECT_EQ (plain (id), before);
        EXPECT_TRUE (p.redo());
        EXPECT_EQ (plain (id), after);
    }
    // Five parameters with a push, an undo and a redo each make 15. Extra notifications are
    // allowed.
    EXPECT_GE (notifications, 15); // every push, undo and redo
}

TEST_F (EditHistoryTest, AnEditThatEndsWhereItStartedRecordsNothing)
{
    drag ("amp.sustain", 0.7f, 0.3f);
    // Leaves one step on the redo stack as a witness: recording a step would empty it.
    ASSERT_TRUE (p.undo());
    drag ("amp.sustain", 0.7f, 0.7f); // out and back within one gesture
    EXPECT_EQ (history.undoSize(), 0u);
    // The redo step survives, so the idle gesture never reached the stack, not even for a moment.
    EXPECT_EQ (history.redoSize(), 1u);
}

TEST_F (EditHistoryTest, NestedTransactionsRecordOnceAtTheOutermostCommit)
{
    const auto sustain = indexOf ("amp.sustain"), release = indexOf ("amp.release");
    p.beginEdit (sustain);
    p.beginEdit (release);
    p.setValue (sustain, 0.1f);
    p.setValue (release, 0.9f);
    // Closing the inner edit only lowers the depth from 2 to 1. The recording waits for the
    // outermost end.
    p.endEdit (release);
    EXPECT_EQ (history.undoSize(), 0u);
    EXPECT_EQ (history.getTransactionDepth(), 1);
    // Undo is unavailable while an edit is open, whatever is on the stack.
    EXPECT_FALSE (history.canUndo());
    p.endEdit (sustain);
    ASSERT_EQ (history.undoSize(), 1u);

    // One undo takes back both parameters, although each had its own begin and end.
    EXPECT_TRUE (p.undo());
    EXPECT_FLOAT_EQ (plain ("amp.sustain"), 0.7f);
    EXPECT_NE (parameter ("amp.release").getValue(), 0.9f);
}

TEST_F (EditHistoryTest, TheNinthStepDropsTheOldestAndANewStepEmptiesRedo)
{
    // The drags run 0 to 0.1, 0.1 to 0.2 and on to 0.8 to 0.9. Each starts where the last ended,
    // so undoing finds the value it expects.
    for (int k = 1; k <= 9; ++k)
        drag ("amp.sustain", float (k - 1) / 10.0f, float (k) / 10.0f);
    EXPECT_EQ (history.undoSize(), 8u);
    for (int k = 0; k < 8; ++k)
        EXPECT_TRUE (p.undo());
    EXPECT_FALSE (p.undo());
    // Eight undos go from 0.9 back to 0.1. Reaching 0 would need the dropped first step.
    EXPECT_FLOAT_EQ (parameter ("amp.sustain").getValue(), 0.1f); // the first edit is gone

    // Eight steps are waiting for redo at this point, and a single new edit discards them.
    drag ("amp.release", 0.2f, 0.4f);
    EXPECT_EQ (history.redoSize(), 0u);
    EXPECT_FALSE (p.redo());
}

TEST_F (EditHistoryTest, StepsAreRefusedWhileATransactionIsOpenOrAStepIsApplied)
{
    drag ("amp.sustain", 0.7f, 0.3f);
    p.beginEdit (indexOf ("amp.release"));
    EXPECT_FALSE (p.undo());
    // Nothing changed inside this edit, so it closes without adding a step.
    p.endEdit (indexOf ("amp.release"));

    auto action = std::make_shared<CountingAction>();
    // reentered starts as true, so the check below fails if the callback never ran.
    bool reentered = true, cleared = false;
    // Runs in the middle of the undo, where a nested undo or clear would alter the stacks under
    // the step being applied.
    action->onApply = [&]
    {
        reentered = p.undo();
        history.clear(); // does nothing while applying
        cleared = history.undoSize() == 0;
    };
    history.pushAction (action);
    EXPECT_TRUE (p.undo());
    EXPECT_FALSE (reentered);
    EXPECT_FALSE (cleared);
    EXPECT_EQ (action->undos, 1);
    // The drag stays on the undo stack and the action has moved to redo, so neither nested call
    // had an effect.
    EXPECT_EQ (history.undoSize(), 1u);
    EXPECT_EQ (history.redoSize(), 1u);
}

TEST_F (EditHistoryTest, RefusedAndThrowingActionsStayOnTheirStack)
{
    auto refusing = std::make_shared<CountingAction>();
    refusing->refuse = true;
    history.pushAction (refusing);
    EXPECT_FALSE (p.undo());
    EXPECT_EQ (history.undoSize(), 1u);

    auto throwing = std::make_shared<CountingAction>();
    // The exception must not leave p.undo(). It is turned into a plain false.
    throwing->onApply = [] { throw std::runtime_error ("failed"); };
    history.pushAction (throwing);
    EXPECT_FALSE (p.undo());
    // The applying flag has to be released on the failure path too, or later steps would be
    // refused for good.
    EXPECT_FALSE (history.isApplying());
    // Both failed actions are still in place, and undo did not go past the newer one to try the
    // older.
    EXPECT_EQ (history.undoSize(), 2u);
    EXPECT_EQ (history.redoSize(), 0u);
}

TEST_F (EditHistoryTest, AParameterMovedSinceTheStepRefusesIt)
{
    drag ("delay.time", 0.2f, 0.8f);
    const auto recorded = plain ("delay.time");

    // 1.0f + 1.0e-7f rounds to the next float above 1, about 1.00000012, so the value moves by
    // roughly one float step.
    setPlain ("delay.time", recorded * (1.0f + 1.0e-7f)); // within the relative tolerance
    const auto nearby = plain ("delay.time");
    setPlain ("delay.time", recorded + 5.0f);             // a host automation moved it
    EXPECT_FALSE (p.undo());
    // A refused undo changes nothing: the moved value and the step both stay.
    EXPECT_FLOAT_EQ (plain ("delay.time"), recorded + 5.0f);
    EXPECT_EQ (history.undoSize(), 1u);

    // The match is tested afresh on each attempt, so the step works again once the value is back
    // near the recorded one.
    setPlain ("delay.time", nearby);
    EXPECT_TRUE (p.undo());
}

// A snapshot step of one parameter group, built by hand.
EditHistoryEntries groupStep (const juce::String& id, double before, double after)
{
    // A ValueTree is a handle to shared data, so each side is built as a tree of its own and not
    // as one tree with its value changed.
    const auto side = [&] (double value)
    {
        juce::ValueTree item (historyItems::parameterGroup);
        item.setProperty (historyItems::key, id, nullptr);
        juce::ValueTree child (historyItems::param);
        child.setProperty (historyItems::id, id, nullptr);
        child.setProperty (historyItems::value, value, nullptr);
        item.appendChild (child, nullptr);
        return item;
    };
    return { { side (before), side (after), nullptr } };
}

TEST_F (EditHistoryTest, ATargetOutsideTheRangeOrNotFiniteIsRefused)
{
    // One value just above the range, one below it and NaN, for which ordinary range comparisons
    // are false.
    for (const double target : { 2001.0, 19.0, std::nan ("") })
    {
        // The after side is the current value, so the test for a moved parameter passes and the
        // refusal comes from the target alone.
        history.pushHistoryEntry (groupStep ("delay.time", target, double (plain ("delay.time"))));
        EXPECT_FALSE (p.undo());
        EXPECT_FLOAT_EQ (plain ("delay.time"), 375.0f);
    }
    // The upper bound itself is a valid target. The refused entries still lie below this one on
    // the stack.
    history.pushHistoryEntry (groupStep ("delay.time", 2000.0, double (plain ("delay.time"))));
    EXPECT_TRUE (p.undo());
    EXPECT_FLOAT_EQ (plain ("delay.time"), 2000.0f);
    // An id that matches no parameter refuses the step.
    history.pushHistoryEntry (groupStep ("no.such.parameter", 0.0, 1.0));
    EXPECT_FALSE (p.undo());
}

TEST_F (EditHistoryTest, TheFilterModePairIsOneGroupAppliedZeroFirst)
{
    const auto mode1 = indexOf ("filter.mode"), mode2 = indexOf ("filter2.mode");
    p.setValue (mode1, 0.5f); // filter 1 SOVIET LP
    p.beginEdit (mode1);
    p.beginEdit (mode2);
    // The edit also clears filter 1 before filter 2 takes a mode, so the two are not both nonzero
    // on the way.
    p.setValue (mode1, 0.0f);
    p.setValue (mode2, 1.0f); // filter 2 SOVIET BP
    p.endEdit (mode2);
    p.endEdit (mode1);
    ASSERT_EQ (history.undoSize(), 1u);
    EXPECT_EQ (p.filterModes.modeOf (0), 0);
    EXPECT_EQ (p.filterModes.modeOf (1), 2);

    EXPECT_TRUE (p.undo()); // filter 2 leaves its Soviet mode before filter 1 enters one
    EXPECT_EQ (p.filterModes.modeOf (0), 1);
    EXPECT_EQ (p.filterModes.modeOf (1), 0);
    // Redo swaps the roles: filter 1 is now the one going to zero and has to move first. A fixed
    // filter order would suit just one direction.
    EXPECT_TRUE (p.redo());
    EXPECT_EQ (p.filterModes.modeOf (0), 0);
    EXPECT_EQ (p.filterModes.modeOf (1), 2);
}

TEST_F (EditHistoryTest, AStepThatFailsPartWayPutsBackWhatItChanged)
{
    const auto mode1 = indexOf ("filter.mode"), mode2 = indexOf ("filter2.mode"), sustain = indexOf ("amp.sustain");
    p.setValue (mode1, 0.5f);
    p.beginEdit (mode1);
    p.beginEdit (sustain);
    p.setValue (mode1, 0.0f);
    // There is no beginEdit for filter2.mode. The edit on filter.mode covers the pair, as the last
    // undo in this test shows by returning both.
    p.setValue (mode2, 0.5f);
    p.setValue (sustain, 0.25f);
    p.endEdit (sustain);
    p.endEdit (mode1);
    ASSERT_EQ (history.undoSize(), 1u);

    // A listener that throws on the first change of amp.sustain, after the filter pair has moved.
    struct ThrowOnce : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override
        {
            // Disarms itself before throwing, so putting amp.sustain back during the rollback does
            // not throw again.
            if (std::exchange (armed, false))
                throw std::runtime_error ("listener");
        }
        void parameterGestureChanged (int, bool) override {}
        bool armed = true;
    } listener;
    // Added after the edit, so the first change it sees is the one made by undo.
    parameter ("amp.sustain").addListener (&listener);
    EXPECT_FALSE (p.undo());
    // The listener is a local object, so it is detached before the second undo and before it goes
    // out of scope.
    parameter ("amp.sustain").removeListener (&listener);

    // The values are those from before the failed undo, including the filter pair that had already
    // moved.
    EXPECT_EQ (p.filterModes.modeOf (0), 0);
    EXPECT_EQ (p.filterModes.modeOf (1), 1);
    EXPECT_FLOAT_EQ (plain ("amp.sustain"), 0.25f);
    EXPECT_EQ (history.undoSize(), 1u);
    EXPECT_EQ (history.redoSize(), 0u);

    // The same step succeeds once nothing throws, so the failure has not damaged it.
    EXPECT_TRUE (p.undo());
    EXPECT_EQ (p.filterModes.modeOf (0), 1);
    EXPECT_EQ (p.filterModes.modeOf (1), 0);
    EXPECT_FLOAT_EQ (plain ("amp.sustain"), 0.7f);
}

TEST_F (EditHistoryTest, TheMemoryBudgetDropsTheOldestSteps)
{
    constexpr auto budget = EditHistory::kMemoryBudgetBytes;
    history.pushAction (std::make_shared<CountingAction> (budget - 100));
    EXPECT_EQ (history.undoSize(), 1u);
    history.pushAction (std::make_shared<CountingAction> (100));
    EXPECT_EQ (history.undoSize(), 2u);
    // budget - 100 and 100 add up to exactly the budget, which is still allowed.
    EXPECT_EQ (history.undoMemoryCost(), budget);
    // One byte more is too much. The oldest step goes, leaving 100 + 1 = 101.
    history.pushAction (std::make_shared<CountingAction> (1));
    EXPECT_EQ (history.undoSize(), 2u); // the large step went
    EXPECT_EQ (history.undoMemoryCost(), 101u);
    // Dropping the older steps is not enough for this one, so it is dropped as well and the stack
    // ends empty.
    history.pushAction (std::make_shared<CountingAction> (budget + 1));
    EXPECT_EQ (history.undoSize(), 0u); // a step above the budget does not stay either
}

TEST_F (EditHistoryTest, SharedBuffersCountOnceAndAt65DistinctTheStackIsOverBudget)
{
    // Only the addresses matter, as the identity of a buffer. The stated 1000 bytes are not tied
    // to the real storage.
    static std::array<char, 70> buffers {};
    // Makes an action with no cost of its own that refers to count buffers starting at index
    // first.
    const auto holding = [] (int first, int count)
    {
        auto action = std::make_shared<CountingAction> (0);
        for (int b = first; b < first + count; ++b)
            action->resources.push_back ({ &buffers[size_t (b)], 1000 });
        action->resources.push_back ({ nullptr, 5000 }); // a null buffer counts nothing
        return action;
    };
    history.pushAction (holding (0, 32));
    history.pushAction (holding (0, 32));
    // Both actions refer to the same 32 buffers, which are charged once: 32 * 1000.
    EXPECT_EQ (history.undoMemoryCost(), 32000u);
    history.pushAction (holding (32, 32));
    EXPECT_EQ (history.undoSize(), 3u);
    EXPECT_EQ (history.undoMemoryCost(), 64000u);
    history.pushAction (holding (64, 1)); // the 65th distinct buffer
    EXPECT_EQ (history.undoSize(), 2u);   // oldest steps dropped until 64 remain
    // Dropping the first step frees nothing, as the second holds the same 32 buffers, so the count
    // stays at 65. Dropping the second leaves 32 + 1 = 33 buffers.
    EXPECT_EQ (history.undoMemoryCost(), 33000u);
}

TEST_F (EditHistoryTest, ClearEmptiesEverythingAndClearsBusy)
{
    drag ("amp.sustain", 0.7f, 0.3f);
    ASSERT_TRUE (p.undo());
    drag ("amp.release", 0.2f, 0.4f);
    // Left open on purpose, so clear() meets an unfinished transaction and has to reset its depth.
    p.beginEdit (indexOf ("amp.attack"));
    history.clear();
    EXPECT_EQ (history.undoSize(), 0u);
    EXPECT_EQ (history.redoSize(), 0u);
    EXPECT_EQ (history.getTransactionDepth(), 0);
    // The matching end arrives with the depth already at 0. It must be tolerated and must not push
    // the count below zero.
    p.endEdit (indexOf ("amp.attack")); // a commit after the clear records nothing
    EXPECT_EQ (history.undoSize(), 0u);
}

TEST_F (EditHistoryTest, MacroNamesAndTheOneNotePerformanceAreRootPropertySteps)
{
    p.setMacroName (1, "BASS");
    ASSERT_EQ (history.undoSize(), 1u);
    p.setMacroName (1, " BASS "); // cleans to the current name: no step
    EXPECT_EQ (history.undoSize(), 1u);

    const auto before = p.oneNote.getPerformanceSnapshotJson();
    // The bracket compares the performance before and after, so the restore inside it becomes one
    // step.
    p.beginOneNoteEdit();
    ASSERT_TRUE (p.oneNote.restorePerformance (tarvelo::test::enginePerformanceText (64)));
    p.endOneNoteEdit();
    ASSERT_EQ (history.undoSize(), 2u);
    const auto after = p.oneNote.getPerformanceSnapshotJson();
    ASSERT_NE (before, after);

    // Steps come off in reverse order, so the performance returns first and the macro name second.
    EXPECT_TRUE (p.undo());
    EXPECT_EQ (p.oneNote.getPerformanceSnapshotJson(), before);
    EXPECT_TRUE (p.undo());
    EXPECT_EQ (p.getMacroName (1), "MACRO 2");
    EXPECT_TRUE (p.redo());
    EXPECT_EQ (p.getMacroName (1), "BASS");

    p.setMacroNames ({ "A", "B", "C", "D" }); // changed behind the history's back
    // The redone step expects BASS at index 1 but finds B, so it refuses to overwrite the newer
    // name and stays on the stack.
    EXPECT_FALSE (p.undo());
    EXPECT_EQ (p.getMacroName (1), "B");
    EXPECT_EQ (history.undoSize(), 1u);
}

// A bracketed One Note edit is one step; undo and redo restore the snapshot texts and leave the
// held key, so the phrase keeps sounding where the player holds it.
TEST_F (EditHistoryTest, AOneNoteEditIsOneStepThatKeepsTheHeldKey)
{
    // Reads the root key out of a performance text. It is used on both the snapshot text and the
    // live text, which may differ.
    const auto rootOf = [] (const juce::String& text) { return int (juce::JSON::parse (text)["root"]); };
    ASSERT_TRUE (p.oneNote.restorePerformance (tarvelo::test::enginePerformanceText (64)));
    // Forgets whatever the setup recorded, so the single step counted below belongs to the
    // bracketed edit.
    p.clearEditHistory();
    const auto before = p.oneNote.getPerformanceSnapshotJson();

    // Three different changes follow inside one bracket: the performance, the mood and a muted
    // layer.
    p.beginOneNoteEdit();
    ASSERT_TRUE (p.oneNote.restorePerformance (tarvelo::test::enginePerformanceText (70)));
    p.oneNote.setMood (3);
    p.oneNote.setLayerMuted (1, true);
    p.endOneNoteEdit();
    ASSERT_EQ (history.undoSize(), 1u);
    const auto after = p.oneNote.getPerformanceSnapshotJson();

    ASSERT_TRUE (p.undo());
    EXPECT_EQ (p.oneNote.getPerformanceSnapshotJson(), before);
    // The snapshot text is back at 64 while the live text below still says 70. This difference is
    // what keeps the held key.
    EXPECT_EQ (rootOf (p.oneNote.getPerformanceSnapshotJson()), 64);
    EXPECT_EQ (rootOf (p.oneNote.getPerformanceJson()), 70); // a full restore would sound at 64
    EXPECT_EQ (p.oneNote.getMood(), 0);
    ASSERT_TRUE (p.redo());
    // Redo brings back the full snapshot text, with the layer mute, and the live root is still 70
    // as before.
    EXPECT_EQ (p.oneNote.getPerformanceSnapshotJson(), after);
    EXPECT_TRUE (p.oneNote.isLayerMuted (1));
    EXPECT_EQ (rootOf (p.oneNote.getPerformanceJson()), 70);
}
} // namespace
} // namespace tarvelo::state

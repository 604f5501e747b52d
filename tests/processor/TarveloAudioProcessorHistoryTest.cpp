/*
 * Feeds hand-made results of finished one-shot and wavetable operations to the processor and
 * checks what they do to the oscillator switches and the undo history. Each result carries its
 * actions, a mask of oscillators to switch and flags for work in flight or a history clear.
 * applyOscillatorResults() sets the parameters and records the action together with the switches
 * it caused, so one undo or redo moves them all. Clears and refusals of undo are checked against
 * the same history.
 */
#include "support/HistoryTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>

namespace
{
using tarvelo::state::OneShotState;
using tarvelo::state::test::CountingAction;

// Stands in for the one-shot state's action of a finished operation: it records what the
// operation switches and counts how often it is undone and redone.
struct FinishedOperation : OneShotState::HistoryAction
{
    // The defaults describe an operation that switches nothing: lane -1 means no mode switch, and
    // a default selection means that no built-in table was chosen.
    struct Effects
    {
        int modeSwitchLane = -1;
        OneShotState::WavetableSelection selection;
        juce::String identityBefore, identityAfter;
    };

    // The bundle holds nothing but its identity, which is enough to tell whether an operation
    // brought a new bundle.
    static tarvelo::state::SharedOneShotBundle bundleNamed (const juce::String& identity)
    {
        auto bundle = std::make_shared<tarvelo::state::OneShotBundle>();
        bundle->identity = identity;
        return bundle;
    }

    // Passes the effects on to the base action, from which the processor learns which parameters
    // belong in the same step.
    explicit FinishedOperation (const Effects& e)
        : HistoryAction ({}, bundleNamed (e.identityBefore), bundleNamed (e.identityAfter), 0, e.modeSwitchLane,
                         e.selection.lane, e.selection.table) {}
    bool apply (int direction) override
    {
        // Direction 0 is an undo, and any other value counts as a redo.
        ++(direction == 0 ? undos : redos);
        return true;
    }
    std::uint64_t memoryCost() const override { return 64; }
    int undos = 0, redos = 0;
};

struct OscillatorPassTest : ::testing::Test, tarvelo::state::test::HistoryFixture
{
    // Bit n of the mask stands for oscillator n + 1, so 0b010 switches oscillator 2. The mask sets
    // the parameters now; what a later undo restores comes from the action.
    static OneShotState::Results finished (std::vector<std::shared_ptr<tarvelo::state::EditHistory::Action>> actions,
                                           unsigned mask = 0, bool inFlight = false)
    {
        OneShotState::Results results;
        results.changed = true;
        results.actions = std::move (actions);
        results.modeSwitchMask = mask;
        results.inFlight = inFlight;
        return results;
    }
};

TEST_F (OscillatorPassTest, AFinishedOperationBecomesOneStepAndItsOscillatorSwitches)
{
    auto load = std::make_shared<CountingAction>();
    p.applyOscillatorResults (OneShotState::Kind::oneShots, finished ({ load }, 0b001));
    EXPECT_EQ (plain ("osc1.oneshot.enabled"), 1.0f);
    ASSERT_EQ (history.undoSize(), 1u);
    EXPECT_TRUE (p.undo());
    EXPECT_EQ (load->undos, 1);

    // With the wavetable kind the mask turns the oscillator's mode to 1 and leaves its one-shot
    // switch off.
    p.applyOscillatorResults (OneShotState::Kind::wavetables, finished ({}, 0b010));
    EXPECT_EQ (plain ("osc2.mode"), 1.0f);
    EXPECT_EQ (plain ("osc2.oneshot.enabled"), 0.0f);
    EXPECT_EQ (history.undoSize(), 0u); // switches without an action are not recorded
}

TEST_F (OscillatorPassTest, ABuiltInTableSelectionWrapsTheTableTheModeAndTheOneShotSwitchInOneStep)
{
    setPlain ("osc2.oneshot.enabled", 1.0f); // oscillator 2 plays a one-shot
    // Lane 1 is oscillator 2, and the selection { 1, 4 } picks table 4 on that lane.
    auto selection = std::make_shared<FinishedOperation> (FinishedOperation::Effects { 1, { 1, 4 }, "before", "after" });
    p.applyOscillatorResults (OneShotState::Kind::wavetables, finished ({ selection }, 0b010));

    // Reads the three parameters of the step together: table, mode and one-shot switch.
    const auto after = [this] { return std::array<float, 3> { plain ("osc2.wavetable.table"), plain ("osc2.mode"), plain ("osc2.oneshot.enabled") }; };
    EXPECT_EQ (after(), (std::array<float, 3> { 4.0f, 1.0f, 0.0f }));
    ASSERT_EQ (history.undoSize(), 1u);

    EXPECT_TRUE (p.undo());
    EXPECT_EQ (selection->undos, 1);
    // Undo has to bring back the one-shot switch that was on before the selection, not just clear
    // the table and mode.
    EXPECT_EQ (after(), (std::array<float, 3> { 0.0f, 0.0f, 1.0f }));
    EXPECT_TRUE (p.redo());
    EXPECT_EQ (selection->redos, 1);
    EXPECT_EQ (after(), (std::array<float, 3> { 4.0f, 1.0f, 0.0f }));
}

TEST_F (OscillatorPassTest, AOneShotLoadWrapsOnlyTheSwitchItTurnsOn)
{
    // The default selection leaves table and mode out of the step, so only the one-shot switch is
    // wrapped with the action.
    auto load = std::make_shared<FinishedOperation> (FinishedOperation::Effects { 0, {}, "", "kick" });
    p.applyOscillatorResults (OneShotState::Kind::oneShots, finished ({ load }, 0b001));
    EXPECT_EQ (plain ("osc1.oneshot.enabled"), 1.0f);
    EXPECT_EQ (plain ("osc1.mode"), 0.0f);

    setPlain ("osc1.mode", 1.0f); // not part of the step
    EXPECT_TRUE (p.undo());
    EXPECT_EQ (load->undos, 1);
    EXPECT_EQ (plain ("osc1.oneshot.enabled"), 0.0f);
    // The mode was changed after the load, so an undo that restored it would lose that change.
    EXPECT_EQ (plain ("osc1.mode"), 1.0f);
}

TEST_F (OscillatorPassTest, ReselectingTheSelectedTableWithoutANewBundleIsDropped)
{
    setPlain ("osc3.wavetable.table", 4.0f);
    setPlain ("osc3.mode", 1.0f);
    // Table 4 and mode 1 are already set and both identities are equal, so undoing this step would
    // change nothing. It must not take a place in the history.
    auto same = std::make_shared<FinishedOperation> (FinishedOperation::Effects { 2, { 2, 4 }, "table 4", "table 4" });
    p.applyOscillatorResults (OneShotState::Kind::wavetables, finished ({ same }));
    EXPECT_EQ (history.undoSize(), 0u);
    EXPECT_EQ (plain ("osc3.wavetable.table"), 4.0f);
}

TEST_F (OscillatorPassTest, AnOperationAboveTheBudgetTakesEffectButIsNotRecorded)
{
    // One byte over the whole budget, so the action could not fit even into an empty history.
    auto huge = std::make_shared<CountingAction> (tarvelo::state::EditHistory::kMemoryBudgetBytes + 1);
    p.applyOscillatorResults (OneShotState::Kind::oneShots, finished ({ huge }, 0b100));
    EXPECT_EQ (plain ("osc3.oneshot.enabled"), 1.0f);
    EXPECT_EQ (history.undoSize(), 0u);
}

TEST_F (OscillatorPassTest, UndoAndRedoAreRefusedWhileAnOperationIsInFlight)
{
    // Gives the history a step, so the refusal below comes from the operation in flight and not
    // from an empty history.
    drag ("amp.sustain", 0.7f, 0.3f);
    int notifications = 0;
    history.setChangeListener ([&] { ++notifications; });

    p.applyOscillatorResults (OneShotState::Kind::wavetables, finished ({}, 0, true));
    EXPECT_FALSE (p.undo());
    EXPECT_TRUE (history.isBusy());
    EXPECT_FALSE (history.canUndo());
    // Becoming busy notifies the listener once, which lets a view update its undo state.
    EXPECT_EQ (notifications, 1);

    // Results without the in-flight flag end the busy state, and the step recorded earlier can be
    // undone again.
    p.applyOscillatorResults (OneShotState::Kind::wavetables, finished ({}));
    EXPECT_TRUE (p.undo());
    EXPECT_FALSE (history.isBusy());
}

TEST_F (OscillatorPassTest, AStateAskingForAClearEmptiesTheHistory)
{
    drag ("amp.sustain", 0.7f, 0.3f);
    auto results = finished ({});
    results.clearHistory = true;
    p.applyOscillatorResults (OneShotState::Kind::oneShots, std::move (results));
    EXPECT_EQ (history.undoSize(), 0u);
}

TEST_F (OscillatorPassTest, AClearFromAnotherThreadTakesEffectAtTheNextEdit)
{
    drag ("amp.sustain", 0.7f, 0.3f);
    std::thread host ([this] { p.clearEditHistory(); });
    host.join();
    // The other thread has only asked for the clear; the old step is still counted until this
    // thread's next edit.
    EXPECT_EQ (history.undoSize(), 1u);
    drag ("amp.release", 0.2f, 0.4f); // the edit's pass clears first, then records
    EXPECT_EQ (history.undoSize(), 1u);
    EXPECT_TRUE (p.undo());
    // Sustain keeps its last dragged value of 0.3 because its step was cleared; the undo took back
    // the release drag alone.
    EXPECT_FLOAT_EQ (plain ("amp.sustain"), parameter ("amp.sustain").convertFrom0to1 (0.3f));
}
} // namespace

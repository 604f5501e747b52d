#include "support/HistoryTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using tarvelo::state::OneShotState;
using tarvelo::state::test::CountingAction;

struct OscillatorPassTest : ::testing::Test, tarvelo::state::test::HistoryFixture
{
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

    p.applyOscillatorResults (OneShotState::Kind::wavetables, finished ({}, 0b010));
    EXPECT_EQ (plain ("osc2.mode"), 1.0f);
    EXPECT_EQ (plain ("osc2.oneshot.enabled"), 0.0f);
    EXPECT_EQ (history.undoSize(), 0u); // switches without an action are not recorded
}

TEST_F (OscillatorPassTest, AnOperationAboveTheBudgetTakesEffectButIsNotRecorded)
{
    auto huge = std::make_shared<CountingAction> (tarvelo::state::EditHistory::kMemoryBudgetBytes + 1);
    p.applyOscillatorResults (OneShotState::Kind::oneShots, finished ({ huge }, 0b100));
    EXPECT_EQ (plain ("osc3.oneshot.enabled"), 1.0f);
    EXPECT_EQ (history.undoSize(), 0u);
}

TEST_F (OscillatorPassTest, UndoAndRedoAreRefusedWhileAnOperationIsInFlight)
{
    drag ("amp.sustain", 0.7f, 0.3f);
    int notifications = 0;
    history.setChangeListener ([&] { ++notifications; });

    p.applyOscillatorResults (OneShotState::Kind::wavetables, finished ({}, 0, true));
    EXPECT_FALSE (p.undo());
    EXPECT_TRUE (history.isBusy());
    EXPECT_FALSE (history.canUndo());
    EXPECT_EQ (notifications, 1);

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
    EXPECT_EQ (history.undoSize(), 1u);
    drag ("amp.release", 0.2f, 0.4f); // the edit's pass clears first, then records
    EXPECT_EQ (history.undoSize(), 1u);
    EXPECT_TRUE (p.undo());
    EXPECT_FLOAT_EQ (plain ("amp.sustain"), parameter ("amp.sustain").convertFrom0to1 (0.3f));
}
} // namespace

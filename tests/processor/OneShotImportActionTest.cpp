#include "processor/OneShotImportAction.h"

#include "support/HistoryTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using tarvelo::state::test::CountingAction;

// Stands in for the one-shot state's own action: a finished load that swaps its bundle back.
struct OneShotLoadDouble : CountingAction
{
    OneShotLoadDouble() : CountingAction (1000) { resources.push_back ({ this, 4096 }); }
};

struct OneShotImportActionTest : ::testing::Test, tarvelo::state::test::HistoryFixture
{
    // A wavetable load into oscillator 2 while it plays a one-shot, recorded the way the
    // oscillator pass records it: the mode inside, the one-shot switch outside.
    std::shared_ptr<OneShotLoadDouble> load = std::make_shared<OneShotLoadDouble>();

    std::shared_ptr<OneShotImportAction> recordWavetableLoad()
    {
        setPlain ("osc2.oneshot.enabled", 1.0f);
        auto mode = std::make_shared<OneShotImportAction> (p, load, parameter ("osc2.mode"), std::array<float, 2> { 0.0f, 1.0f });
        auto oneShot = std::make_shared<OneShotImportAction> (p, mode, parameter ("osc2.oneshot.enabled"),
                                                              std::array<float, 2> { 1.0f, 0.0f });
        setPlain ("osc2.mode", 1.0f);
        setPlain ("osc2.oneshot.enabled", 0.0f);
        history.pushAction (oneShot);
        return oneShot;
    }
};

TEST_F (OneShotImportActionTest, TheOperationAndItsParameterChangesUndoAsOneStep)
{
    const auto action = recordWavetableLoad();
    EXPECT_EQ (action->memoryCost(), 1000u + 2 * 48u);
    ASSERT_EQ (action->sharedResources().size(), 1u);
    EXPECT_EQ (action->sharedResources()[0].buffer, load.get());

    float modeSeenByTheLoad = -1.0f, switchSeenByTheLoad = -1.0f;
    load->onApply = [&]
    {
        modeSeenByTheLoad = plain ("osc2.mode");
        switchSeenByTheLoad = plain ("osc2.oneshot.enabled");
    };
    EXPECT_TRUE (p.undo());
    EXPECT_EQ (load->undos, 1);
    EXPECT_EQ (modeSeenByTheLoad, 1.0f); // the innermost change is undone first
    EXPECT_EQ (switchSeenByTheLoad, 0.0f);
    EXPECT_EQ (plain ("osc2.mode"), 0.0f);
    EXPECT_EQ (plain ("osc2.oneshot.enabled"), 1.0f);

    EXPECT_TRUE (p.redo());
    EXPECT_EQ (load->redos, 1);
    EXPECT_EQ (plain ("osc2.mode"), 1.0f);
    EXPECT_EQ (plain ("osc2.oneshot.enabled"), 0.0f);
}

TEST_F (OneShotImportActionTest, AManualChangeInBetweenRefusesTheStep)
{
    recordWavetableLoad();
    setPlain ("osc2.oneshot.enabled", 1.0f); // the user switched the one-shot back on
    EXPECT_FALSE (p.undo());
    EXPECT_EQ (load->undos, 0);
    EXPECT_EQ (plain ("osc2.mode"), 1.0f);
    EXPECT_EQ (history.undoSize(), 1u);
    EXPECT_EQ (history.redoSize(), 0u);
}

TEST_F (OneShotImportActionTest, ARefusingOperationLeavesTheParametersAlone)
{
    recordWavetableLoad();
    load->refuse = true;
    EXPECT_FALSE (p.undo());
    EXPECT_EQ (plain ("osc2.mode"), 1.0f);
    EXPECT_EQ (plain ("osc2.oneshot.enabled"), 0.0f);
}
} // namespace

/*
 * Tests projected mouse input against a stage that is on the display, where modal components,
 * popup menus, the real pointer and the message loop take part. Presses are given in page
 * coordinates and forwarded to a menu control or to a knob that records what it receives. The
 * tests cover the report of a popup, blocking by a modal component, tooltips and the release of a
 * control that disappears during a gesture.
 */
#include "window/WindowTestSupport.h"
#include "skin/projection/ProjectedInteraction.h"
#include "skin/projection/ProjectionTestSupport.h"
#include "support/MessagePump.h"

namespace tarvelo::skin::r27
{
namespace
{
constexpr int kTimeoutMs = 5000;
using Kind = test::RecordingComponent::Kind;

// A menu button of the page: its press opens an asynchronous menu inside the page.
struct MenuControl : juce::Component, juce::SettableTooltipClient
{
    // Not owned; ProjectedWindow points it at the stage's root so that the menu opens as a child
    // of the page and not in a window of its own.
    juce::Component* menuParent = nullptr;

    void mouseDown (const juce::MouseEvent&) override
    {
        juce::PopupMenu menu;
        menu.addItem (1, "Sync");
        menu.addItem (2, "Free");
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withParentComponent (menuParent));
    }
};

// The stage of the unit tests in a window on the display, with a menu control and a knob.
struct ProjectedWindow
{
    MenuControl menu;
    test::RecordingComponent knob;
    // Declared after the controls and so destroyed before them, which means the stage never
    // outlives the components placed in it.
    test::ProjectionStage stage;

    ProjectedWindow()
    {
        menu.menuParent = &stage.root;
        menu.setTooltip ("Division");
        stage.place (menu, "menu", { 20, 20, 80, 24 });
        stage.place (knob, "knob", { 200, 100, 60, 60 });
        // Both controls are placed, and the menu parent set, before the stage is built and put on
        // the desktop.
        stage.build();
        stage.stage.setTopLeftPosition (120, 140);
        stage.stage.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        stage.stage.setVisible (true);
    }

    ~ProjectedWindow()
    {
        // A menu left open still has the control as its target and the root as its parent. It is
        // dismissed, and its messages are run, before those members are destroyed.
        juce::PopupMenu::dismissAllActiveMenus();
        tarvelo::test::pumpPendingMessages();
    }
};

// Gives the modal component in front, or null when there is none; a menu that is open counts as
// one.
juce::Component* topModal() { return juce::ModalComponentManager::getInstance()->getModalComponent (0); }

class ProjectedInteractionWindow : public tarvelo::test::WindowTest
{
};
} // namespace

TEST_F (ProjectedInteractionWindow, AMenuAControlOpensIsReportedWithTheControlsProjectedBounds)
{
    ProjectedWindow window;
    auto& interaction = *window.stage.interaction;
    std::vector<std::pair<juce::Component*, juce::Rectangle<float>>> popups;
    interaction.onNativePopup = [&popups] (juce::Component& popup, juce::Rectangle<float> bounds) {
        popups.push_back ({ &popup, bounds });
    };

    // The point lies in the menu control, which spans x 20 to 100 and y 20 to 44. No messages are
    // pumped before the check, so the popup must be reported during the press itself.
    window.stage.press ({ 30, 30 });
    ASSERT_EQ (popups.size(), 1u);
    EXPECT_EQ (popups[0].first, topModal());
    EXPECT_TRUE (window.stage.root.isParentOf (popups[0].first)) << "the menu opened inside the page";
    // The expected numbers are the control's placement, 20, 20, 80, 24, and not the area of the
    // menu.
    EXPECT_NEAR (popups[0].second.getX(), 20.0f, 1e-3f);
    EXPECT_NEAR (popups[0].second.getY(), 20.0f, 1e-3f);
    EXPECT_NEAR (popups[0].second.getWidth(), 80.0f, 1e-3f);
    EXPECT_NEAR (popups[0].second.getHeight(), 24.0f, 1e-3f);

    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_TRUE (tarvelo::test::pumpMessagesUntil ([] { return topModal() == nullptr; }, kTimeoutMs));
}

TEST_F (ProjectedInteractionWindow, AModalComponentInFrontBlocksProjectedInput)
{
    ProjectedWindow window;
    auto& interaction = *window.stage.interaction;
    juce::Component dialog;
    dialog.setBounds (600, 140, 200, 100);
    dialog.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    dialog.setVisible (true);
    dialog.enterModalState (false);
    ASSERT_TRUE (interaction.isCurrentlyBlockedByAnotherModalComponent());

    const juce::MouseWheelDetails step { 0.0f, 0.25f, false, false, false };
    // Both points fall inside the knob, which spans x 200 to 260 and y 100 to 160, so an event
    // that got past the dialog would be recorded.
    for (const auto at : { juce::Point<float> (210, 110), juce::Point<float> (220, 120) })
    {
        interaction.mouseMove (test::mouseOn (interaction, at, at));
        window.stage.press (at);
        interaction.mouseWheelMove (test::mouseOn (interaction, at, at), step);
        interaction.mouseDoubleClick (test::mouseOn (interaction, at, at, 2));
    }
    EXPECT_TRUE (window.knob.received.empty());
    EXPECT_TRUE (interaction.activeGestureSourceId().isEmpty());

    dialog.exitModalState (0);
    EXPECT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return ! interaction.isCurrentlyBlockedByAnotherModalComponent(); }, kTimeoutMs));
    // The same point now yields exactly one down, which shows that the earlier silence was due to
    // the dialog and not to a missed target.
    window.stage.press ({ 210, 110 });
    EXPECT_EQ (window.knob.kinds(), (std::vector<Kind> { Kind::down }));
    // The press sent no release, so the gesture is ended by hand before the window goes away.
    interaction.endActiveGesture();
}

TEST_F (ProjectedInteractionWindow, TheTooltipFollowsTheRealMouse)
{
    ProjectedWindow window;
    auto& interaction = *window.stage.interaction;
    const auto tooltipWith = [&] (juce::Point<int> local, const juce::String& expected) {
        // Moves the display's pointer instead of sending an event; the new position may take a
        // moment to arrive, hence the polling.
        juce::Desktop::setMousePosition (interaction.localPointToGlobal (local));
        return tarvelo::test::pumpMessagesUntil ([&] { return interaction.getTooltip() == expected; }, kTimeoutMs);
    };
    EXPECT_TRUE (tooltipWith ({ 30, 30 }, "Division"));
    // This point is clear of both controls: the menu control ends at x 100 and the knob at (260,
    // 160). The empty text also proves that the next "Division" is found anew and not left over.
    EXPECT_TRUE (tooltipWith ({ 300, 250 }, ""));
    EXPECT_TRUE (tooltipWith ({ 90, 40 }, "Division"));
}

TEST_F (ProjectedInteractionWindow, TheWatchdogReleasesAControlThatHidesDuringAGesture)
{
    ProjectedWindow window;
    window.stage.press ({ 210, 110 });
    // Hides the knob while it is held and sends no further mouse event, so the up awaited below
    // has to come from the message loop alone.
    window.knob.setVisible (false);
    EXPECT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return window.knob.received.size() == 2; }, kTimeoutMs));
    ASSERT_EQ (window.knob.kinds(), (std::vector<Kind> { Kind::down, Kind::up }));
    // The release is placed far outside the control, so the knob cannot take it for a click on
    // itself.
    EXPECT_EQ (window.knob.received.back().position, juce::Point<float> (-99999.0f, -99999.0f));
    EXPECT_TRUE (window.stage.interaction->activeGestureSourceId().isEmpty());
}
} // namespace tarvelo::skin::r27

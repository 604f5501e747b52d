/*
 * Drives the popup menus that Actions opens for the "key" and "mood" ids, using key presses sent
 * through the menu window's own peer. A menu is recognised by the desktop component count rising
 * above a baseline taken once the fixture's own window is up, and its closing by the count falling
 * back. The tests then compare the number of edit callbacks and the engine's state.
 */
#include "window/WindowTestSupport.h"

#include "editor/onenote/OneNoteActions.h"
#include "phrases/OneNoteEngine.h"
#include "support/MessagePump.h"
#include "support/ScopedWatchdog.h"

#include <memory>

namespace tarvelo::onenote
{
namespace
{
constexpr int kTimeoutMs = 5000;

// A desktop window holding the strip's key or mood button.
struct StripWindow : juce::Component
{
    juce::TextButton anchor { "mood" };

    StripWindow()
    {
        addAndMakeVisible (anchor);
        setBounds (100, 100, 300, 200);
        anchor.setBounds (20, 20, 100, 24);
        addToDesktop (juce::ComponentPeer::windowIsTemporary);
        setVisible (true);
    }
};

struct OneNoteMenusWindow : test::WindowTest
{
    // Takes the last desktop component as the menu once the count passes the baseline, and gives
    // null if none appears in time, so callers assert on the result before pressing keys.
    juce::Component* waitForMenu()
    {
        juce::Component* menu = nullptr;
        test::pumpMessagesUntil (
            [&]
            {
                menu = juce::Desktop::getInstance().getNumComponents() > windows
                           ? juce::Desktop::getInstance().getComponent (juce::Desktop::getInstance().getNumComponents() - 1)
                           : nullptr;
                return menu != nullptr;
            },
            kTimeoutMs);
        return menu;
    }

    // A component without a peer has no window to deliver the key to, so the press is then
    // dropped.
    void press (juce::Component& menu, int keyCode)
    {
        if (auto* peer = menu.getPeer())
            peer->handleKeyPress (juce::KeyPress (keyCode));
    }

    bool menusClosed()
    {
        return test::pumpMessagesUntil ([&] { return juce::Desktop::getInstance().getNumComponents() == windows; },
                                        kTimeoutMs);
    }

    test::ScopedWatchdog watchdog { "the One Note menus", 60000 };
    StripWindow window;
    // Must stay below window: members initialise in order, so the count already includes the
    // strip. With one component on the desktop the baseline is 1, and a menu makes it 2.
    int windows = juce::Desktop::getInstance().getNumComponents();
    Engine engine { 4 };
    int edits = 0;
    // Held by pointer so that a test can destroy the actions while their menu is still open.
    std::unique_ptr<Actions> actions = std::make_unique<Actions> (engine, [this] { ++edits; }, Actions::Callback(),
                                                                   Actions::Callback());
};

TEST_F (OneNoteMenusWindow, ChoosingTheFirstMoodSetsItInOneEdit)
{
    // Starts away from the expected mood 0, so the final check can only pass if the choice took
    // effect.
    engine.setMood (3);
    actions->perform ("mood", &window.anchor);
    auto* menu = waitForMenu();
    ASSERT_NE (menu, nullptr);
    press (*menu, juce::KeyPress::downKey);
    press (*menu, juce::KeyPress::returnKey);
    EXPECT_TRUE (menusClosed());
    EXPECT_TRUE (test::pumpMessagesUntil ([&] { return edits == 1; }, kTimeoutMs));
    EXPECT_EQ (engine.getMood(), 0);
}

TEST_F (OneNoteMenusWindow, ADismissedMenuAndAResultAfterTheActionsAreGoneChangeNothing)
{
    for (const char* id : { "key", "mood" })
    {
        actions->perform (id, &window.anchor);
        ASSERT_NE (waitForMenu(), nullptr) << id;
        juce::PopupMenu::dismissAllActiveMenus();
        EXPECT_TRUE (menusClosed()) << id;
    }
    const auto before = engine.getPerformanceSnapshotJson();
    actions->perform ("key", &window.anchor);
    auto* menu = waitForMenu();
    ASSERT_NE (menu, nullptr);
    // The menu outlives the object that opened it, so the choice made below produces a result with
    // nobody left to receive it.
    actions.reset();
    press (*menu, juce::KeyPress::downKey);
    press (*menu, juce::KeyPress::returnKey); // "Random"
    EXPECT_TRUE (menusClosed());
    // The result may arrive after the window has closed; draining the queue lets a late callback
    // show up in the checks.
    test::pumpPendingMessages();
    EXPECT_EQ (edits, 0);
    EXPECT_EQ (engine.getPerformanceSnapshotJson(), before);
}
} // namespace
} // namespace tarvelo::onenote

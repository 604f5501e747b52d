/*
 * Checks where a popup menu opens, depending on the component it is aimed at. A target inside the
 * artboard makes the menu a child of the menu layer and leaves the desktop count alone; a target
 * outside it adds one desktop window and leaves the layer empty. Both tests dismiss the menu and
 * wait for it to go before their window is destroyed.
 */
#include "window/WindowTestSupport.h"
#include "editor/looks/MenuLayer.h"
#include "editor/looks/QuorvaneLookAndFeel.h"
#include "support/MessagePump.h"

namespace tarvelo::ui
{
namespace
{
constexpr int kTimeoutMs = 5000;

// An editor window's artboard with its menu layer, a control inside it and one outside.
struct ArtboardWindow : juce::Component
{
    wireframe::QuorvaneLookAndFeel look;
    // The layer and control become children of the artboard, while outside becomes its sibling, so
    // the two targets differ in their parent chain as well as in position.
    juce::Component artboard, layer, control, outside;

    ArtboardWindow()
    {
        setLookAndFeel (&look);
        artboard.setComponentID (kArtboardId);
        layer.setComponentID (kMenuLayerId);
        // The layer covers the whole artboard, so it must not take clicks itself; its children,
        // such as an open menu, still can.
        layer.setInterceptsMouseClicks (false, true);
        addAndMakeVisible (artboard);
        artboard.addAndMakeVisible (layer);
        artboard.addAndMakeVisible (control);
        addAndMakeVisible (outside);
        setBounds (100, 100, 600, 400);
        // The artboard fills 500 of the window's 600 pixels in width. The outside control spans x
        // 520 to 580, so it is within the window but clear of the artboard.
        artboard.setBounds (0, 0, 500, 400);
        layer.setBounds (artboard.getLocalBounds());
        control.setBounds (40, 40, 80, 24);
        outside.setBounds (520, 40, 60, 24);
        addToDesktop (juce::ComponentPeer::windowIsTemporary);
        setVisible (true);
    }

    // The look is a member and is destroyed before the Component base, so the window has to let go
    // of it first.
    ~ArtboardWindow() override { setLookAndFeel (nullptr); }
};

class PopupMenuLayer : public test::WindowTest
{
};

// The menu names its look: a menu without one asks the framework's default look for its parent.
juce::PopupMenu menu (juce::LookAndFeel& look)
{
    juce::PopupMenu items;
    items.setLookAndFeel (&look);
    items.addItem (1, "Waveform");
    items.addItem (2, "Lissajous", true, true);
    items.addSeparator();
    items.addItem (3, "Ribbon");
    return items;
}
} // namespace

TEST_F (PopupMenuLayer, AMenuAimedInsideTheArtboardOpensInItsMenuLayer)
{
    ArtboardWindow window;
    // Counted after the window is on the desktop, so a difference from here on comes from the
    // menu.
    const auto desktopWindows = juce::Desktop::getInstance().getNumComponents();
    menu (window.look).showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&window.control));
    EXPECT_TRUE (test::pumpMessagesUntil ([&] { return window.layer.getNumChildComponents() == 1; }, kTimeoutMs));
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), desktopWindows) << "no window of its own";
    EXPECT_TRUE (window.layer.getChildComponent (0)->isVisible());

    juce::PopupMenu::dismissAllActiveMenus();
    // Dismissal completes through messages; waiting here keeps the window and its look alive until
    // the menu has left the layer.
    EXPECT_TRUE (test::pumpMessagesUntil ([&] { return window.layer.getNumChildComponents() == 0; }, kTimeoutMs));
}

TEST_F (PopupMenuLayer, AMenuAimedOutsideTheArtboardOpensOnTheDesktop)
{
    ArtboardWindow window;
    const auto desktopWindows = juce::Desktop::getInstance().getNumComponents();
    menu (window.look).showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&window.outside));
    EXPECT_TRUE (test::pumpMessagesUntil (
        [&] { return juce::Desktop::getInstance().getNumComponents() == desktopWindows + 1; }, kTimeoutMs));
    EXPECT_EQ (window.layer.getNumChildComponents(), 0);

    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_TRUE (test::pumpMessagesUntil (
        [&] { return juce::Desktop::getInstance().getNumComponents() == desktopWindows; }, kTimeoutMs));
}
} // namespace tarvelo::ui

/*
 * Runs the preset bar in a real desktop window, which the tests need for keyboard focus, screen
 * positions and popup menus. Menus are followed through the desktop component count, and colours
 * are read from drawn pixels or from the card's controls. The palette is shared beyond a single
 * test, so the fixture keeps the original and applies it again at the end.
 */
#include "window/WindowTestSupport.h"
#include "editor/looks/UiPalette.h"
#include "pages/presets/PresetBar.h"
#include "pages/presets/PresetBrowser.h"
#include "pages/presets/PresetModalCard.h"
#include "support/ImageSnapshots.h"
#include "support/MessagePump.h"
#include "support/PresetBarRig.h"

namespace tarvelo::ui
{
namespace
{
constexpr int kTimeoutMs = 5000;

// The bar's host as a window of its own.
class PresetBarWindow : public test::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        rig.host.setSize (1100, 900);
        rig.host.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        rig.host.setVisible (true);
    }
    void TearDown() override { applyUiPalette (original); }

    // Copied when the fixture is constructed, before a test body can apply another palette.
    const UiPalette original = uiPalette();
    test::PresetBarRig rig { { test::preset ("Bass 1", "BASS") } };
};

// The name field's outline while it has the focus, in a new save card.
juce::Colour focusedOutlineOf (test::PresetBarRig& rig)
{
    // A fresh card is opened for each reading and closed again below, so the colour comes from the
    // palette in force at the time of the call.
    rig.bar.openSaveDialog();
    auto& name = test::child<juce::TextEditor> (rig.card(), "preset.save.name");
    name.grabKeyboardFocus();
    // Focus can arrive later through the window system, and the outline being sampled is the
    // focused one, so the snapshot has to wait for it.
    EXPECT_TRUE (test::pumpMessagesUntil ([&] { return name.hasKeyboardFocus (true); }, kTimeoutMs));
    const auto image = name.createComponentSnapshot (name.getLocalBounds());
    // Samples the leftmost column halfway down, for example pixel (0, 15) in an image 30 high.
    // That lands on the side of the outline, away from the corners and the text.
    const auto outline = image.getPixelAt (0, image.getHeight() / 2);
    rig.bar.closeCard();
    return outline;
}
} // namespace

TEST_F (PresetBarWindow, OpeningTheBrowserDismissesAShownPopupMenu)
{
    auto& desktop = juce::Desktop::getInstance();
    const auto windows = desktop.getNumComponents();
    rig.bar.openPluginMenu (nullptr);
    // The menu must really be up before the browser opens, or its disappearance would prove
    // nothing.
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return desktop.getNumComponents() == windows + 1; }, kTimeoutMs));
    rig.bar.openPresetMenu();
    ASSERT_NE (rig.bar.getBrowser(), nullptr);
    EXPECT_TRUE (test::pumpMessagesUntil ([&] { return desktop.getNumComponents() == windows; }, kTimeoutMs));
    EXPECT_TRUE (rig.bar.getBrowser()->isShowing());
}

TEST_F (PresetBarWindow, TheMenuOpensAtItsAnchorInsideTheAreaTheEditorGives)
{
    auto& desktop = juce::Desktop::getInstance();
    const auto windows = desktop.getNumComponents();
    std::vector<juce::Component*> asked;
    // Centred in the 1100 by 900 host, this leaves 350 pixels at either side and 200 above and
    // below, in screen coordinates.
    const auto area = rig.host.getScreenBounds().withSizeKeepingCentre (400, 500);
    rig.bar.menuAreaFor = [&] (juce::Component* anchor) {
        asked.push_back (anchor);
        return area;
    };
    // A null target comes first: the bar then falls back to its "plugin.menu" child, as the list
    // of asked anchors confirms at the end.
    for (auto* target : { static_cast<juce::Component*> (nullptr), rig.bar.findChildWithID ("preset.display") })
    {
        rig.bar.openPluginMenu (target);
        ASSERT_TRUE (test::pumpMessagesUntil ([&] { return desktop.getNumComponents() == windows + 1; }, kTimeoutMs));
        // Indices start at zero, so with a count of 1 before opening, the new menu sits at index
        // 1.
        auto* menu = desktop.getComponent (windows);
        EXPECT_GE (menu->getWidth(), 220);
        // The menu only has to touch the area, with 8 pixels of slack on each side; it is not
        // required to fit within it.
        EXPECT_TRUE (menu->getScreenBounds().intersects (area.expanded (8)));
        juce::PopupMenu::dismissAllActiveMenus();
        ASSERT_TRUE (test::pumpMessagesUntil ([&] { return desktop.getNumComponents() == windows; }, kTimeoutMs));
    }
    // The whole list is compared, so the area must be asked for exactly once per opening and in
    // this order.
    EXPECT_EQ (asked, (std::vector<juce::Component*> { rig.bar.findChildWithID ("plugin.menu"),
                                                        rig.bar.findChildWithID ("preset.display") }));
}

TEST_F (PresetBarWindow, AFocusedFieldIsOutlinedInThePalettesMenuAccent)
{
    EXPECT_EQ (focusedOutlineOf (rig), juce::Colour (0xffef8e84));

    auto orangeOnly = original;
    // Only accent changes here while menuAccent keeps its value, so an outline drawn from the
    // wrong entry would turn green.
    orangeOnly.accent = juce::Colour (0xff20c040);
    applyUiPalette (orangeOnly);
    EXPECT_EQ (focusedOutlineOf (rig), juce::Colour (0xffef8e84)) << "entry 5 is not the card's accent";

    auto blue = original;
    blue.menuAccent = juce::Colour (0xff3080f0);
    applyUiPalette (blue);
    EXPECT_EQ (focusedOutlineOf (rig), juce::Colour (0xff3080f0));

    rig.bar.openSaveDialog();
    auto& hint = test::child<juce::Label> (rig.card(), "preset.save.hint");
    // The hint text and the selection highlight must follow the same palette entry as the outline,
    // the highlight at 35 percent opacity.
    EXPECT_EQ (hint.findColour (juce::Label::textColourId), juce::Colour (0xff3080f0));
    const auto& author = test::child<juce::TextEditor> (rig.card(), "preset.save.author");
    EXPECT_EQ (author.findColour (juce::TextEditor::highlightColourId), juce::Colour (0xff3080f0).withAlpha (0.35f));
    test::saveSnapshotIfAsked (rig.host.createComponentSnapshot (rig.host.getLocalBounds()), "QUORVANE_LOOK_SNAPSHOTS",
                               "preset-save-card-window.png");
}
} // namespace tarvelo::ui

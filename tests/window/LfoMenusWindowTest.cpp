/*
 * Opens the LFO panel's menus on a real, on-screen artboard and drives them with key presses. The
 * fixture builds the artboard on a processor, puts the panel on it and waits until it shows. Tests
 * then call the panel's open methods, wait for the menu to appear as a child of the menu layer,
 * and read the outcome back through the artboard's environment or the processor. Menus open,
 * deliver choices and close through the message loop, so each such step is followed by pumping. A
 * menu has to be gone before the next one opens, because menus are found by child count.
 */
#include "window/WindowTestSupport.h"

#include "editor/artboard/EditorArtboard.h"
#include "editor/lfo/LfoExpandedEditor.h"
#include "editor/looks/MenuLayer.h"
#include "parameters/ParameterLookup.h"
#include "processor/TarveloAudioProcessor.h"

#include "support/ImageSnapshots.h"
#include "support/MessagePump.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTempFolder.h"

namespace tarvelo::ui044
{
namespace
{
constexpr int kTimeoutMs = 5000;
const juce::Colour kMenuCard { 0xff121211 };

// An artboard on screen, bound to a processor, with an LFO panel on it.
class LfoMenusOnScreen : public tarvelo::test::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // With the timer stopped, pumping messages in a test does not also run the artboard's
        // periodic callback.
        artboard.stopTimer();
        artboard.setUiModel (&processor);
        panel = std::make_unique<LfoPanel> (artboard.getEnvironment(), processor);
        panel->setBounds (40, 600, 276, 468);
        artboard.addAndMakeVisible (*panel);
        artboard.setBounds (0, 0, 2016, 1206);
        artboard.addToDesktop (0);
        artboard.setVisible (true);
        ASSERT_TRUE (tarvelo::test::pumpMessagesUntil ([this] { return artboard.isShowing(); }, kTimeoutMs));
    }

    void TearDown() override
    {
        // Menus go first, while the panel that opened them still exists. The panel is destroyed
        // before the artboard leaves the desktop, and the last pump delivers what the removal
        // queued.
        juce::PopupMenu::dismissAllActiveMenus();
        tarvelo::test::pumpPendingMessages();
        panel.reset();
        artboard.removeFromDesktop();
        tarvelo::test::pumpPendingMessages();
    }

    float value (const char* id)
    {
        // The id is turned into a parameter index, which doubles as the control number, so the
        // result is the normalised value and not a value in the parameter's own units.
        return artboard.getEnvironment().normalisedValue (
            static_cast<preview::Control> (state::parameterIndexOf (juce::String (id))));
    }

    juce::Component& layer() { return artboard.getMenuLayer(); }

    // The menu opened on the menu layer: its window, the last child of the layer.
    juce::Component* waitForMenu (int count = 1)
    {
        // The count has to match exactly. An open menu makes one child, and its submenu a second,
        // so waitForMenu (2) returns the child at index 1. A timeout gives null, which callers
        // assert on before using the menu.
        if (! tarvelo::test::pumpMessagesUntil ([&] { return layer().getNumChildComponents() == count; }, kTimeoutMs))
            return nullptr;
        tarvelo::test::pumpPendingMessages();
        return layer().getChildComponent (count - 1);
    }

    // Saves the menu for a person to look at and checks it is the dark card.
    static void look (juce::Component& menu, const char* fileName)
    {
        const auto image = menu.createComponentSnapshot (menu.getLocalBounds());
        tarvelo::test::saveSnapshotIfAsked (image, "QUORVANE_LOOK_SNAPSHOTS", fileName);
        // The sample is taken at mid width, three rows above the bottom edge, and its alpha is
        // forced to opaque so that only the colour is compared.
        EXPECT_EQ (image.getPixelAt (image.getWidth() / 2, image.getHeight() - 3).withAlpha (1.0f), kMenuCard) << fileName;
        // The colour check alone would pass for an empty card; more than 50 ink pixels show that
        // something is drawn on it.
        EXPECT_GT (tarvelo::test::inkPixels (image, image.getBounds()), 50) << fileName;
    }

    void closeMenus()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        // Waiting for an empty layer lets the next waitForMenu() count from one again.
        EXPECT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return layer().getNumChildComponents() == 0; }, kTimeoutMs));
    }

    // Order matters here: the folder exists before the variable points into it, and the variable
    // is set before the processor is constructed. Destruction runs the other way round.
    tarvelo::test::ScopedTempFolder temp;
    tarvelo::test::ScopedEnvironment config { "XDG_CONFIG_HOME", temp.file ("config").getFullPathName().toStdString() };
    TarveloAudioProcessor processor;
    ui::EditorArtboard artboard { processor, false };
    std::unique_ptr<LfoPanel> panel;
};
} // namespace

TEST_F (LfoMenusOnScreen, EachMenuOpensOnTheMenuLayerAsADarkCard)
{
    const std::pair<std::function<void()>, const char*> menus[] {
        { [this] { panel->openGridMenu (true); }, "lfo-grid-menu.png" },
        { [this] { panel->openPitchMenu(); }, "lfo-pitch-menu.png" },
        { [this] { panel->openRouteMenu(); }, "lfo-route-menu.png" },
        { [this] { panel->openTimeModeMenu(); }, "lfo-time-mode-menu.png" },
        { [this] { panel->openPhaseMenu(); }, "lfo-phase-menu.png" },
    };
    for (const auto& [openMenu, fileName] : menus)
    {
        // Taken before opening, so that a menu which made its own desktop window would raise the
        // count.
        const auto windows = juce::Desktop::getInstance().getNumComponents();
        openMenu();
        auto* menu = waitForMenu();
        ASSERT_NE (menu, nullptr) << fileName;
        EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windows) << "no window of its own";
        look (*menu, fileName);
        closeMenus();
    }
}

TEST_F (LfoMenusOnScreen, ThePresetMenuOpensItsSubmenusAndAPresetArrivesThroughTheMessageLoop)
{
    panel->openPresetMenu();
    auto* menu = waitForMenu();
    ASSERT_NE (menu, nullptr);
    look (*menu, "lfo-shape-menu.png");
    // Down to "Basic", then into it.
    menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    menu->keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
    // The parent menu stays open beneath its submenu, hence a count of two.
    auto* basic = waitForMenu (2);
    ASSERT_NE (basic, nullptr);
    look (*basic, "lfo-shape-basic-menu.png");

    // The submenu opens on its first item; three down is "Ramp Up".
    for (int i = 0; i < 3; ++i)
        basic->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    basic->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // The preset is applied after the key press returns, so the shape is read only once this
    // parameter has turned on.
    EXPECT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return value ("lfo1.shape.editable") > 0.5f; }, kTimeoutMs));
    EXPECT_EQ (processor.getEditableShape (0).points[0].y, -1.0f);
    EXPECT_EQ (processor.getEditableShape (0).count, 2u);
}

TEST_F (LfoMenusOnScreen, AChoiceArrivesThroughTheMessageLoopAndADismissedMenuChangesNothing)
{
    panel->openTimeModeMenu();
    auto* menu = waitForMenu();
    ASSERT_NE (menu, nullptr);
    menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return value ("lfo1.sync") > 0.5f; }, kTimeoutMs));
    EXPECT_FLOAT_EQ (value ("lfo1.division"), 0.0f);

    // Opening and dismissing without a key press must leave the phase mode at zero, even after
    // pending messages have run.
    panel->openPhaseMenu();
    ASSERT_NE (waitForMenu(), nullptr);
    closeMenus();
    tarvelo::test::pumpPendingMessages();
    EXPECT_FLOAT_EQ (value ("lfo1.phase.mode"), 0.0f);
}

TEST_F (LfoMenusOnScreen, TheExpandedEditorOpensOverTheMenuLayerWithItsSegmentMenu)
{
    panel->openExpanded();
    auto* editor = panel->getExpanded();
    ASSERT_NE (editor, nullptr);
    tarvelo::test::pumpPendingMessages();
    EXPECT_TRUE (editor->isShowing());
    const auto area = editor->getBoundsInParent();
    // The margin of 12 moves the editor's origin to (12, 12) in the image, so the pixel read
    // below, (412, 552), is the editor's own point (400, 540).
    const auto image = artboard.createComponentSnapshot (area.expanded (12));
    tarvelo::test::saveSnapshotIfAsked (image, "QUORVANE_LOOK_SNAPSHOTS", "lfo-expanded-on-artboard.png");
    EXPECT_EQ (image.getPixelAt (12 + 400, 12 + 540).withAlpha (1.0f), juce::Colour (0xff191c1a));

    editor->openSegmentMenu();
    auto* menu = waitForMenu();
    ASSERT_NE (menu, nullptr);
    look (*menu, "lfo-segment-menu.png");
    closeMenus();

    editor->closeSoon();
    // The editor is still owned by the panel when closeSoon() is called; the panel's pointer
    // becomes null once messages have run.
    EXPECT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return panel->getExpanded() == nullptr; }, kTimeoutMs));
}
} // namespace tarvelo::ui044

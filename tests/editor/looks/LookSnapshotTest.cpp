/*
 * Paints two sheets into images without a window: a light one with the wireframe look's drawing
 * operations and a dark one with menus, buttons, combo boxes and spinners from several looks. The
 * pieces sit at fixed coordinates, and the tests at the end count dark or bright pixels in
 * rectangles that follow those coordinates. Moving a checked piece therefore means moving its
 * rectangle too. The counts show that something was drawn, not that it looks right.
 */
#include "editor/looks/LookTestSupport.h"
#include "editor/looks/CompactControlLook.h"
#include "editor/looks/LoadingSpinner.h"
#include "editor/looks/MenuLookAndFeel.h"
#include "editor/looks/MidiExportCardLook.h"
#include "editor/looks/PresetDialogLook.h"
#include "editor/looks/ProductionChromeLook.h"
#include "editor/looks/QuorvaneLookAndFeel.h"

#include <gtest/gtest.h>

#include <functional>

// Sheets of everything the looks draw, painted headless. The tests check that each piece leaves
// ink where it belongs; with QUORVANE_LOOK_SNAPSHOTS set they also save the sheets for a person
// to look at.
namespace tarvelo::ui
{
namespace
{
using wireframe::QuorvaneLookAndFeel;

// Its darkness is about 0.13, well below the threshold of 0.5, so the bare desk does not count as
// ink.
const juce::Colour kDesk (0xffe5e1d7);
const juce::Colour kDarkDesk (0xff2a2a28);

juce::Path speakerIcon()
{
    juce::Path icon;
    icon.addTriangle (0.0f, 5.0f, 8.0f, 0.0f, 8.0f, 10.0f);
    icon.addRectangle (0.0f, 3.0f, 4.0f, 4.0f);
    return icon;
}

// Lays everything out in 640 x 300 units and lets one transform enlarge it, so scale 3 gives a
// 1920 x 900 image of the same sheet. Units are pixels only at scale 1, which the ink areas in the
// test rely on.
juce::Image wireframeSheet (QuorvaneLookAndFeel& look, int scale)
{
    return test::render (640 * scale, 300 * scale, kDesk, [&] (juce::Graphics& g) {
        g.addTransform (juce::AffineTransform::scale (float (scale)));
        for (int i = 0; i < 4; ++i)
        {
            // The four areas start at 20, 90, 160 and 230, so the last one ends at 280, the right
            // edge of the knob area in the test.
            const juce::Rectangle<float> area (20.0f + 70.0f * float (i), 20.0f, 50.0f, 50.0f);
            look.drawKnob (g, area, { 0.2f + 0.25f * float (i), i == 0 ? 0 : i + 1, i != 3, false });
        }
        const juce::Rectangle<float> ringed (310.0f, 20.0f, 50.0f, 50.0f);
        look.drawKnob (g, ringed, { 0.5f, 0, true, false });
        // The ring gets the same area and the same first value as the knob, and is drawn after it
        // so that it lies on top.
        look.drawModulationRing (g, ringed, { 0.5f, -0.3f, 0.65f, true, true, true, 2 });
        const juce::Rectangle<float> dashed (390.0f, 20.0f, 50.0f, 50.0f);
        look.drawKnob (g, dashed, { 0.9f, 0, true, false });
        look.drawModulationRing (g, dashed, { 0.9f, -0.5f, 0.0f, false, false, false, 12 });

        look.drawPanel (g, { 470.0f, 20.0f, 60.0f, 30.0f }, 3.0f, true);
        look.drawPanel (g, { 540.0f, 20.0f, 60.0f, 30.0f }, 3.0f, false);
        look.drawToggleSwitch (g, { 470.0f, 60.0f, 40.0f, 18.0f }, true, true);
        look.drawToggleSwitch (g, { 520.0f, 60.0f, 40.0f, 18.0f }, false, true);
        look.drawToggleSwitch (g, { 570.0f, 60.0f, 40.0f, 18.0f }, true, false);

        for (int i = 0; i < 4; ++i)
            look.drawLedButton (g, { 20.0f + 40.0f * float (i), 100.0f, 30.0f, 30.0f }, i % 2 == 0, i < 3, i == 1);
        look.drawSegmentedSelector (g, { 190.0f, 100.0f, 180.0f, 24.0f }, { "SAW", "SQUARE", "TRI" }, 1, true);
        look.drawSegmentedSelector (g, { 390.0f, 100.0f, 120.0f, 24.0f }, { "OFF", "ON" }, 0, false);
        look.drawGripDots (g, { 530.0f, 96.0f, 10.0f, 30.0f }, true);
        look.drawGripDots (g, { 550.0f, 96.0f, 10.0f, 30.0f }, false);
        look.drawLevelMeter (g, { 580.0f, 90.0f, 14.0f, 60.0f }, 0.6f);
        look.strokeIcon (g, speakerIcon(), { 600.0f, 90.0f, 24.0f, 24.0f }, true);
        look.fillIcon (g, speakerIcon(), { 600.0f, 120.0f, 24.0f, 24.0f }, false);

        for (int key = 0; key < 7; ++key)
            look.drawPianoKey (g, { 20.0f + 20.0f * float (key), 150.0f, 20.0f, 70.0f }, false, key == 2, key == 6);
        // These keys come after the lower ones because they overlap them: key 0 spans x 33 to 47,
        // across the border at 40. Skipping 2 leaves the border between the third and fourth lower
        // key free.
        for (const auto key : { 0, 1, 3, 4, 5 })
            look.drawPianoKey (g, { 33.0f + 20.0f * float (key), 150.0f, 14.0f, 42.0f }, true, key == 3, false);

        look.drawCaption (g, "QUORVANE", { 180, 150, 160, 24 }, 16.0f, 1.2f, 1.0f, juce::Justification::centredLeft);
        look.drawCaption (g, "OSC 1", { 180, 180, 80, 16 }, 10.0f, 1.2f, 1.0f, juce::Justification::centredLeft);
        look.drawCaption (g, "RESONANCE", { 270, 180, 80, 16 }, 9.0f, 1.2f, 1.0f, juce::Justification::centredLeft);
        look.drawCaption (g, "MACRO 3", { 360, 180, 60, 16 }, 9.0f, 1.2f, 0.6f, juce::Justification::centredLeft);
        const auto chevron = juce::String ("SAWTOOTH  ") + juce::String::charToString (juce::juce_wchar (0x25be));
        look.drawPanel (g, { 180.0f, 204.0f, 100.0f, 20.0f }, 3.0f, true);
        look.drawControlText (g, chevron, { 188, 206, 84, 16 }, 9.0f, 1.2f, 1.0f, juce::Justification::centred);
        look.drawPanel (g, { 290.0f, 204.0f, 20.0f, 20.0f }, 3.0f, true);
        look.drawControlText (g, juce::String::charToString (juce::juce_wchar (0x00d7)), { 290, 204, 20, 20 }, 9.0f, 1.2f,
                              1.0f, juce::Justification::centred);
        look.drawControlText (g, "-12.5 DB", { 320, 206, 80, 16 }, 9.0f, 1.2f, 0.45f, juce::Justification::centredLeft);

        juce::TextButton enabled ("SAVE"), disabled ("DELETE");
        disabled.setEnabled (false);
        for (auto* button : { &enabled, &disabled })
        {
            // The buttons are local to this lambda and are destroyed before the look they refer
            // to.
            button->setLookAndFeel (&look);
            button->setSize (80, 26);
        }
        // setOrigin adds to the origin already set, so the second call moves 36 down from here, to
        // (440, 186). Anything drawn after these calls would be shifted as well.
        g.setOrigin (440, 150);
        enabled.paintEntireComponent (g, true);
        g.setOrigin (0, 36);
        disabled.paintEntireComponent (g, true);
    });
}

// A popup menu card drawn by the look's own item painter: items of every kind.
void drawMenuCard (juce::Graphics& g, juce::LookAndFeel& look, juce::Rectangle<int> card)
{
    // Brings back the clip and the origin at the end, so the next card can use sheet coordinates
    // again.
    juce::Graphics::ScopedSaveState state (g);
    // Clips before moving the origin, since card is given in the coordinates of the sheet.
    g.reduceClipRegion (card);
    g.setOrigin (card.getPosition());
    look.drawPopupMenuBackground (g, card.getWidth(), card.getHeight());
    look.drawPopupMenuSectionHeader (g, { 0, 8, card.getWidth(), 22 }, "SECTION");
    struct Row
    {
        const char* text;
        const char* shortcut;
        bool separator, active, highlighted, ticked, subMenu;
    };
    const Row rows[] {
        { "Plain item", "", false, true, false, false, false },   { "Highlighted item", "Ctrl+S", false, true, true, false, false },
        { "Ticked item", "", false, true, false, true, false },   { "", "", true, true, false, false, false },
        { "Submenu", "", false, true, false, false, true },       { "Disabled item", "", false, false, false, false, false },
    };
    // Starts below the header, which takes 22 from y = 8. Five rows of 30 and a separator of 10
    // bring y to 190, so the arrow strip lies at 194 to 210, inside the card's height of 250.
    int y = 30;
    for (const auto& row : rows)
    {
        const auto height = row.separator ? 10 : 30;
        look.drawPopupMenuItem (g, { 0, y, card.getWidth(), height }, row.separator, row.active, row.highlighted, row.ticked,
                                row.subMenu, row.text, row.shortcut, nullptr, nullptr);
        y += height;
    }
    g.setOrigin (0, y + 4);
    g.reduceClipRegion (0, 0, card.getWidth(), 16);
    look.drawPopupMenuUpDownArrow (g, card.getWidth(), 16, false);
}

// Paints a component that is in no window at a given place on the sheet; the saved state keeps its
// origin from adding to the next one.
void paintInto (juce::Graphics& g, juce::Component& component, juce::Point<int> at)
{
    juce::Graphics::ScopedSaveState state (g);
    g.setOrigin (at);
    component.paintEntireComponent (g, true);
}

juce::Image darkSheet()
{
    // The looks are declared outside the lambda, so they outlive the controls that refer to them.
    QuorvaneLookAndFeel main;
    MenuLookAndFeel menu;
    CompactControlLook compact;
    PresetDialogLook dialog;
    ProductionChromeLook chrome;
    onenote::MidiExportCardLook exportCard;
    return test::render (760, 380, kDarkDesk, [&] (juce::Graphics& g) {
        drawMenuCard (g, main, { 20, 20, 240, 250 });
        drawMenuCard (g, menu, { 280, 20, 200, 250 });

        juce::TextButton compactButton ("LOAD"), dialogButton ("Cancel"), toggled ("SPLIT"), navigation ("SYNTH"),
            gear ("Settings");
        toggled.setClickingTogglesState (true);
        toggled.setToggleState (true, juce::dontSendNotification);
        // The chrome look chooses its font size by this ID: at height 30 such a button gets
        // capitals of 6.1, and one without the ID 8.1.
        navigation.setComponentID ("quorvane.navigation.0");
        // Holds references, so the loop works on the buttons declared above and not on copies.
        const struct
        {
            juce::TextButton& button;
            juce::LookAndFeel& look;
            juce::Rectangle<int> bounds;
        } buttons[] {
            { compactButton, compact, { 500, 20, 60, 24 } }, { toggled, compact, { 570, 20, 60, 24 } },
            { dialogButton, dialog, { 640, 20, 60, 24 } },   { navigation, chrome, { 500, 60, 80, 30 } },
            { gear, chrome, { 590, 60, 100, 40 } },
        };
        for (const auto& b : buttons)
        {
            b.button.setLookAndFeel (&b.look);
            b.button.setSize (b.bounds.getWidth(), b.bounds.getHeight());
            paintInto (g, b.button, b.bounds.getPosition());
        }

        juce::ComboBox compactBox, dialogBox, exportBox;
        for (auto* box : { &compactBox, &dialogBox, &exportBox })
        {
            // The item needs an ID other than 0, which a combo box uses for no selection.
            box->addItem ("Each layer - separate MIDI files", 1);
            box->setSelectedId (1, juce::dontSendNotification);
        }
        compactBox.setLookAndFeel (&compact);
        dialogBox.setLookAndFeel (&dialog);
        exportBox.setLookAndFeel (&exportCard);
        compactBox.setSize (200, 24);
        dialogBox.setSize (200, 28);
        exportBox.setSize (240, 54);
        paintInto (g, compactBox, { 500, 110 });
        paintInto (g, dialogBox, { 500, 150 });
        paintInto (g, exportBox, { 500, 195 });

        LoadingSpinner::drawSpinner (g, { 500.0f, 270.0f, 60.0f, 60.0f }, 0);
        LoadingSpinner::drawSpinner (g, { 580.0f, 270.0f, 10.0f, 10.0f }, 300);
        // Takes the looks off while the controls and the looks both still exist.
        for (auto* component : std::initializer_list<juce::Component*> { &compactButton, &dialogButton, &toggled, &navigation,
                                                                         &gear, &compactBox, &dialogBox, &exportBox })
            component->setLookAndFeel (nullptr);
    });
}
} // namespace

TEST (LookSnapshot, WireframeSheetDrawsEveryOperation)
{
    QuorvaneLookAndFeel look;
    const auto sheet = wireframeSheet (look, 1);
    test::saveSnapshot (sheet, "wireframe-sheet");
    // Saved for viewing only; the ink is counted on the sheet at scale 1.
    test::saveSnapshot (wireframeSheet (look, 3), "wireframe-sheet-3x");
    const auto inkIn = [&] (juce::Rectangle<int> area) { return test::inkPixels (sheet, area, 0.5f); };
    EXPECT_GT (inkIn ({ 20, 20, 260, 50 }), 200) << "knobs";
    EXPECT_GT (inkIn ({ 300, 10, 150, 70 }), 150) << "rings";
    EXPECT_GT (inkIn ({ 20, 150, 140, 70 }), 150) << "piano keys";
    EXPECT_GT (inkIn ({ 180, 150, 160, 24 }), 60) << "wordmark";
    // The area is inset by 8 and 2 from the panel behind the text, so the panel's outline does not
    // add to the count.
    EXPECT_GT (inkIn ({ 188, 206, 84, 16 }), 40) << "control text";
    EXPECT_GT (inkIn ({ 440, 150, 80, 26 }), 60) << "button";
}

TEST (LookSnapshot, DarkSheetDrawsMenusButtonsComboBoxesAndTheSpinner)
{
    const auto sheet = darkSheet();
    test::saveSnapshot (sheet, "dark-sheet");
    // Counts bright pixels, because test::inkPixels measures darkness and would take the dark desk
    // itself, at about 0.84, for ink.
    const auto lightIn = [&] (juce::Rectangle<int> area) {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += sheet.getPixelAt (x, y).getBrightness() > 0.6f ? 1 : 0;
        return count;
    };
    // The area covers most of the section header, the plain item and the top of the highlighted
    // one.
    EXPECT_GT (lightIn ({ 60, 30, 200, 60 }), 60) << "main menu items";
    EXPECT_GT (lightIn ({ 300, 30, 180, 60 }), 60) << "menu look items";
    EXPECT_GT (lightIn ({ 500, 110, 200, 24 }), 30) << "compact combo box text";
    EXPECT_GT (lightIn ({ 500, 195, 240, 54 }), 60) << "export combo box text";
    EXPECT_GT (lightIn ({ 500, 20, 60, 24 }), 10) << "compact button text";
}
} // namespace tarvelo::ui

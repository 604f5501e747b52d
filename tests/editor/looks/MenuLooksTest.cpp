/*
 * Fixes the numbers the looks hand back to JUCE: menu item sizes, button fonts, combo box labels,
 * menu parents, tooltip bounds and colours. Several tests run a table of cases through one call,
 * with inputs on both sides of a minimum or limit. Expected fonts come from makeUiFont, makeFont
 * and embeddedTypeface, so a look must use the embedded faces to pass. One test draws a combo box
 * and reads single pixels, and another builds a small component tree to see where a menu opens.
 */
#include "editor/looks/LookTestSupport.h"
#include "editor/looks/CompactControlLook.h"
#include "editor/looks/DarkColours.h"
#include "editor/looks/MenuLayer.h"
#include "editor/looks/MenuLookAndFeel.h"
#include "editor/looks/MidiExportCardLook.h"
#include "editor/looks/PresetDialogLook.h"
#include "editor/looks/ProductionChromeLook.h"
#include "editor/looks/QuorvaneLookAndFeel.h"
#include "editor/text/EmbeddedFonts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvelo::ui
{
namespace
{
const juce::String kLongItem = "Import a content package from a folder on this computer and review it";

// Rounds up the width in each of the two faces and takes the larger, so the expected width fits
// the text in either face.
int widerTextWidth (const juce::String& text)
{
    const auto width = [&] (int face) { return int (std::ceil (makeUiFont (9.0f, face).getStringWidthFloat (text))); };
    return std::max (width (0), width (1));
}

juce::Point<int> idealSize (juce::LookAndFeel& look, const juce::String& text, bool separator, int standardHeight)
{
    int width = 0, height = 0;
    look.getIdealPopupMenuItemSize (text, separator, standardHeight, width, height);
    return { width, height };
}

// An artboard holding its menu layer, a sibling in front of the layer and a control deep inside.
struct Artboard
{
    juce::Component artboard, layer, sibling, panel, control;

    explicit Artboard (bool withLayer)
    {
        artboard.setComponentID (kArtboardId);
        layer.setComponentID (kMenuLayerId);
        // Added first, so the layer starts behind the panel and the sibling, and the test can see
        // it being moved to the front.
        if (withLayer)
            artboard.addChildComponent (layer);
        artboard.addChildComponent (panel);
        artboard.addChildComponent (sibling);
        panel.addChildComponent (control);
    }
};
} // namespace

TEST (MenuLooks, IdealItemSizesOfTheMainAndTheMenuLook)
{
    wireframe::QuorvaneLookAndFeel main;
    MenuLookAndFeel menu;
    // The main look has a minimum of 220 x 32 and adds 90 to the text width; the menu look has a
    // minimum of 100 x 31 and adds 60. A standard height above the minimum wins: 20 gives 32, but
    // 40 stays 40.
    const struct
    {
        const char* name;
        juce::LookAndFeel& look;
        juce::String text;
        bool separator;
        int standardHeight;
        juce::Point<int> size;
    } cases[] {
        { "main, short", main, "Item", false, 20, { 220, 32 } },
        { "main, tall standard", main, "Item", false, 40, { 220, 40 } },
        { "main, long", main, kLongItem, false, 20, { widerTextWidth (kLongItem) + 90, 32 } },
        { "main, separator", main, {}, true, 20, { 220, 10 } },
        { "menu, short", menu, "Hi", false, 20, { 100, 31 } },
        { "menu, long", menu, kLongItem, false, 36, { widerTextWidth (kLongItem) + 60, 36 } },
        { "menu, separator", menu, {}, true, 20, { 100, 8 } },
    };
    // Makes sure the long text passes even the larger minimum, so its rows test the text width and
    // not the minimum.
    EXPECT_GT (widerTextWidth (kLongItem) + 60, 220);
    for (const auto& c : cases)
        EXPECT_EQ (idealSize (c.look, c.text, c.separator, c.standardHeight), c.size) << c.name;
}

TEST (MenuLooks, ButtonFontsOfTheMenuAndChromeLooks)
{
    MenuLookAndFeel menu;
    juce::TextButton button ("OK");
    EXPECT_EQ (menu.getTextButtonFont (button, 20).getTypefacePtr(), embeddedTypeface (FontFamily::secondary, 0));
    button.setToggleState (true, juce::dontSendNotification);
    const auto toggled = menu.getTextButtonFont (button, 20);
    EXPECT_EQ (toggled.getTypefacePtr(), embeddedTypeface (FontFamily::secondary, 1)) << "medium face";
    EXPECT_FLOAT_EQ (toggled.getHeight(), makeUiFont (9.0f, 1).getHeight());

    ProductionChromeLook chrome;
    // Capitals grow with the button's height between limits: gear gets 8.1 at 30, but 10 at 50 and
    // 6 at 12. The navigation rows lie 2 lower, with 6.1 at 30 and ends of 8 and 4.
    const struct
    {
        const char* id;
        int height;
        float capitals;
    } cases[] {
        { "quorvane.navigation.0", 30, 6.1f },
        { "quorvane.navigation.3", 60, 8.0f },
        { "quorvane.navigation.2", 10, 4.0f },
        { "gear", 50, 10.0f },
        { "gear", 30, 8.1f },
        { "gear", 12, 6.0f },
    };
    for (const auto& c : cases)
    {
        juce::TextButton chromeButton;
        chromeButton.setComponentID (c.id);
        const auto font = chrome.getTextButtonFont (chromeButton, c.height);
        EXPECT_EQ (font.getTypefacePtr(), embeddedTypeface (FontFamily::primary, 0)) << c.id;
        EXPECT_NEAR (font.getHeight(), makeFont (c.capitals, 0).getHeight(), 1e-4f) << c.id << " at " << c.height;
    }
}

TEST (MenuLooks, ComboBoxLabelsOfTheCompactDialogAndExportLooks)
{
    CompactControlLook compact;
    PresetDialogLook dialog;
    onenote::MidiExportCardLook exportCard;
    // The compact label is the box width less 32 and the dialog label less 34, but not below 0: 33
    // leaves 1, while 30 gives 0 and not -2. The export look scales by height / 36, so at 72 the
    // left edge is 2 x 13 = 26, the width 300 - 2 x 48 = 204 and the capitals 2 x 9 = 18.
    const struct
    {
        const char* name;
        juce::LookAndFeel& look;
        juce::Rectangle<int> box, label;
        float fontCapitals;
    } cases[] {
        { "compact 30", compact, { 30, 20 }, { 8, 1, 0, 18 }, 9.0f },
        { "compact 33", compact, { 33, 20 }, { 8, 1, 1, 18 }, 9.0f },
        { "compact 100", compact, { 100, 24 }, { 8, 1, 68, 22 }, 9.0f },
        { "dialog 34", dialog, { 34, 24 }, { 8, 1, 0, 22 }, 9.0f },
        { "dialog 100", dialog, { 100, 24 }, { 8, 1, 66, 22 }, 9.0f },
        { "export 72", exportCard, { 300, 72 }, { 26, 0, 204, 72 }, 18.0f },
        { "export 36", exportCard, { 40, 36 }, { 13, 0, 0, 36 }, 9.0f },
    };
    for (const auto& c : cases)
    {
        juce::ComboBox box;
        box.setBounds (c.box);
        juce::Label label;
        c.look.positionComboBoxText (box, label);
        EXPECT_EQ (label.getBounds(), c.label) << c.name;
        EXPECT_EQ (label.getFont().getTypefacePtr(), embeddedTypeface (FontFamily::secondary, 0)) << c.name;
        EXPECT_NEAR (label.getFont().getHeight(), makeUiFont (c.fontCapitals, 0).getHeight(), 1e-4f) << c.name;
    }
}

TEST (MenuLooks, ExportCardComboBoxScalesItsCornerAndArrow)
{
    onenote::MidiExportCardLook look;
    juce::ComboBox box;
    box.setBounds (0, 0, 200, 72);
    juce::Image image (juce::Image::ARGB, 200, 72, true);
    {
        // The inner block ends the Graphics before the image is saved and read.
        juce::Graphics g (image);
        look.drawComboBox (g, 200, 72, false, 0, 0, 0, 0, box);
    }
    test::saveSnapshot (image, "export-card-combo");
    // Inset by e / 2 = 1 with a corner of 6: the corner pixel stays empty, the top edge does not.
    EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (100, 1).getAlpha(), 200);
    // The arrow's tip 40 pixels from the right, at h / 2 + 2e, in the accent.
    const auto tip = image.getPixelAt (160, 39);
    EXPECT_GT (tip.getRed(), 200);
    EXPECT_LT (std::abs (int (tip.getGreen()) - int (dark::accent.getGreen())), 40);
    EXPECT_LT (image.getPixelAt (150, 36).getRed(), 60) << "nothing drawn beside the arrow";
}

TEST (MenuLooks, MenusOpenInTheNearestArtboardsMenuLayer)
{
    wireframe::QuorvaneLookAndFeel look;
    Artboard withLayer (true);
    // The search climbs from the control through the panel to the artboard, which holds the layer
    // as a direct child.
    EXPECT_EQ (look.getParentComponentForMenuOptions (juce::PopupMenu::Options().withTargetComponent (&withLayer.control)),
               &withLayer.layer);
    // Children are ordered from back to front, so the last index is the front one. The call above
    // has to move the layer there, past the panel and the sibling.
    EXPECT_EQ (withLayer.artboard.getChildComponent (withLayer.artboard.getNumChildComponents() - 1), &withLayer.layer)
        << "the layer is brought to the front";

    Artboard withoutLayer (false);
    EXPECT_EQ (look.getParentComponentForMenuOptions (juce::PopupMenu::Options().withTargetComponent (&withoutLayer.control)),
               &withoutLayer.artboard);

    juce::Component outside, parent;
    EXPECT_EQ (look.getParentComponentForMenuOptions (juce::PopupMenu::Options().withTargetComponent (&outside)), nullptr)
        << "the desktop";
    // Outside an artboard, a parent given in the options is kept.
    EXPECT_EQ (look.getParentComponentForMenuOptions (
                   juce::PopupMenu::Options().withTargetComponent (&outside).withParentComponent (&parent)),
               &parent);
    EXPECT_EQ (look.getPopupMenuBorderSize(), 9);
}

TEST (MenuLooks, TooltipsStayInsideTheParentArea)
{
    wireframe::QuorvaneLookAndFeel look;
    const juce::Rectangle<int> area (100, 50, 200, 100);
    // The text repeated six times needs more than the area's 200 pixels, so the width is cut to
    // the area and x is pulled back from 250 to 100.
    const auto wide = look.getTooltipBounds (juce::String::repeatedString ("A tooltip far wider than the area it must stay in. ", 6),
                                             { 250, 60 }, area);
    EXPECT_EQ (wide.getWidth(), area.getWidth());
    EXPECT_EQ (wide.getX(), area.getX());
    EXPECT_TRUE (area.contains (wide)) << wide.toString();

    // The area ends at x = 300 and y = 150, so these positions lie near the right edge, near the
    // bottom edge, in the corner between them, and outside at the top left.
    for (const auto& position : { juce::Point<int> (295, 80), { 150, 148 }, { 299, 149 }, { 90, 40 } })
    {
        const auto tip = look.getTooltipBounds ("Cutoff", position, area);
        EXPECT_TRUE (area.contains (tip)) << position.toString() << " gave " << tip.toString();
        // Asks for a real width as well, so that a collapsed rectangle inside the area does not
        // pass.
        EXPECT_GT (tip.getWidth(), 10);
    }
}

TEST (MenuLooks, TheFamilysColourTables)
{
    MenuLookAndFeel menu;
    CompactControlLook compact;
    PresetDialogLook dialog;
    wireframe::QuorvaneLookAndFeel main;
    // The menu and the compact look differ here: highlighted menu text has the plain text colour
    // in one and the accent in the other.
    EXPECT_EQ (menu.findColour (juce::PopupMenu::highlightedTextColourId), dark::text);
    EXPECT_EQ (compact.findColour (juce::PopupMenu::highlightedTextColourId), dark::accent);
    EXPECT_EQ (compact.findColour (juce::ScrollBar::thumbColourId), juce::Colour (0xff949b9c));
    EXPECT_EQ (dialog.findColour (juce::ComboBox::focusedOutlineColourId), dark::accent);
    EXPECT_EQ (dialog.findColour (juce::TextEditor::highlightColourId), dark::accent.withAlpha (0.35f));
    EXPECT_EQ (dialog.findColour (juce::AlertWindow::backgroundColourId), juce::Colour (0xff121211));
    EXPECT_EQ (main.findColour (juce::PopupMenu::backgroundColourId), juce::Colour (0xff121211).withAlpha (0.99f));
    EXPECT_EQ (main.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xfff2f2f2));
}
} // namespace tarvelo::ui

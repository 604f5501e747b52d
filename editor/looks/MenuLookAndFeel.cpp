/*
 * Supplies the hooks JUCE calls to measure and paint popup menus and button texts. The constructor
 * registers the popup colours and the painters read them back with findColour, so setting other
 * values on the look recolours the menus without a new painter. Separators and ticked items take
 * their colours from the dark palette directly. An item is painted in layers: highlight, icon or
 * tick, submenu arrow, then the texts.
 */
#include "editor/looks/MenuLookAndFeel.h"

#include "editor/looks/ColourSettings.h"
#include "editor/looks/DarkColours.h"
#include "editor/looks/MenuDrawing.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TextPaths.h"

#include <algorithm>

namespace tarvelo::ui
{
namespace
{
constexpr float kButtonTextHeight = 9.0f;
constexpr int kButtonInsetX = 6;
constexpr int kButtonInsetY = 2;

constexpr int kSeparatorInset = 10;
constexpr float kTextLeft = 28.0f;
constexpr float kTextTop = 2.0f;
constexpr float kTextRightMargin = 22.0f;
constexpr float kIconCentre = 15.0f;
constexpr float kMarkStroke = 1.3f;
constexpr float kSubMenuArrowFromRight = 12.0f;
constexpr float kShortcutPadding = 10.0f;


// With these values a text 70 wide gives an item 130 wide and one 30 wide the minimum of 100; a
// standard height of 24 is raised to 31, and 40 stays 40.
constexpr MenuItemSizing kMenuSizing { 100, 8, 31, 60, 100 };

// A tick wins over the item's own colour, which in turn wins over the look's highlighted or plain
// text colour.
juce::Colour itemTextColour (const juce::LookAndFeel& look, bool highlighted, bool ticked, const juce::Colour* given)
{
    if (ticked)
        return dark::accent;
    if (given != nullptr)
        return *given;
    return look.findColour (highlighted ? juce::PopupMenu::highlightedTextColourId : juce::PopupMenu::textColourId);
}
} // namespace

MenuLookAndFeel::MenuLookAndFeel()
{
    setColours (*this, {
        { juce::PopupMenu::backgroundColourId, dark::card },
        { juce::PopupMenu::textColourId, dark::text },
        { juce::PopupMenu::highlightedBackgroundColourId, dark::highlight },
        { juce::PopupMenu::highlightedTextColourId, dark::text },
    });
}

juce::Font MenuLookAndFeel::getTextButtonFont (juce::TextButton& button, int)
{
    return makeUiFont (kButtonTextHeight, button.getToggleState() ? 1 : 0);
}

// Hover and press are ignored; the toggle state changes both font and colour, the enabled state
// only the colour.
void MenuLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setColour (buttonTextColour (button));
    g.fillPath (makeTextPath (button.getButtonText(), getTextButtonFont (button, button.getHeight()),
                              button.getLocalBounds().reduced (kButtonInsetX, kButtonInsetY).toFloat(),
                              juce::Justification::centred));
}

void MenuLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                         bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                         const juce::String& text, const juce::String& shortcutKeyText,
                                         const juce::Drawable* icon, const juce::Colour* textColour)
{
    if (isSeparator)
    {
        g.setColour (dark::line);
        // In an item 120 wide starting at 0, the rule runs from 10 to 110.
        g.fillRect (area.getX() + kSeparatorInset, area.getCentreY(), area.getWidth() - 2 * kSeparatorInset, 1);
        return;
    }
    // An inactive item gets no band while highlighted, though its text still starts from the
    // highlighted colour before it is dimmed.
    if (isActive && isHighlighted)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (area);
    }
    // This one colour serves the tick, the arrow and both texts, so an inactive item is dimmed
    // throughout; the icon is told the state separately.
    g.setColour (dimmedUnlessActive (itemTextColour (*this, isHighlighted, isTicked, textColour), isActive));

    const auto item = area.toFloat();
    const auto x = item.getX();
    const auto cy = item.getCentreY();
    // Icon and tick share the space left of the text, so a ticked item with an icon shows no tick
    // mark and is told apart by its accent colour and medium face.
    if (icon != nullptr)
        drawMenuItemIcon (g, *icon, { x + kIconCentre, cy }, isActive);
    else if (isTicked)
        strokePolyline (g, { { x + 9.0f, cy }, { x + 13.0f, cy + 4.0f }, { x + 21.0f, cy - 5.0f } }, kMarkStroke);
    if (hasSubMenu)
    {
        // With the item's right edge at 200, a is 188 and the arrow spans 185 to 189.
        const auto a = item.getRight() - kSubMenuArrowFromRight;
        strokePolyline (g, { { a - 3.0f, cy - 4.0f }, { a + 1.0f, cy }, { a - 3.0f, cy + 4.0f } }, kMarkStroke);
    }
    // Both subtractions are clamped, as a narrow item would otherwise get a negative width. An
    // item 150 wide leaves 150 - 28 - 22 = 100, and one 40 wide leaves 12, then 0. The right
    // margin of 22 also keeps the texts clear of the submenu arrow, which begins 15 from the edge.
    const juce::Rectangle<float> textArea (x + kTextLeft, item.getY() + kTextTop,
                                           std::max (std::max (item.getWidth() - kTextLeft, 0.0f) - kTextRightMargin, 0.0f),
                                           item.getHeight() - 2.0f * kTextTop);
    drawMenuItemTexts (g, textArea, text, shortcutKeyText, isTicked, kShortcutPadding);
}

void MenuLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                  const juce::String& sectionName)
{
    g.setColour (findColour (juce::PopupMenu::textColourId));
    drawMenuSectionHeader (g, area, sectionName);
}

juce::Font MenuLookAndFeel::getPopupMenuFont()
{
    return menuFont();
}

juce::Font MenuLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return menuFont();
}

void MenuLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                                 int& idealWidth, int& idealHeight)
{
    // menuFont is passed directly, so a subclass that overrides getPopupMenuFont must override
    // this too if its font is to count in the width.
    const auto size = idealMenuItemSize (text, isSeparator, standardMenuItemHeight, kMenuSizing, menuFont());
    idealWidth = size.x;
    idealHeight = size.y;
}

juce::Colour buttonTextColour (const juce::Button& button)
{
    // The lookup goes through the button, so a colour set on the button itself wins over the
    // look's.
    const auto colour = button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                                   : juce::TextButton::textColourOffId);
    return dimmedUnlessActive (colour, button.isEnabled());
}
} // namespace tarvelo::ui

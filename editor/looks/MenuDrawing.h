#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>

// Pieces the popup menus of every look share: the menu font, the ideal item size, the icon and
// the two texts of an item, and the stroked marks (ticks, chevrons, arrows).
namespace tarvelo::ui
{
// Inter Regular at 9: the popup-menu font of every look, and the dark looks' combo-box font.
juce::Font menuFont();

struct MenuItemSizing
{
    int separatorWidth;
    int separatorHeight;
    int minimumHeight;
    int textPadding;
    int minimumWidth;
};

// A separator is the fixed size; any other item max (standard, minimum) high and as wide as its
// text in Inter Medium at 9 or in the look's popup-menu font, whichever is wider, plus the
// padding, but at least the minimum width.
juce::Point<int> idealMenuItemSize (const juce::String& text, bool isSeparator, int standardHeight,
                                    const MenuItemSizing& sizing, const juce::Font& popupMenuFont);

// An open polyline with curved joints and rounded ends, in the current colour.
void strokePolyline (juce::Graphics& g, std::initializer_list<juce::Point<float>> points, float width);

// The icon within an 18 x 18 square centred at `centre`, at opacity 0.45 when inactive.
void drawMenuItemIcon (juce::Graphics& g, const juce::Drawable& icon, juce::Point<float> centre, bool active);

// In the current colour, as glyph paths: a shortcut text in Inter Regular at 8 right-aligned in a
// box as wide as it plus the padding (at most the area) at the right end of the area; then the
// item's text left-aligned in the rest, at 9 in Inter Medium when ticked, else Inter Regular.
void drawMenuItemTexts (juce::Graphics& g, juce::Rectangle<float> textArea, const juce::String& text,
                        const juce::String& shortcut, bool ticked, float shortcutPadding);

// A section header in the current colour: Michroma at 9 as a glyph path, left-aligned in the area
// inset 10 left and right and 3 top and bottom.
void drawMenuSectionHeader (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& sectionName);

// The item's text colour, alpha multiplied by 0.45 when the item is inactive.
juce::Colour dimmedUnlessActive (juce::Colour colour, bool active);
} // namespace tarvelo::ui

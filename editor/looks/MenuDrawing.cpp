/*
 * Measures and paints the parts that menu items are put together from. Apart from the icon, the
 * painters use the colour already set on the graphics context, so the caller must set it, dimmed
 * if need be, before calling them. Item text is measured at the same height it is drawn at.
 */
#include "editor/looks/MenuDrawing.h"

#include "editor/looks/DarkColours.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TextPaths.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::ui
{
namespace
{
constexpr float kMenuTextHeight = 9.0f;
constexpr float kShortcutHeight = 8.0f;
constexpr float kIconSide = 18.0f;
constexpr int kRegularFace = 0;
constexpr int kMediumFace = 1;
constexpr int kHeaderInsetX = 10;
constexpr int kHeaderInsetY = 3;

// Rounds up, so a text measuring 41.2 gets 42 pixels rather than losing part of its last glyph.
int textWidth (const juce::String& text, const juce::Font& font)
{
    return int (std::ceil (font.getStringWidthFloat (text)));
}
} // namespace

juce::Font menuFont()
{
    return makeUiFont (kMenuTextHeight, kRegularFace);
}

juce::Point<int> idealMenuItemSize (const juce::String& text, bool isSeparator, int standardHeight,
                                    const MenuItemSizing& sizing, const juce::Font& popupMenuFont)
{
    if (isSeparator)
        return { sizing.separatorWidth, sizing.separatorHeight };
    // A ticked item is drawn in the medium face, so that face is measured for every item and the
    // width stays the same whether or not the tick is on.
    const auto widest = std::max (textWidth (text, makeUiFont (kMenuTextHeight, kMediumFace)), textWidth (text, popupMenuFont));
    return { std::max (widest + sizing.textPadding, sizing.minimumWidth), std::max (standardHeight, sizing.minimumHeight) };
}

void strokePolyline (juce::Graphics& g, std::initializer_list<juce::Point<float>> points, float width)
{
    juce::Path path;
    auto first = true;
    for (const auto& point : points)
    {
        // The first point has to open a sub-path: lineTo on an empty JUCE path starts it at (0, 0)
        // and would add a stray line from there.
        if (first)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
        first = false;
    }
    g.strokePath (path, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void drawMenuItemIcon (juce::Graphics& g, const juce::Drawable& icon, juce::Point<float> centre, bool active)
{
    const auto square = juce::Rectangle<float> (kIconSide, kIconSide).withCentre (centre);
    // The icon brings its own colours, so the dimming that text gets through its colour is applied
    // here as opacity.
    icon.drawWithin (g, square, juce::RectanglePlacement::centred, active ? 1.0f : dark::kDisabledAlpha);
}

void drawMenuItemTexts (juce::Graphics& g, juce::Rectangle<float> textArea, const juce::String& text,
                        const juce::String& shortcut, bool ticked, float shortcutPadding)
{
    // removeFromRight shrinks textArea itself, so the shortcut must come before the item's text.
    // In an area 150 wide, a shortcut 20 wide with padding 10 takes the right 30 and leaves 120.
    if (shortcut.isNotEmpty())
    {
        const auto font = makeUiFont (kShortcutHeight, kRegularFace);
        const auto boxWidth = std::min (font.getStringWidthFloat (shortcut) + shortcutPadding, textArea.getWidth());
        g.fillPath (makeTextPath (shortcut, font, textArea.removeFromRight (boxWidth), juce::Justification::centredRight));
    }
    g.fillPath (makeTextPath (text, makeUiFont (kMenuTextHeight, ticked ? kMediumFace : kRegularFace), textArea,
                              juce::Justification::centredLeft));
}

void drawMenuSectionHeader (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& sectionName)
{
    g.fillPath (makeTextPath (sectionName, makeFont (kMenuTextHeight, kRegularFace),
                              area.reduced (kHeaderInsetX, kHeaderInsetY).toFloat(), juce::Justification::centredLeft));
}

juce::Colour dimmedUnlessActive (juce::Colour colour, bool active)
{
    // Multiplying keeps a translucent colour in proportion: alpha 0.5 becomes 0.225.
    return active ? colour : colour.withMultipliedAlpha (dark::kDisabledAlpha);
}
} // namespace tarvelo::ui

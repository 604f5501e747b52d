/*
 * Draws the card's tiles and its close button, and turns a mouse drag on the drag tile into a file
 * drag. Sizes are design units times a scale, which CardButton derives from its own height and
 * DragTile takes from the card. A button's text selects its drawing: "X" gives a cross, other
 * texts a tile whose icon strokeIcon picks by the same text. DragTile's flag limits each press to
 * one drag.
 */
#include "editor/onenote/MidiExportCard.h"

#include "editor/looks/DarkColours.h"
#include "editor/looks/MenuDrawing.h"
#include "editor/onenote/MidiExportTexts.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TextPaths.h"

namespace tarvelo::onenote
{
namespace
{
const juce::Colour kTilePressed { 0xff30302e };
const juce::Colour kTileHovered { 0xff2b2b29 };
const juce::Colour kTileFill { 0xff222221 };
constexpr float kTileCorner = 5.0f;
constexpr float kDisabledTextAlpha = 0.55f;
constexpr float kTileTextHeight = 9.0f;
constexpr float kIconGap = 10.0f;
constexpr float kIconSize = 18.0f;
constexpr float kIconStroke = 1.2f;
constexpr float kTileDesignHeight = 44.0f;
constexpr float kCloseDesignHeight = 26.0f;
constexpr float kCloseCorner = 4.0f;
constexpr float kCrossHalf = 4.0f;
constexpr float kCrossStroke = 1.2f;
// Compared with the mouse distance directly, without the card's scale.
constexpr float kDragThreshold = 5.0f;

using Polyline = std::initializer_list<juce::Point<float>>;

// The icons in an 18 x 18 design box.
void strokeIcon (juce::Graphics& g, const juce::String& text, juce::Point<float> origin, float s)
{
    // Maps design points to the target by scale and origin, then strokes them as one line; the
    // line width scales too.
    const auto stroke = [&] (Polyline points, bool closed)
    {
        juce::Path path;
        bool first = true;
        for (const auto p : points)
        {
            const auto q = origin + p * s;
            first ? path.startNewSubPath (q) : path.lineTo (q);
            first = false;
        }
        if (closed)
            path.closeSubPath();
        g.strokePath (path, juce::PathStrokeType (kIconStroke * s, juce::PathStrokeType::curved,
                                                  juce::PathStrokeType::rounded));
    };
    // Only the drag text gets this icon, a frame open at the top right with an arrow leaving it;
    // any other text falls through to the disk below.
    if (text == exportcard::kDragTileText)
    {
        stroke ({ { 7, 3 }, { 2, 3 }, { 2, 16 }, { 15, 16 }, { 15, 11 } }, false);
        stroke ({ { 8, 10 }, { 16, 2 } }, false);
        stroke ({ { 10, 2 }, { 16, 2 }, { 16, 8 } }, false);
        return;
    }
    // The disk: a closed outline with a cut corner, then two open shapes resting on its top and
    // bottom edges.
    stroke ({ { 2, 2 }, { 13, 2 }, { 16, 5 }, { 16, 16 }, { 2, 16 } }, true);
    stroke ({ { 5, 2 }, { 5, 7 }, { 12, 7 }, { 12, 2 } }, false);
    stroke ({ { 5, 16 }, { 5, 10 }, { 13, 10 }, { 13, 16 } }, false);
}
} // namespace

void MidiExportCard::drawCardTile (juce::Graphics& g, juce::Rectangle<float> bounds, const juce::String& text, float s,
                                   bool enabled, bool hovered, bool pressed, bool highlighted)
{
    // Inset by half the outline's width, so the stroke is not clipped at the bounds.
    const auto face = bounds.reduced (0.5f * s);
    // Pressed takes precedence over hovered.
    g.setColour (pressed ? kTilePressed : hovered ? kTileHovered : kTileFill);
    g.fillRoundedRectangle (face, kTileCorner * s);
    g.setColour (highlighted ? ui::dark::accent : ui::dark::line);
    g.drawRoundedRectangle (face, kTileCorner * s, s);

    const auto font = ui::makeUiFont (kTileTextHeight * s, 1);
    const auto textWidth = font.getStringWidthFloat (text);
    // Text, gap and icon are centred as one block. At scale 1, a 60 wide text makes 88; in a tile
    // 200 wide it starts at 56 and the icon ends at 144, leaving 56 on both sides.
    const auto groupWidth = textWidth + (kIconGap + kIconSize) * s;
    const auto left = bounds.getCentreX() - groupWidth / 2.0f;
    g.setColour (enabled ? ui::dark::text : ui::dark::headerText.withMultipliedAlpha (kDisabledTextAlpha));
    g.fillPath (ui::makeTextPath (text, font, { left, bounds.getY(), textWidth, bounds.getHeight() },
                                  juce::Justification::centredLeft));
    const auto iconSide = kIconSize * s;
    strokeIcon (g, text, { left + textWidth + kIconGap * s, bounds.getCentreY() - iconSide / 2.0f }, s);
}

MidiExportCard::CardButton::CardButton (const juce::String& text, const juce::String& tooltip)
    : juce::TextButton (text, tooltip)
{
}

void MidiExportCard::CardButton::paintButton (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    const auto bounds = getLocalBounds().toFloat();
    // The scale follows from the height: a tile 66 high is drawn at 66 / 44 = 1.5. Keyboard focus
    // shows as the accent outline.
    if (getButtonText() != "X")
        return drawCardTile (g, bounds, getButtonText(), bounds.getHeight() / kTileDesignHeight, isEnabled(),
                             isHighlighted, isDown, hasKeyboardFocus (false));

    const auto e = bounds.getHeight() / kCloseDesignHeight;
    // At rest the close button has no background, just the cross.
    if (isHighlighted || isDown)
    {
        g.setColour (ui::dark::highlight);
        g.fillRoundedRectangle (bounds, kCloseCorner * e);
    }
    const auto c = bounds.getCentre();
    const auto half = kCrossHalf * e;
    g.setColour (ui::dark::headerText);
    juce::Path cross;
    // The segments have no thickness of their own; the stroke below gives them their width.
    cross.addLineSegment ({ c.x - half, c.y - half, c.x + half, c.y + half }, 0.0f);
    cross.addLineSegment ({ c.x - half, c.y + half, c.x + half, c.y - half }, 0.0f);
    g.strokePath (cross, juce::PathStrokeType (kCrossStroke * e, juce::PathStrokeType::curved,
                                               juce::PathStrokeType::rounded));
}

MidiExportCard::DragTile::DragTile (MidiExportCard& owner) : card (owner) {}

void MidiExportCard::DragTile::mouseDown (const juce::MouseEvent&)
{
    // Each new press arms the tile again.
    dragging = false;
}

void MidiExportCard::DragTile::mouseDrag (const juce::MouseEvent& e)
{
    // Up to the threshold a movement still counts as part of a click.
    if (dragging || ! isEnabled() || e.getDistanceFromDragStart() <= kDragThreshold)
        return;
    // Set before the call, so further drag events do nothing until the next press.
    dragging = true;
    card.startDrag();
}

void MidiExportCard::DragTile::paint (juce::Graphics& g)
{
    // The flag keeps the hovered look while the pointer is dragged off the tile.
    drawCardTile (g, getLocalBounds().toFloat(), exportcard::kDragTileText, card.scale, isEnabled(),
                  isMouseOver() || dragging, isMouseButtonDown(), false);
}
} // namespace tarvelo::onenote

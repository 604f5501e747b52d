/*
 * Paints the faces of the browser's buttons in one flat style. FlatLook recognises a button by its
 * component id and toggle state, so an id that changes here or where it is assigned changes the
 * button's appearance. The favourite and edit buttons paint themselves: the first shares the plain
 * background directly, the second asks its look and feel for one. Glyph coordinates are in the
 * button's own units.
 */
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TextPaths.h"
#include "pages/presets/PresetBrowser.h"
#include "pages/presets/PresetBrowserDrawing.h"
#include "pages/presets/PresetBrowserIds.h"
#include "pages/presets/PresetBrowserLayout.h"

namespace tarvelo::ui
{
namespace
{
using namespace browser;

constexpr float kCorner = 3.0f;
constexpr float kCrossHalf = 4.0f;
constexpr float kCrossStroke = 1.3f;
constexpr float kShuffleStroke = 1.4f;
constexpr float kPencilStroke = 1.3f;
constexpr float kPencilScale = 0.72f;

// The close button counts at all times, filter and bank buttons only while toggled on. Other
// toggled buttons, such as a column heading, keep the plain face.
bool isAccentButton (const juce::Button& button)
{
    const auto id = button.getComponentID();
    return id == kCloseId
        || (button.getToggleState() && (id.startsWith (kFilterIdPrefix) || id.startsWith (kBankIdPrefix)));
}

// The plain button face: hover fill when over, down or toggled on, else the dark fill.
void drawPlainBackground (juce::Graphics& g, juce::Rectangle<float> bounds, bool lit)
{
    g.setColour (juce::Colour (lit ? kHoverFillColour : kDarkFillColour));
    g.fillRoundedRectangle (bounds, kCorner);
    g.setColour (juce::Colour (kLineColour));
    // Half a unit of inset keeps the one-unit outline inside the button, where a line centred on
    // the edge would be cut in half.
    g.drawRoundedRectangle (bounds.reduced (0.5f), kCorner, 1.0f);
}

void drawAccentBackground (juce::Graphics& g, const juce::Button& button, bool lit)
{
    const bool close = button.getComponentID() == kCloseId;
    const auto shape = button.getLocalBounds().toFloat().reduced (0.5f);
    // Idle, the close button is an outline with no fill, while a chosen filter or bank has a faint
    // one. Hovering or pressing gives both the same 0.35.
    const auto fill = lit ? 0.35f : (close ? 0.0f : 0.18f);
    g.setColour (accentColour().withMultipliedAlpha (fill));
    g.fillRoundedRectangle (shape, kCorner);
    g.setColour (accentColour().withMultipliedAlpha (close ? 1.0f : 0.65f));
    g.drawRoundedRectangle (shape, kCorner, 1.0f);
}

void drawCross (juce::Graphics& g, juce::Point<float> c)
{
    juce::Path cross;
    cross.startNewSubPath (c.x - kCrossHalf, c.y - kCrossHalf);
    cross.lineTo (c.x + kCrossHalf, c.y + kCrossHalf);
    cross.startNewSubPath (c.x + kCrossHalf, c.y - kCrossHalf);
    cross.lineTo (c.x - kCrossHalf, c.y + kCrossHalf);
    g.strokePath (cross, juce::PathStrokeType (kCrossStroke, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

// Needs at least one point, since the first is read without a check. The path is left open, and a
// caller that wants an outline closes it.
juce::Path polyline (std::initializer_list<juce::Point<float>> points)
{
    juce::Path path;
    path.startNewSubPath (*points.begin());
    for (auto p = points.begin() + 1; p != points.end(); ++p)
        path.lineTo (*p);
    return path;
}

// Two crossing lines with an arrowhead each. The points are fixed for the 40 x 36 shuffle button:
// they span 10 to 30 across and 9 to 27 down, which centres them on (20, 18). Another button size
// needs new points.
void drawShuffleGlyph (juce::Graphics& g)
{
    juce::Path glyph;
    glyph.addPath (polyline ({ { 10, 12 }, { 14, 12 }, { 26, 24 }, { 30, 24 } }));
    glyph.addPath (polyline ({ { 10, 24 }, { 14, 24 }, { 26, 12 }, { 30, 12 } }));
    glyph.addPath (polyline ({ { 27, 9 }, { 30, 12 }, { 27, 15 } }));
    glyph.addPath (polyline ({ { 27, 21 }, { 30, 24 }, { 27, 27 } }));
    g.strokePath (glyph, juce::PathStrokeType (kShuffleStroke));
}

juce::Colour labelColour (const juce::Button& button)
{
    // Tested first, so a disabled button is muted even while toggled on.
    if (! button.isEnabled())
        return juce::Colour (kMutedTextColour);
    return button.getToggleState() ? accentColour() : juce::Colour (kTextColour);
}

void drawButtonLabel (juce::Graphics& g, const juce::Button& button)
{
    g.setColour (labelColour (button));
    const auto bounds = button.getLocalBounds().toFloat();
    if (button.getComponentID().startsWith (kColumnIdPrefix))
    {
        // The inset of 10 lines the headings up with the row texts: the AUTHOR heading starts at
        // 394, which is 190 inside the results list, and its text at 200, where paintPresetRow
        // draws the author.
        g.fillPath (makeTextPath (button.getButtonText(), makeFont (9.0f, 0), bounds.reduced (10.0f, 0.0f),
                                  juce::Justification::centredLeft));
        return;
    }
    g.fillPath (makeTextPath (button.getButtonText(), makeUiFont (9.0f, button.getToggleState() ? 1 : 0),
                              bounds.reduced (6.0f, 0.0f), juce::Justification::centred));
}
} // namespace

void PresetBrowser::FlatLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                    bool over, bool down)
{
    // Hover and toggle are kept apart for accent buttons, whose toggled state already shows in the
    // fainter fill. A plain button shows all three states with the same hover fill.
    if (isAccentButton (button))
        drawAccentBackground (g, button, over || down);
    else
        drawPlainBackground (g, button.getLocalBounds().toFloat(), over || down || button.getToggleState());
}

void PresetBrowser::FlatLook::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto id = button.getComponentID();
    const auto bounds = button.getLocalBounds().toFloat();
    // These three ids get a glyph in place of their button text; every other button falls through
    // to its label.
    if (id == kFavoriteHeadingId)
    {
        g.setColour (juce::Colour (kTextColour));
        drawStar (g, juce::Rectangle<float> (kStarSize, kStarSize).withCentre (bounds.getCentre()), false);
    }
    else if (id == kCloseId)
    {
        g.setColour (juce::Colour (kTextColour));
        drawCross (g, bounds.getCentre());
    }
    else if (id == kShuffleId)
    {
        g.setColour (button.isEnabled() ? accentColour() : juce::Colour (kMutedTextColour));
        drawShuffleGlyph (g);
    }
    else
    {
        drawButtonLabel (g, button);
    }
}

void PresetBrowser::StarButton::paintButton (juce::Graphics& g, bool over, bool down)
{
    drawPlainBackground (g, getLocalBounds().toFloat(), over || down);
    // Being disabled overrides the favourite colour, but the star stays filled, so the state can
    // still be read.
    g.setColour (! isEnabled() ? juce::Colour (kMutedTextColour) : favorite ? accentColour() : juce::Colour (kTextColour));
    // In a 34-high button the 18-unit star sits at y = 8. The label's box starts at 40, clear of
    // the star, and ends 10 short of the right edge.
    drawStar (g, { 11.0f, float (getHeight() - 18) * 0.5f, 18.0f, 18.0f }, favorite);
    g.setColour (juce::Colour (isEnabled() ? kTextColour : kMutedTextColour));
    g.fillPath (makeTextPath ("FAVORITE", makeUiFont (9.0f, 0), { 40.0f, 0.0f, float (getWidth() - 50), float (getHeight()) },
                              juce::Justification::centred));
}

void PresetBrowser::PencilButton::paintButton (juce::Graphics& g, bool over, bool down)
{
    getLookAndFeel().drawButtonBackground (g, *this, findColour (juce::TextButton::buttonColourId), over, down);
    g.setColour (juce::Colour (isEnabled() ? kTextColour : kMutedTextColour));
    juce::Path pencil;
    pencil.addPath (polyline ({ { 9, 19 }, { 10, 14 }, { 19, 5 }, { 23, 9 }, { 14, 18 } }));
    // Closes the body before the second line is added, because closing applies to the latest
    // sub-path.
    pencil.closeSubPath();
    pencil.addPath (polyline ({ { 17, 7 }, { 21, 11 } }));
    juce::Graphics::ScopedSaveState saved (g);
    // Scales about (16, 12), the middle of the points above, so the pencil shrinks in place. The
    // stroke shrinks with it, from 1.3 to about 0.94, and the saved state undoes the transform
    // afterwards.
    g.addTransform (juce::AffineTransform::scale (kPencilScale, kPencilScale, 16.0f, 12.0f));
    g.strokePath (pencil, juce::PathStrokeType (kPencilStroke));
}
} // namespace tarvelo::ui

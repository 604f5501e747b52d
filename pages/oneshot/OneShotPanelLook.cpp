/*
 * Draws the panel's buttons, sliders and call-out background in place of JUCE's defaults. A button
 * is painted in two passes, a background that shows its state and then a symbol or text chosen by
 * component id. A slider gets one SliderInk, which fades track and thumb alike when it is
 * disabled. The accent colour is read from uiPalette() at each draw rather than stored.
 */
#include "pages/oneshot/OneShotPanelLook.h"

#include "editor/looks/ColourSettings.h"
#include "editor/looks/DarkColours.h"
#include "editor/looks/UiPalette.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TextPaths.h"
#include "pages/oneshot/HairlineBox.h"

#include <algorithm>

namespace tarvelo::ui
{
namespace
{
const juce::Colour kTrackFill (0xff0e100f);
const juce::Colour kThumbFill (0xff858b88);
const juce::Colour kThumbOutline (0xffb4bbb7);
const juce::Colour kThumbHighlight (0xffc8ceca);

constexpr float kButtonCorner = 3.0f;
constexpr float kLitFillAlpha = 0.23f;
constexpr float kDisabledTextAlpha = 0.5f;
constexpr float kDisabledSliderAlpha = 0.3f;
constexpr float kTextHeight = 9.0f;
constexpr int kTextInsetX = 7;
constexpr int kTextInsetY = 2;
constexpr float kCrossStroke = 1.3f;
constexpr float kArcStroke = 1.5f;

// Uses the colour the caller has set. The two strokes are separate subpaths, each running corner
// to corner of an 8-unit square.
void drawCross (juce::Graphics& g, juce::Point<float> c)
{
    juce::Path cross;
    cross.startNewSubPath (c.x - 4.0f, c.y - 4.0f);
    cross.lineTo (c.x + 4.0f, c.y + 4.0f);
    cross.startNewSubPath (c.x + 4.0f, c.y - 4.0f);
    cross.lineTo (c.x - 4.0f, c.y + 4.0f);
    g.strokePath (cross, juce::PathStrokeType (kCrossStroke, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void drawLoudspeaker (juce::Graphics& g, juce::Point<float> c)
{
    juce::Path body;
    body.startNewSubPath (c.x - 8.0f, c.y - 3.0f);
    body.lineTo (c.x - 4.0f, c.y - 3.0f);
    body.lineTo (c.x + 1.0f, c.y - 7.0f);
    body.lineTo (c.x + 1.0f, c.y + 7.0f);
    body.lineTo (c.x - 4.0f, c.y + 3.0f);
    body.lineTo (c.x - 8.0f, c.y + 3.0f);
    body.closeSubPath();
    g.fillPath (body);
    juce::Path arc;
    arc.startNewSubPath (c.x + 4.0f, c.y - 4.0f);
    // The curve reaches only halfway to its control point: it starts at c.x + 4, aims at c.x + 8
    // and peaks at c.x + 6.
    arc.quadraticTo (c.x + 8.0f, c.y, c.x + 4.0f, c.y + 4.0f);
    g.strokePath (arc, juce::PathStrokeType (kArcStroke));
}

void drawTextAsGlyphs (juce::Graphics& g, juce::TextButton& button)
{
    const auto area = button.getLocalBounds().toFloat();
    // The insets are taken from both sides, so a 100 x 30 button leaves 86 x 26; the floors of 0
    // keep a tiny button from giving a negative size.
    const juce::Rectangle<float> textArea (area.getX() + kTextInsetX, area.getY() + kTextInsetY,
                                           std::max (area.getWidth() - 2.0f * kTextInsetX, 0.0f),
                                           std::max (area.getHeight() - 2.0f * kTextInsetY, 0.0f));
    const auto font = makeUiFont (kTextHeight, button.getToggleState() ? 1 : 0);
    g.fillPath (makeTextPath (button.getButtonText(), font, textArea, juce::Justification::centred));
}
// A slider's colours at its opacity: 1 when enabled, else 0.3.
struct SliderInk
{
    float alpha;
    juce::Colour accentColour;

    // Multiplies the colour's own alpha rather than replacing it, so a half-transparent colour at
    // 0.3 ends at 0.15.
    juce::Colour operator() (juce::Colour c) const { return c.withMultipliedAlpha (alpha); }
    juce::Colour accent() const { return (*this) (accentColour); }
};

// The track, and the value bar from its left end to the thumb.
void drawTrack (juce::Graphics& g, juce::Rectangle<float> track, float pos, const SliderInk& ink)
{
    g.setColour (ink (kTrackFill));
    g.fillRoundedRectangle (track, 2.0f);
    g.setColour (ink (dark::line));
    g.drawRoundedRectangle (track, 2.0f, 1.0f);
    g.setColour (ink.accent());
    // A 2-unit bar centred in the 4-unit track. pos is a position in pixels, not the slider's
    // value; one left of the track gives an empty bar.
    g.fillRoundedRectangle (track.getX(), track.getCentreY() - 1.0f, std::max (pos - track.getX(), 0.0f), 2.0f, 1.0f);
}

// The square thumb with its highlight and centre tick; its outline takes the accent under the mouse.
void drawThumb (juce::Graphics& g, juce::Point<float> centre, bool hot, const SliderInk& ink)
{
    const auto thumb = juce::Rectangle<float> (10.0f, 10.0f).withCentre (centre);
    g.setColour (ink (kThumbFill));
    g.fillRoundedRectangle (thumb, 1.0f);
    g.setColour (hot ? ink.accent() : ink (kThumbOutline));
    g.drawRoundedRectangle (thumb, 1.0f, 0.8f);
    g.setColour (ink (kThumbHighlight));
    g.drawLine (centre.x - 3.0f, centre.y - 3.0f, centre.x + 3.0f, centre.y - 3.0f, 0.7f);
    g.setColour (ink.accent());
    g.fillRoundedRectangle (centre.x - 1.0f, centre.y - 3.0f, 2.0f, 6.0f, 0.3f);
}
} // namespace

OneShotPanelLook::OneShotPanelLook()
{
    // The list box and its scroll bar look these ids up through the look and feel and would
    // otherwise take its default colours.
    setColours (*this, {
        { juce::ListBox::backgroundColourId, dark::card },
        { juce::ListBox::outlineColourId, dark::line },
        { juce::ScrollBar::thumbColourId, dark::headerText },
    });
}

void OneShotPanelLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool highlighted, bool down)
{
    const auto accent = uiPalette().menuAccent;
    const auto on = button.getToggleState();
    const auto r = hairlineBox (button.getLocalBounds());
    // Pressed or toggled beats hover, so the active mode button keeps its tint under the mouse. A
    // press on a button that is not toggled tints the fill but leaves the outline plain.
    g.setColour (down || on ? accent.withAlpha (kLitFillAlpha) : highlighted ? dark::highlight : dark::card);
    g.fillRoundedRectangle (r, kButtonCorner);
    g.setColour (on ? accent : dark::line);
    g.drawRoundedRectangle (r, kButtonCorner, 1.0f);
}

void OneShotPanelLook::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setColour (button.isEnabled() ? dark::text : dark::headerText.withAlpha (kDisabledTextAlpha));
    const auto centre = button.getLocalBounds().toFloat().getCentre();
    const auto id = button.getComponentID();
    // The ids are those OneShotPanel::setUpButtons assigns. These two buttons have a text but
    // paint a symbol instead; an empty id falls through to the text.
    if (id == kOneShotCloseId)
        drawCross (g, centre);
    else if (id == kOneShotAuditionId)
        drawLoudspeaker (g, centre);
    else
        drawTextAsGlyphs (g, button);
}

void OneShotPanelLook::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float,
                                         float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const SliderInk ink { slider.isEnabled() ? 1.0f : kDisabledSliderAlpha, uiPalette().menuAccent };
    // Halved as a float to keep half pixels: y 0 and height 27 give 13.5, and a track from 11.5 to
    // 15.5.
    const auto cy = float (y) + float (height) / 2.0f;
    drawTrack (g, { float (x), cy - 2.0f, float (width), 4.0f }, sliderPos, ink);
    drawThumb (g, { sliderPos, cy }, slider.isMouseOverOrDragging(), ink);
}

// JUCE offers the image for caching a shadow. It is left unused: the box is a flat fill with a
// 1-unit outline, painted afresh each time.
void OneShotPanelLook::drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics& g, const juce::Path& path,
                                                 juce::Image&)
{
    g.setColour (dark::card);
    g.fillPath (path);
    g.setColour (dark::line);
    g.strokePath (path, juce::PathStrokeType (1.0f));
}
} // namespace tarvelo::ui

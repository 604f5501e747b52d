/*
 * Sets the colour ids that combo boxes and text buttons look up, and paints the two dark control
 * faces. The combo-box painter takes its fill and outline from the caller, while the button's
 * colours and the arrow's come straight from the dark palette. Each painter lays the fill down
 * first and strokes the outline over its edge.
 */
#include "editor/looks/DarkControls.h"

#include "editor/looks/ColourSettings.h"
#include "editor/looks/DarkColours.h"
#include "editor/looks/MenuDrawing.h"

namespace tarvelo::ui
{
namespace
{
constexpr float kCorner = 3.0f;
constexpr float kLine = 1.0f;
constexpr float kArrowStroke = 1.2f;
} // namespace

void setDarkControlColours (juce::LookAndFeel& look)
{
    setColours (look, {
        { juce::ComboBox::backgroundColourId, dark::card },
        { juce::ComboBox::textColourId, dark::text },
        { juce::ComboBox::outlineColourId, dark::line },
        { juce::TextButton::textColourOffId, dark::text },
        { juce::TextButton::textColourOnId, dark::text },
    });
}

void drawDarkButtonFace (juce::Graphics& g, juce::Rectangle<float> bounds, bool lit)
{
    g.setColour (lit ? dark::highlight : dark::card);
    g.fillRoundedRectangle (bounds, kCorner);
    g.setColour (dark::line);
    // A stroke is centred on its path, so the half-line inset keeps the whole outline inside the
    // bounds.
    g.drawRoundedRectangle (bounds.reduced (kLine / 2.0f), kCorner, kLine);
}

void drawDarkComboBox (juce::Graphics& g, int width, int height, juce::Colour fill, juce::Colour outline, float arrowX)
{
    // A box of 100 by 20 gives edges at 0.5 and 99.5, so the 1-pixel stroke covers whole pixels.
    const juce::Rectangle<float> box (0.5f, 0.5f, float (width) - 1.0f, float (height) - 1.0f);
    g.setColour (fill);
    g.fillRoundedRectangle (box, kCorner);
    g.setColour (outline);
    g.drawRoundedRectangle (box, kCorner, kLine);
    const auto cy = float (height) / 2.0f;
    g.setColour (dark::text);
    // At height 20, cy is 10 and the arrow dips from 8 to 11.
    strokePolyline (g, { { arrowX - 3.0f, cy - 2.0f }, { arrowX, cy + 1.0f }, { arrowX + 3.0f, cy - 2.0f } }, kArrowStroke);
}
} // namespace tarvelo::ui

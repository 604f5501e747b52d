/*
 * Computes the dice's rotation and paints the performance wheel in layers. paintPerformanceWheel
 * makes the value finite and within 0..1, rejects an empty wheel and sets a rounded clip before it
 * calls the helpers, which rely on all three. The order matters: body, ribs, then shades that
 * darken the edges over both, and last the position mark, which stays unshaded.
 */
#include "pages/r73/PageWidgetPainting.h"

#include <cmath>

namespace tarvelo::ui::r73
{
namespace
{
constexpr float kTwoPi = 6.2831855f;
constexpr float kWheelTurn = 2.4f;        // radians over the value range
constexpr float kRibSpacing = 0.28559935f; // radians between ribs
constexpr int kFirstRib = -6;
constexpr int kLastRib = 15;

void paintWheelBody (juce::Graphics& g, juce::Rectangle<float> wheel)
{
    juce::ColourGradient body (juce::Colour (0xff080909), wheel.getX(), 0.0f, juce::Colour (0xff060707), wheel.getRight(), 0.0f,
                               false);
    body.addColour (0.24, juce::Colour (0xff252727));
    body.addColour (0.52, juce::Colour (0xff343636));
    body.addColour (0.78, juce::Colour (0xff191b1b));
    g.setGradientFill (body);
    g.fillRect (wheel);
}

// Treats the ribs as lines on a turning cylinder: the sine of the angle places a rib and the
// cosine thins and fades it towards the edges. A higher value lowers each angle, so the ribs
// travel upwards.
void paintRibs (juce::Graphics& g, juce::Rectangle<float> wheel, float value, bool enabled)
{
    const auto centreY = wheel.getCentreY();
    const auto radius = wheel.getHeight() * 0.5f;
    const auto alpha = enabled ? 1.0f : 0.55f;
    for (int i = kFirstRib; i <= kLastRib; ++i)
    {
        const auto angle = (float) i * kRibSpacing - value * kWheelTurn;
        // Ribs past a quarter turn are on the hidden back. At value 0 ribs -5 to 5 show and at
        // value 1 ribs 3 to 13, so the loop's range covers every position.
        if (std::abs (angle) >= juce::MathConstants<float>::halfPi)
            continue;
        const auto c = std::cos (angle);
        const auto thickness = std::max (c * 2.7f, 0.45f);
        const auto top = std::sin (angle) * radius + centreY - thickness * 0.55f;
        g.setColour (juce::Colour (0xff070808));
        g.fillRect (wheel.getX(), top, wheel.getWidth(), thickness);
        g.setColour (juce::Colour (0xffb7b9b7).withAlpha (alpha * (i % 3 == 0 ? 0.31f : 0.25f) * c));
        g.fillRect (wheel.getX() + 1.0f, top, wheel.getWidth() - 2.0f, std::max (c, 0.5f));
    }
}

void paintShades (juce::Graphics& g, juce::Rectangle<float> wheel)
{
    const auto black = juce::Colours::black;
    juce::ColourGradient vertical (black.withAlpha (0.75f), 0.0f, wheel.getY(), black.withAlpha (0.75f), 0.0f,
                                   wheel.getBottom(), false);
    vertical.addColour (0.28, juce::Colours::transparentBlack);
    vertical.addColour (0.7, juce::Colours::transparentBlack);
    g.setGradientFill (vertical);
    g.fillRect (wheel);

    juce::ColourGradient horizontal (black.withAlpha (0.62f), wheel.getX(), 0.0f, black.withAlpha (0.72f), wheel.getRight(),
                                     0.0f, false);
    horizontal.addColour (0.16, juce::Colours::transparentBlack);
    horizontal.addColour (0.82, juce::Colours::transparentBlack);
    g.setGradientFill (horizontal);
    g.fillRect (wheel);
}
} // namespace

float diceRollAngle (float phase) noexcept
{
    // Both ends return 0, since a finished full turn looks the same as none.
    if (! std::isfinite (phase) || phase <= 0.0f || phase >= 1.0f)
        return 0.0f;
    // The cubic falls off fast at first: phase 0.5 leaves 0.5 cubed = 0.125, so the die has
    // already made 0.875 of its turn.
    const auto rest = 1.0f - phase;
    return (1.0f - rest * rest * rest) * kTwoPi;
}

void paintPerformanceWheel (juce::Graphics& g, juce::Rectangle<float> area, float value, bool enabled)
{
    const auto v = std::isfinite (value) ? juce::jlimit (0.0f, 1.0f, value) : 0.5f;
    const juce::Rectangle<float> wheel (area.getX() + 4.0f, area.getY() + 8.0f, area.getWidth() - 8.0f,
                                        area.getHeight() - 16.0f);
    if (wheel.getWidth() <= 0.0f || wheel.getHeight() <= 0.0f)
        return;

    juce::Graphics::ScopedSaveState saved (g);
    juce::Path clip;
    clip.addRoundedRectangle (wheel, 3.0f);
    g.reduceClipRegion (clip);

    paintWheelBody (g, wheel);
    paintRibs (g, wheel, v, enabled);
    paintShades (g, wheel);

    // The mark is centred on its position, with value 1 at the top. For a wheel at y = 8 and 104
    // high, 0.5 gives 8 + 2 + 50 - 0.75 = 59.25, so the 1.5 high bar straddles the middle at 60.
    g.setColour (juce::Colour (0xffe6e1d3).withAlpha (enabled ? 0.85f : 0.4f));
    g.fillRect (wheel.getX() + 2.0f, wheel.getY() + 2.0f + (wheel.getHeight() - 4.0f) * (1.0f - v) - 0.75f,
                wheel.getWidth() - 4.0f, 1.5f);
}
} // namespace tarvelo::ui::r73

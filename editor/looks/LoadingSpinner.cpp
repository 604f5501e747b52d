/*
 * Draws an arc whose angle is worked out from the clock at paint time, so the timer only asks for
 * repaints and a late tick costs smoothness, not speed. Showing the component again after hiding
 * it does not restart the timer.
 */
#include "editor/looks/LoadingSpinner.h"

#include "editor/looks/DarkColours.h"

#include <algorithm>

namespace tarvelo::ui
{
namespace
{
constexpr float kTwoPi = juce::MathConstants<float>::twoPi;
constexpr float kRadiusShare = 0.36f;
constexpr float kLineShare = 0.055f;
constexpr float kThinnestLine = 1.0f;
constexpr float kArcSpan = 1.4f * juce::MathConstants<float>::pi;

void strokeArc (juce::Graphics& g, juce::Point<float> centre, float radius, float from, float to, float line)
{
    juce::Path arc;
    arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, from, to, true);
    g.strokePath (arc, juce::PathStrokeType (line, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace

LoadingSpinner::LoadingSpinner()
{
    setVisible (false);
    setInterceptsMouseClicks (false, false);
}

void LoadingSpinner::drawSpinner (juce::Graphics& g, juce::Rectangle<float> area, juce::uint32 clockMs)
{
    const auto side = std::min (area.getWidth(), area.getHeight());
    const auto radius = kRadiusShare * side;
    const auto line = std::max (kLineShare * side, kThinnestLine);
    const auto centre = area.getCentre();
    // The modulo is taken on integers, before the conversion, because a large millisecond count
    // would lose precision as a float. At 300 ms the arc starts a quarter turn clockwise from the
    // top.
    const auto start = kTwoPi * float (clockMs % kTurnMs) / float (kTurnMs);

    g.setColour (dark::line);
    strokeArc (g, centre, radius, 0.0f, kTwoPi, line);
    g.setColour (dark::accent);
    strokeArc (g, centre, radius, start, start + kArcSpan, line);
}

void LoadingSpinner::paint (juce::Graphics& g)
{
    drawSpinner (g, getLocalBounds().toFloat(), juce::Time::getMillisecondCounter());
}

void LoadingSpinner::visibilityChanged()
{
    if (! isVisible())
        stopTimer();
}

void LoadingSpinner::timerCallback()
{
    repaint();
}
} // namespace tarvelo::ui

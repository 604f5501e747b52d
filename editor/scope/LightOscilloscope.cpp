/*
 * Paints a flat panel with a centre line and, given at least two samples, the left trace and then
 * the right over it. Both traces start at the trigger found in the left channel, which steadies
 * the picture from frame to frame and keeps the channels aligned in time.
 */
#include "editor/scope/LightOscilloscope.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::ui044
{
namespace
{
constexpr float kInset = 8.0f;
constexpr float kReach = 0.88f;
constexpr juce::uint32 kPanel = 0xfff5f5f5, kOutline = 0xffb6b6b6, kCentreLine = 0xffbcbcbc;
constexpr juce::uint32 kLeftTrace = 0xff4b4b4b, kRightTrace = 0xff828282;

std::size_t validCount (const dsp::ScopeFrame& snapshot)
{
    return std::size_t (std::min (snapshot.count, dsp::ScopeFrame::kCapacity));
}

struct Trace
{
    juce::Rectangle<float> bounds;
    float centre, scale;
    std::size_t trigger, count;
};

void drawChannel (juce::Graphics& g, const Trace& trace, const std::array<float, dsp::ScopeFrame::kCapacity>& samples,
                  juce::Colour colour)
{
    // Never zero: the trigger lies below half the valid count, and callers pass at least two
    // samples.
    const std::size_t span = trace.count - trace.trigger;
    const auto columns = std::size_t (std::max (std::lround (trace.bounds.getWidth() - 2.0f * kInset), 1L));
    const auto y = [&trace] (float value) { return trace.centre - value * trace.scale; };
    g.setColour (colour);
    juce::Path path;
    path.preallocateSpace (int (columns) * 3);
    for (std::size_t k = 0; k < columns; ++k)
    {
        const std::size_t first = trace.trigger + k * span / columns;
        // Column k takes samples from first up to end. With 1000 samples over 400 columns from
        // trigger 0, column 1 covers samples 2 to 4. With fewer samples than columns the range
        // would be empty, so first + 1 forces one sample, which neighbouring columns then repeat.
        const std::size_t end = std::min (std::max (trace.trigger + span * (k + 1) / columns, first + 1), trace.count);
        const float value = samples[first];
        float low = value, high = value;
        for (std::size_t i = first + 1; i < end; ++i)
        {
            low = std::min (low, samples[i]);
            high = std::max (high, samples[i]);
        }
        const float x = trace.bounds.getX() + kInset + float (k);
        if (k == 0)
            path.startNewSubPath (x, y (value));
        else
            path.lineTo (x, y (value));
        // A 1 px bar, as a line of width 1 between the two heights would be.
        if (low != high)
            g.fillRect (x - 0.5f, y (high), 1.0f, y (low) - y (high));
    }
    g.strokePath (path, juce::PathStrokeType (1.0f));
}
} // namespace

std::size_t scopeTrigger (const dsp::ScopeFrame& snapshot)
{
    // Searching just the first half leaves at least half of the samples to draw after the trigger.
    const auto half = validCount (snapshot) / 2;
    for (std::size_t i = 1; i < half; ++i)
        if (snapshot.left[i - 1] <= 0.0f && snapshot.left[i] > 0.0f)
            return i;
    return 0;
}

void paintLightOscilloscope (juce::Graphics& g, juce::Rectangle<float> bounds, const dsp::ScopeFrame& snapshot,
                             float displayGain)
{
    g.setColour (juce::Colour (kPanel));
    g.fillRect (bounds);
    g.setColour (juce::Colour (kOutline));
    g.drawRect (bounds, 1.0f);

    const float height = bounds.getHeight() - 2.0f * kInset;
    // Rounded so that the centre line and the traces' zero level share a whole pixel row.
    const float centre = std::round (bounds.getY() + kInset + height / 2.0f);
    g.setColour (juce::Colour (kCentreLine));
    g.drawHorizontalLine (int (centre), bounds.getX() + kInset, bounds.getRight() - kInset);

    const auto count = validCount (snapshot);
    if (count < 2)
        return;
    // At gain 1 a sample of 1 reaches 88% of the way from the centre to the inset edge: a view 116
    // high leaves 100, so 44 pixels.
    const Trace trace { bounds, centre, height / 2.0f * kReach * displayGain, scopeTrigger (snapshot), count };
    drawChannel (g, trace, snapshot.left, juce::Colour (kLeftTrace));
    drawChannel (g, trace, snapshot.right, juce::Colour (kRightTrace));
}
} // namespace tarvelo::ui044

/*
 * Paints one frame of the lissajous or ribbon mode from the analysis, gain and phase held by a
 * VisualizerState. A Frame first derives the line sizes from the target size, then the chosen
 * painter builds juce paths and strokes them through the helpers in ScopeStroke. The painters only
 * read the state and do not clear the target, so what was drawn before shows through until the
 * caller fades or clears it.
 */
#include "editor/scope/VisualizerModePainter.h"

#include "editor/scope/ScopeStroke.h"
#include "editor/scope/VisualizerModes.h"
#include "editor/scope/VisualizerState.h"

#include <cmath>

namespace tarvelo::ui044
{
namespace
{
constexpr int kLissajousPoints = 1400;
constexpr float kLissajousReach = 0.44f;
constexpr float kAxisOpacity = 0.24f;
constexpr int kRibbonLines = 18, kRibbonPoints = 420;
constexpr float kThinnestCircle = 0.1f;

// Lengths derived from the target size: unit K and the standard line thickness T.
struct Frame
{
    float width, height, unit, line;

    Frame (float w, float h) : width (w), height (h), unit (std::min (w, h) / 400.0f), line (std::max (1.2f * unit, 0.65f)) {}
};

void strokeCircle (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour, float thickness,
                   float opacity)
{
    juce::Path circle;
    const auto r = std::max (radius, kThinnestCircle);
    circle.addEllipse (centre.x - r, centre.y - r, 2.0f * r, 2.0f * r);
    strokePathWith (g, circle, colour, thickness, opacity);
}

void paintLissajous (const VisualizerState& state, juce::Graphics& g, const Frame& f, juce::Colour colour)
{
    const juce::Point<float> centre (f.width / 2.0f, f.height / 2.0f);
    strokePolyline (g, { { centre.x, 0.0f }, { centre.x, f.height } }, colour, f.line, kAxisOpacity, false);
    strokePolyline (g, { { 0.0f, centre.y }, { f.width, centre.y } }, colour, f.line, kAxisOpacity, false);
    strokeCircle (g, centre, kLissajousReach * f.height, colour, f.line, kAxisOpacity);

    const auto& analysis = state.analysis();
    const auto gain = analysis.gain();
    juce::Path curve;
    curve.preallocateSpace (kLissajousPoints * 3);
    for (int i = 0; i < kLissajousPoints; ++i)
    {
        // Left moves the point sideways and right moves it upwards, so equal channels draw a
        // diagonal from bottom left to top right. Where gain times the left sample is 1, the point
        // lies 0.44 of the width from the centre, about 225 px of 512.
        const juce::Point<float> point (centre.x + gain * analysis.left (i) * kLissajousReach * f.width,
                                        centre.y - gain * analysis.right (i) * kLissajousReach * f.height);
        if (i == 0)
            curve.startNewSubPath (point);
        else
            curve.lineTo (point);
    }
    strokePathWith (g, curve, colour, 1.25f * f.unit, 1.0f);
}

void paintRibbon (const VisualizerState& state, juce::Graphics& g, const Frame& f, juce::Colour colour)
{
    const auto& analysis = state.analysis();
    const auto gain = analysis.gain();
    const auto phase = state.phase();
    juce::Path line;
    line.preallocateSpace (kRibbonPoints * 3);
    for (int r = 0; r < kRibbonLines; ++r)
    {
        // One path serves all the lines; without the clear, each stroke would draw the earlier
        // lines again.
        line.clear();
        // 8.5 is the middle of the line numbers 0..17, so the lines lie evenly about the centre,
        // from 0.255 of the height above it to 0.255 below.
        const float base = f.height / 2.0f + (float (r) - 8.5f) * 0.03f * f.height;
        for (int n = 0; n < kRibbonPoints; ++n)
        {
            // Each line runs 0.15 rad ahead of the one before, and a growing phase moves the waves
            // to the left.
            const auto wave = float (std::sin (0.012 * n + 0.15 * r + phase));
            // Every line starts 17 samples further on and takes every third one. The index gets as
            // high as 17 * 17 + 3 * 419 = 1546, and the modulo keeps it below kPoints.
            const auto sample = analysis.left ((17 * r + 3 * n) % AnalysisFrame::kPoints);
            // Dividing by 419 rather than 420 puts the last point exactly on the right edge.
            const juce::Point<float> point (float (n) / float (kRibbonPoints - 1) * f.width,
                                            base + 0.06f * f.height * wave + sample * gain * 0.12f * f.height);
            if (n == 0)
                line.startNewSubPath (point);
            else
                line.lineTo (point);
        }
        // Opacity rises from 0.34 for the top line to about 0.91 for the bottom one.
        strokePathWith (g, line, colour, std::max (f.line, 1.0f), float (r) / 30.0f + 0.34f);
    }
}
} // namespace

void paintVisualizerMode (const VisualizerState& state, juce::Graphics& g, float width, float height, int modeIndex,
                          juce::Colour colour, bool, bool, juce::Colour)
{
    const Frame frame (width, height);
    if (modeIndex == kLissajousMode)
        paintLissajous (state, g, frame, colour);
    else if (modeIndex == kRibbonMode)
        paintRibbon (state, g, frame, colour);
}
} // namespace tarvelo::ui044

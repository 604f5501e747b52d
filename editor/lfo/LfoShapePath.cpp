/*
 * Draws a shape as one open path from its first point to its last, converting each position from
 * shape to plot coordinates. The shape needs at least one point, as the first is read before the
 * count is looked at.
 */
#include "editor/lfo/LfoShapePath.h"

#include "engine/modulation/LfoShapes.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::ui044
{
juce::Point<float> plotPosition (juce::Rectangle<float> plot, float x, float y) noexcept
{
    // Values span two units, hence the half: in a plot 100 high, y = 1 lies 50 above the centre.
    return { plot.getX() + x * plot.getWidth(), plot.getCentreY() - y * plot.getHeight() * 0.5f };
}

juce::Path createShapePath (const dsp::mod::EditableShape& shape, juce::Rectangle<float> plot)
{
    juce::Path path;
    const auto& p = shape.points;
    path.startNewSubPath (plotPosition (plot, p[0].x, p[0].y));
    for (std::uint32_t i = 0; i + 1 < shape.count; ++i)
    {
        if (p[i].kind == 1)
        {
            path.lineTo (plotPosition (plot, p[i + 1].x, p[i].y));
            path.lineTo (plotPosition (plot, p[i + 1].x, p[i + 1].y));
            continue;
        }
        // k starts at 1 because the path already stands on point i.
        for (int k = 1; k <= kCurveSegmentLines; ++k)
        {
            const auto x = p[i].x + (p[i + 1].x - p[i].x) * float (k) / float (kCurveSegmentLines);
            const auto v = dsp::evaluateEditableShape (shape, double (x));
            // A shape value spans -1..1.
            path.lineTo (plotPosition (plot, x, std::isfinite (v) ? std::clamp (v, -1.0f, 1.0f) : 0.0f));
        }
    }
    return path;
}
} // namespace tarvelo::ui044

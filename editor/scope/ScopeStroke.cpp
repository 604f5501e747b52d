/*
 * Draws lines and paths in one shared stroke style and maps unit scope coordinates to pixels.
 * strokePolyline builds a path from its points and hands it to strokePathWith, which sets the
 * colour and then either strokes the path or, when it has no extent, fills a dot. Nothing is kept
 * between calls except the colour left set on the graphics context.
 */
#include "editor/scope/ScopeStroke.h"

#include <cmath>

namespace tarvelo::ui044
{
namespace
{
constexpr float kThinnestStroke = 0.2f;
constexpr float kScopeInset = 8.0f;

float clampedOpacity (float opacity)
{
    return std::isfinite (opacity) ? juce::jlimit (0.0f, 1.0f, opacity) : 0.0f;
}
} // namespace

void strokePathWith (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float thickness, float opacity)
{
    // A NaN would pass through jmax, because it compares false with everything, so non-finite
    // values are replaced first.
    const auto width = std::isfinite (thickness) ? juce::jmax (thickness, kThinnestStroke) : kThinnestStroke;
    g.setColour (colour.withMultipliedAlpha (clampedOpacity (opacity)));
    // A path that collapses to one point still shows its round caps, as a dot.
    if (const auto extent = path.getBounds(); ! path.isEmpty() && extent.getWidth() == 0.0f && extent.getHeight() == 0.0f)
    {
        g.fillEllipse (juce::Rectangle<float> (width, width).withCentre (extent.getPosition()));
        return;
    }
    g.strokePath (path, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void strokePolyline (juce::Graphics& g, const std::vector<juce::Point<float>>& points, juce::Colour colour,
                     float thickness, float opacity, bool closed)
{
    if (points.empty())
        return;
    juce::Path path;
    // A juce::Path stores three floats for each start or line, a marker and two coordinates, and
    // one more for closing.
    path.preallocateSpace (int (points.size()) * 3 + 1);
    path.startNewSubPath (points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo (points[i]);
    if (closed)
        path.closeSubPath();
    strokePathWith (g, path, colour, thickness, opacity);
}

juce::Point<float> scopePoint (const juce::Component& component, float x, float y)
{
    const auto bounds = component.getBounds().toFloat();
    const auto width = juce::jmax (bounds.getWidth() - 2.0f * kScopeInset, 0.0f);
    const auto height = juce::jmax (bounds.getHeight() - 2.0f * kScopeInset, 0.0f);
    // getBounds is relative to the parent, so the point is too. For a component at 0,0 of 216 x
    // 116 the area is 200 x 100: x 0.5 gives 108, y 1 gives 8 and y -1 gives 108.
    return { bounds.getX() + kScopeInset + width * x,
             bounds.getY() + kScopeInset + height / 2.0f - height * y / 2.0f };
}
} // namespace tarvelo::ui044

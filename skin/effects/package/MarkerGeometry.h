#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>

// The drop marker of the grounded presentation: a 48-pixel bar along the lower edge of a view's
// housing plane, just below its visible bounds, with two 6-pixel strokes meeting under its middle.
// Computed in 32-bit floats from a destination view's projection document; throws
// std::runtime_error. [any: the reading worker]
namespace tarvelo::skin::native
{
struct MarkerGeometry
{
    // Segment i runs from points[2 i] to points[2 i + 1]; canvas pixels.
    std::array<juce::Point<float>, 6> points {};
    // The canvas rectangle enclosing the segments with a margin.
    std::int32_t x = 0, y = 0, w = 0, h = 0;
};

MarkerGeometry computeMarkerGeometry (const juce::var& projection, int canvasWidth, int canvasHeight);
} // namespace tarvelo::skin::native

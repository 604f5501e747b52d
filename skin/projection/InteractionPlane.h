#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>

// The measured plane of one projected control: a projective map of the unit square onto a convex
// quad of the full render, its inverse, and the native rectangle the square stands for. Every
// reader throws std::invalid_argument with one of the projection texts. [message]
namespace tarvelo::skin::r27
{
using PlaneMatrix = std::array<double, 9>; // row-major 3 × 3

struct InteractionPlane
{
    juce::Rectangle<double> frame; // the native rectangle, in the native root's coordinates
    PlaneMatrix forward {};        // unit square (u, v, 1) → render pixels
    PlaneMatrix inverse {};        // render pixels → unit square
};

// The finite value of an integer or floating-point JSON number; anything else throws.
double readProjectionCoordinate (const juce::var& value);

// Four [x, y] corners mapped to (0, 0), (1, 0), (1, 1), (0, 1); the quad must be convex, in
// either winding.
PlaneMatrix buildPlaneTransform (const juce::var& corners);

PlaneMatrix invertPlaneTransform (const PlaneMatrix& forward);

// No result for a non-finite or vanishing w, or a non-finite image.
std::optional<juce::Point<double>> applyPlaneTransform (const PlaneMatrix& matrix, juce::Point<double> point) noexcept;

// One control object, or one state variant's "projection" object.
InteractionPlane parseProjectionFrame (const juce::var& object);
} // namespace tarvelo::skin::r27

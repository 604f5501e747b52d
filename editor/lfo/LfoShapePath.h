#pragma once

#include "engine/modulation/EditableShape.h"

#include <juce_graphics/juce_graphics.h>

// The outline of an editable shape in a plot rectangle: value 1 at the top, -1 at the bottom. [message]
namespace tarvelo::ui044
{
inline constexpr int kCurveSegmentLines = 32;

juce::Point<float> plotPosition (juce::Rectangle<float> plot, float x, float y) noexcept;

// A hold segment is two lines (across, then to the next value); a curved one 32 lines through
// the shape's evaluation.
juce::Path createShapePath (const dsp::mod::EditableShape& shape, juce::Rectangle<float> plot);
} // namespace tarvelo::ui044

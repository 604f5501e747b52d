#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tarvelo::ui
{
// Moves a path with bounds `bounds`, scaled by `scale`, into `area`: left (the justification's
// left flag), right (its right flag) or centred horizontally, always centred vertically.
juce::AffineTransform placeInArea (juce::Rectangle<float> bounds, float scale, juce::Rectangle<float> area,
                                   juce::Justification justification);
} // namespace tarvelo::ui

#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>

namespace tarvelo::ui
{
// The rectangle a 1-pixel outline of the bounds is stroked along: half a pixel in on every side,
// never of negative size.
inline juce::Rectangle<float> hairlineBox (juce::Rectangle<int> bounds)
{
    return { float (bounds.getX()) + 0.5f, float (bounds.getY()) + 0.5f, float (std::max (bounds.getWidth() - 1, 0)),
             float (std::max (bounds.getHeight() - 1, 0)) };
}
} // namespace tarvelo::ui

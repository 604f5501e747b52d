#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>

// Areas of the painter's rows, as insets of a control's local bounds. [any]
namespace tarvelo::skin::native
{
struct Insets
{
    float left, top, right, bottom;
};

[[nodiscard]] inline juce::Rectangle<float> insetArea (juce::Rectangle<float> bounds, Insets in)
{
    return { bounds.getX() + in.left, bounds.getY() + in.top,
             std::max (0.0f, bounds.getWidth() - in.left - in.right),
             std::max (0.0f, bounds.getHeight() - in.top - in.bottom) };
}

// The strip of this height from 2 above the bounds' bottom, 3 in from either side.
[[nodiscard]] inline juce::Rectangle<float> underlineArea (juce::Rectangle<float> bounds, float height)
{
    return { bounds.getX() + 3.0f, bounds.getBottom() - 2.0f, std::max (0.0f, bounds.getWidth() - 6.0f), height };
}
} // namespace tarvelo::skin::native

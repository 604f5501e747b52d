#pragma once

#include <juce_graphics/juce_graphics.h>

// A live control composited into the artwork: its projection source id, its canvas rectangle and
// an image of exactly that size. [made: the compositing worker; shown: the message thread]
namespace tarvelo::skin::native
{
struct WidgetImage
{
    juce::String id;
    juce::Rectangle<int> rect;
    juce::Image image; // software ARGB
};
} // namespace tarvelo::skin::native

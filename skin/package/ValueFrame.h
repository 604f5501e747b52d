#pragma once

#include <juce_graphics/juce_graphics.h>

// One frame of a value strip: a control drawn at one normalised value. The pages and the skins
// share this one definition. [any]
namespace tarvelo::skin::native
{
struct ValueFrame
{
    float value = 0.0f; // the normalised control value in 0..1 that the frame shows
    juce::Image image;
};
} // namespace tarvelo::skin::native

#pragma once

#include <juce_graphics/juce_graphics.h>

// Decodes a PNG file into a software RGB image through libpng's simplified reader, which reports
// damaged data as a failure (an invalid image) instead of ending the process. [any thread]
namespace tarvelo::skin::native
{
juce::Image decodeOrderPng (const juce::File& png);
} // namespace tarvelo::skin::native

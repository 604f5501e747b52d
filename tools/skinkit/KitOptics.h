#pragma once

#include "tools/skinkit/KitPicture.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The skin kit's glass fixtures: colour look-up tables, linear map files and the pictures as the
// framework's images.
namespace tarvelo::skin::kit
{
// The N² × N table whose entry (r, g, b) at (r + b × N, g) is its own grid coordinate: each
// channel round(255 × level ÷ (N − 1)), opaque.
Picture drawIdentityLut (int n);

// The bytes of a linear map file: each value as an IEEE-754 single-precision float, little-endian.
juce::MemoryBlock writeLinearMap (const std::vector<float>& values);

// The picture as a software ARGB image (straight colours premultiplied as the framework stores them).
juce::Image argbImageOf (const Picture& picture);
} // namespace tarvelo::skin::kit

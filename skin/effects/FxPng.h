#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>

// The PNG files an effects package names outside its skin packages: order backgrounds and
// receiver shadows. Each is proved by its digest (compared ignoring case), its IHDR must state the
// expected size before anything is decoded, and the one PNG decoder of the skin readers decodes
// it. Throws std::runtime_error with the sentence of the first failed check. [a loading worker]
namespace tarvelo::skin::native
{
// The largest receiver shadow file.
inline constexpr std::size_t kMaxFxShadowBytes = 16'777'216;

enum class FxPngPixels
{
    rgb,      // an opaque software RGB image (an order background)
    asStored, // ARGB when the file carries alpha (an alpha channel or tRNS), else RGB (a shadow)
};

// A regular file of 1 to 64 MiB ("Missing or oversized FX PNG", "FX PNG read failed"), then as
// decodeFxPng.
juce::Image loadFxPng (const juce::File& png, const juce::String& expectedSha256, int width, int height,
                       FxPngPixels pixels = FxPngPixels::rgb);

// The file's bytes, read already: "FX PNG hash mismatch", "FX PNG canvas header differs",
// "Invalid FX PNG image".
juce::Image decodeFxPng (const juce::MemoryBlock& bytes, const juce::String& expectedSha256, int width, int height,
                         FxPngPixels pixels);
} // namespace tarvelo::skin::native

#pragma once

#include <juce_graphics/juce_graphics.h>

// The sizes the skin kit writes at, chosen by the caller. "tiny", for tests, draws the 1536 × 872
// pages at a quarter of their size, so every native rectangle maps by × 0.25 into canvas pixels and
// a proof package carries five frames; "production-shaped", for benchmarks and the built-in skin
// generator, draws at full size with 129 frames per rotary. Placements stay in native coordinates,
// so a profile changes no placement rule.
namespace tarvelo::skin::kit
{
struct Profile
{
    static constexpr int kNativeWidth = 1536;
    static constexpr int kNativeHeight = 872;
    // Frames of a rotary wherever a production contract is tested.
    static constexpr int kContractFrames = 129;

    const char* name;
    double scale;     // canvas pixels per native unit
    int proofFrames;  // frames of a proof package's rotaries, values evenly from 0 to 1
    int orderTileSize; // tile side of an order archive

    [[nodiscard]] int canvasWidth() const noexcept { return juce::roundToInt (kNativeWidth * scale); }
    [[nodiscard]] int canvasHeight() const noexcept { return juce::roundToInt (kNativeHeight * scale); }

    // A native rectangle in canvas pixels: its edges scaled and rounded half up, at least one pixel a side.
    [[nodiscard]] juce::Rectangle<int> toCanvas (juce::Rectangle<int> native) const noexcept;

    // The value of frame i of count frames: i ÷ (count − 1), so the first is 0 and the last 1.
    [[nodiscard]] static double frameValue (int i, int count) noexcept;
};

const Profile& tinyProfile();
const Profile& productionProfile();

// The bytes of one row of an RGB patch, and the row stride of a software RGB image of that width
// (rows padded to four bytes).
int rgbRowBytes (int width) noexcept;
int rgbRowStride (int width) noexcept;
} // namespace tarvelo::skin::kit

/*
 * Turns a profile's scale into whole canvas pixels and row sizes, and holds the two fixed profiles
 * as constants that all callers share.
 */
#include "tools/skinkit/KitProfile.h"

#include <cmath>

namespace tarvelo::skin::kit
{
namespace
{
constexpr int kRgbBytes = 3;
constexpr int kRowAlignment = 4;

// Halves round up, on every machine.
int scaledEdge (int native, double scale) noexcept { return int (std::floor (native * scale + 0.5)); }
} // namespace

juce::Rectangle<int> Profile::toCanvas (juce::Rectangle<int> native) const noexcept
{
    const auto x = scaledEdge (native.getX(), scale), y = scaledEdge (native.getY(), scale);
    // Sizes are differences of scaled edges, so native neighbours with a common edge still meet on
    // the canvas. At scale 0.25, x 2 and width 1 scale to edges 1 and 1, and the clamp makes the
    // width 1.
    return { x, y, juce::jmax (1, scaledEdge (native.getRight(), scale) - x), juce::jmax (1, scaledEdge (native.getBottom(), scale) - y) };
}

double Profile::frameValue (int i, int count) noexcept { return count > 1 ? double (i) / double (count - 1) : 0.0; }

const Profile& tinyProfile()
{
    static constexpr Profile profile { "tiny", 0.25, 5, 32 };
    return profile;
}

const Profile& productionProfile()
{
    static constexpr Profile profile { "production-shaped", 1.0, Profile::kContractFrames, 64 };
    return profile;
}

int rgbRowBytes (int width) noexcept { return width * kRgbBytes; }

// Width 5 needs 15 bytes and is padded to 16.
int rgbRowStride (int width) noexcept { return (rgbRowBytes (width) + kRowAlignment - 1) / kRowAlignment * kRowAlignment; }
} // namespace tarvelo::skin::kit

#include "editor/scope/GlowBlur.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::ui044
{
namespace
{
constexpr int kChannels = 4;
constexpr int kPasses = 3;

// One box pass along a line of count pixels, `stride` bytes apart, from source to target.
void blurLine (const juce::uint8* source, juce::uint8* target, int count, int stride, int radius)
{
    const auto at = [&] (int index) { return source + std::clamp (index, 0, count - 1) * stride; };
    const int width = 2 * radius + 1;
    int sums[kChannels] {};
    for (int i = -radius; i <= radius; ++i)
        for (int c = 0; c < kChannels; ++c)
            sums[c] += at (i)[c];
    for (int i = 0; i < count; ++i)
    {
        auto* pixel = target + i * stride;
        for (int c = 0; c < kChannels; ++c)
            pixel[c] = juce::uint8 ((sums[c] + width / 2) / width);
        const auto* leaving = at (i - radius);
        const auto* entering = at (i + radius + 1);
        for (int c = 0; c < kChannels; ++c)
            sums[c] += entering[c] - leaving[c];
    }
}

void blurPass (const juce::Image& from, juce::Image& to, int radius, bool horizontal)
{
    const juce::Image::BitmapData source (from, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData target (to, juce::Image::BitmapData::writeOnly);
    const int lines = horizontal ? source.height : source.width;
    const int count = horizontal ? source.width : source.height;
    const int stride = horizontal ? source.pixelStride : source.lineStride;
    for (int line = 0; line < lines; ++line)
    {
        const int x = horizontal ? 0 : line, y = horizontal ? line : 0;
        blurLine (source.getPixelPointer (x, y), target.getPixelPointer (x, y), count, stride, radius);
    }
}
} // namespace

int glowRadius (int width, int height, float glow)
{
    const auto shorter = float (std::min (width, height));
    return std::clamp (int (std::ceil (shorter * (5.0f * glow + 1.0f) / 400.0f)), 1, 8);
}

float trailOpacity (float glow)
{
    return std::sqrt (glow) * 0.9f + 0.1f;
}

void boxBlurThreeTimes (juce::Image& image, juce::Image& scratch, int radius)
{
    for (int pass = 0; pass < kPasses; ++pass)
    {
        blurPass (image, scratch, radius, true);
        blurPass (scratch, image, radius, false);
    }
}

void scaleAllChannels (juce::Image& image, float factor)
{
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < pixels.height; ++y)
    {
        auto* line = pixels.getLinePointer (y);
        for (int i = 0; i < pixels.width * pixels.pixelStride; ++i)
            line[i] = juce::uint8 (std::min (255.0f, std::round (float (line[i]) * factor)));
    }
}
} // namespace tarvelo::ui044

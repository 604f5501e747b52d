/*
 * Implements the box blur, the stretched glow draw and the channel scaling one byte at a time in
 * integer or simple float steps, so the exact rounding of each is easy to read. The blur
 * alternates between an image and a scratch image, one direction at a time. The draw first works
 * out where each target row and column samples the glow, then blends rows, then columns, then lays
 * the result over the target. Glow images are premultiplied ARGB with four bytes a pixel, and the
 * target of the draw is RGB.
 */
#pragma once

// The plain glow kernels the fast ones must match pixel for pixel: a scalar reading of each rule.
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace tarvelo::ui044::reference
{
namespace
{
constexpr int kChannels = 4;
constexpr int kPasses = 3;

// One box pass along a line of count pixels, `stride` bytes apart, from source to target.
void blurLine (const juce::uint8* source, juce::uint8* target, int count, int stride, int radius)
{
    // Indices beyond either end repeat the edge pixel, so the window holds the same number of
    // samples everywhere and the edges do not darken.
    const auto at = [&] (int index) { return source + std::clamp (index, 0, count - 1) * stride; };
    const int width = 2 * radius + 1;
    // Division by the width as a multiplication: exact for the sums of up to 17 bytes.
    const auto reciprocal = std::int64_t ((std::int64_t (1) << 32) / width + 1);
    int sums[kChannels] {};
    // Fills the window centred on pixel 0. At radius 2 that pixel is counted three times, for
    // indices -2, -1 and 0.
    for (int i = -radius; i <= radius; ++i)
        for (int c = 0; c < kChannels; ++c)
            sums[c] += at (i)[c];
    for (int i = 0; i < count; ++i)
    {
        auto* pixel = target + i * stride;
        for (int c = 0; c < kChannels; ++c)
            pixel[c] = juce::uint8 (((sums[c] + width / 2) * reciprocal) >> 32);
        // The leaving pixel lies at or before the one just written, so source and target must be
        // separate buffers. Blurred in place, the sums would subtract values that were never
        // added.
        const auto* leaving = at (i - radius);
        const auto* entering = at (i + radius + 1);
        for (int c = 0; c < kChannels; ++c)
            sums[c] += entering[c] - leaving[c];
    }
}

// A vertical pass treats each column as a line and steps by the row stride. The stride comes from
// the source and is used for the target too, so both images need the same size and memory layout.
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
// Where a target column or row samples the source, in 1/256 source pixels, with the two source
// indices around it.
struct Tap
{
    int below, above, weight;
};

// Maps pixel centres to pixel centres and holds the position inside the source. For 4 targets from
// 2 sources the positions are 0, 0.25, 0.75 and 1, giving weights 0, 64, 192 and 0. The last has
// below and above both at 1, so no index passes the end. Weights stay within 0 to 255.
std::vector<Tap> tapsFor (int targetCount, int sourceCount)
{
    std::vector<Tap> taps (static_cast<std::size_t> (targetCount));
    const double step = double (sourceCount) / double (targetCount);
    for (int i = 0; i < targetCount; ++i)
    {
        const double position = std::clamp ((i + 0.5) * step - 0.5, 0.0, double (sourceCount - 1));
        const int below = int (position);
        taps[std::size_t (i)] = { below, std::min (below + 1, sourceCount - 1), int ((position - below) * 256.0) };
    }
    return taps;
}

// Red, green and blue: their bytes in a PixelARGB and in a PixelRGB.
constexpr std::pair<int, int> kColourBytes[] { { juce::PixelARGB::indexR, juce::PixelRGB::indexR },
                                               { juce::PixelARGB::indexG, juce::PixelRGB::indexG },
                                               { juce::PixelARGB::indexB, juce::PixelRGB::indexB } };

// Weight 0 returns a exactly, but b is never quite reached: mix (0, 255, 255) is 254. The shift
// rounds down for falling values too, so mix (20, 10, 64) is 17, not 18.
int mix (int a, int b, int weight)
{
    return a + (((b - a) * weight) >> 8);
}

void drawGlowStretched (juce::Image& target, const juce::Image& glow)
{
    const juce::Image::BitmapData source (glow, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData pixels (target, juce::Image::BitmapData::readWrite);
    const auto columns = tapsFor (pixels.width, source.width);
    const auto rows = tapsFor (pixels.height, source.height);
    std::vector<int> line (std::size_t (source.width) * kChannels);
    for (int y = 0; y < pixels.height; ++y)
    {
        const auto& row = rows[std::size_t (y)];
        const auto* upper = source.getLinePointer (row.below);
        const auto* lower = source.getLinePointer (row.above);
        // Rows are blended once per target row and reused for all its columns. Each step rounds
        // down, so blending columns first could give different bytes.
        for (std::size_t i = 0; i < line.size(); ++i)
            line[i] = mix (upper[i], lower[i], row.weight);
        auto* out = pixels.getLinePointer (y);
        for (int x = 0; x < pixels.width; ++x, out += pixels.pixelStride)
        {
            const auto& column = columns[std::size_t (x)];
            const int* left = line.data() + column.below * kChannels;
            const int* right = line.data() + column.above * kChannels;
            const int alpha = mix (left[juce::PixelARGB::indexA], right[juce::PixelARGB::indexA], column.weight);
            // Premultiplied colours are no larger than their alpha, so there is nothing to add and
            // the target pixel stays as it is.
            if (alpha == 0)
                continue;
            const int keep = 255 - alpha;
            for (const auto [from, to] : kColourBytes)
            {
                // Divides by 255 with rounding and no division: 200 * 200 gives (40000 + 128) *
                // 257 >> 16 = 157, and 40000 / 255 is 156.9.
                const int kept = ((out[to] * keep + 128) * 257) >> 16;
                out[to] = juce::uint8 (std::min (255, mix (left[from], right[from], column.weight) + kept));
            }
        }
    }
}



// Each round goes into the scratch image horizontally and back vertically, so the result ends in
// the image and the scratch keeps only a half-finished pass. Its earlier contents don't matter.
void boxBlurThreeTimes (juce::Image& image, juce::Image& scratch, int radius)
{
    for (int pass = 0; pass < kPasses; ++pass)
    {
        blurPass (image, scratch, radius, true);
        blurPass (scratch, image, radius, false);
    }
}

// Alpha is scaled with the colours, which keeps the pixels premultiplied. The factor must not be
// negative, as only the upper end is capped: 100 * 1.1475 rounds to 115, while 120 * 2.6125 =
// 313.5 becomes 255.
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
}
} // namespace tarvelo::ui044::reference

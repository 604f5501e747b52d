/*
 * Blurs an ARGB glow image in place, scales its brightness, and draws it stretched over an RGB
 * image. The blur keeps running sums, so its cost per pixel does not grow with the radius, and it
 * moves between the image and a scratch image of the same size. The stretch mixes two source rows
 * into one line of ints, then blends that line across a target row. All of it is integer
 * arithmetic on bytes, which relies on four-byte source pixels.
 */
#include "editor/scope/GlowBlur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tarvelo::ui044
{
namespace
{
constexpr int kChannels = 4;
constexpr int kPasses = 3;

// Division of a box sum (at most 17 x 255 plus half the width) by the box width, as a multiplication
// that is exact over that range.
struct BoxDivision
{
    static constexpr int kShift = 20;
    int width, reciprocal;

    // The + 1 lifts the truncated reciprocal so that exact quotients don't fall one short. For
    // radius 1, width 3, a sum of 299 gives 300 * 349526 >> 20 = 100, while 349525 would give 99.
    // At radius 8 the largest product is 4343 * 61681, well inside an int.
    explicit BoxDivision (int radius) : width (2 * radius + 1), reciprocal ((1 << kShift) / width + 1) {}
    juce::uint8 operator() (int sum) const { return juce::uint8 (((sum + width / 2) * reciprocal) >> kShift); }
};

// One horizontal box pass over every row, the edge pixels repeated.
void blurRows (const juce::Image::BitmapData& source, juce::Image::BitmapData& target, int radius)
{
    const BoxDivision divide (radius);
    const int count = source.width;
    // Entry i + radius points to pixel i, clamped to the row, so the inner loop needs no edge
    // tests. The one entry beyond count + 2 * radius is for the last step, which still reads an
    // entering pixel.
    std::vector<const juce::uint8*> at (std::size_t (count + 2 * radius + 1));
    for (int y = 0; y < source.height; ++y)
    {
        const auto* line = source.getLinePointer (y);
        for (int i = -radius; i <= count + radius; ++i)
            at[std::size_t (i + radius)] = line + std::clamp (i, 0, count - 1) * source.pixelStride;
        int sums[kChannels] {};
        for (int i = 0; i < divide.width; ++i)
            for (int c = 0; c < kChannels; ++c)
                sums[c] += at[std::size_t (i)][c];
        auto* out = target.getLinePointer (y);
        for (int i = 0; i < count; ++i, out += target.pixelStride)
        {
            // The sums cover pixels i - radius to i + radius. After the write the window slides by
            // one: at[i] is pixel i - radius and at[i + width] is pixel i + radius + 1.
            const auto* leaving = at[std::size_t (i)];
            const auto* entering = at[std::size_t (i + divide.width)];
            for (int c = 0; c < kChannels; ++c)
            {
                out[c] = divide (sums[c]);
                sums[c] += entering[c] - leaving[c];
            }
        }
    }
}

// One vertical box pass, a whole row of column sums at a time, the edge rows repeated.
void blurColumns (const juce::Image::BitmapData& source, juce::Image::BitmapData& target, int radius)
{
    const BoxDivision divide (radius);
    // Channels are summed independently, so a row is treated as a plain run of bytes. That holds
    // only while a pixel is four bytes with no padding, which blurPass asserts.
    const int count = source.height, values = source.width * kChannels;
    const auto row = [&] (int y) { return source.getLinePointer (std::clamp (y, 0, count - 1)); };
    std::vector<int> sums (std::size_t (values), 0);
    for (int y = -radius; y <= radius; ++y)
    {
        const auto* line = row (y);
        for (int i = 0; i < values; ++i)
            sums[std::size_t (i)] += line[i];
    }
    for (int y = 0; y < count; ++y)
    {
        auto* out = target.getLinePointer (y);
        const auto* leaving = row (y - radius);
        const auto* entering = row (y + radius + 1);
        for (int i = 0; i < values; ++i)
        {
            out[i] = divide (sums[std::size_t (i)]);
            sums[std::size_t (i)] += entering[i] - leaving[i];
        }
    }
}

// The two images must be different: the running sums subtract source pixels after the output at
// that place has been written.
void blurPass (const juce::Image& from, juce::Image& to, int radius, bool horizontal)
{
    const juce::Image::BitmapData source (from, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData target (to, juce::Image::BitmapData::writeOnly);
    jassert (source.pixelStride == kChannels && target.pixelStride == kChannels);
    if (horizontal)
        blurRows (source, target, radius);
    else
        blurColumns (source, target, radius);
}

// Where a target column or row samples the source, in 1/256 source pixels, with the two source
// indices around it.
struct Taps
{
    std::vector<int> below, above, weight;
};

Taps tapsFor (int targetCount, int sourceCount)
{
    Taps taps;
    const double step = double (sourceCount) / double (targetCount);
    for (int i = 0; i < targetCount; ++i)
    {
        // Lines up pixel centres rather than corners, then clamps to the source. Stretching 2
        // pixels to 4 gives positions 0, 0.25, 0.75 and 1, so the weights are 0, 64, 192 and 0.
        const double position = std::clamp ((i + 0.5) * step - 0.5, 0.0, double (sourceCount - 1));
        const int below = int (position);
        taps.below.push_back (below);
        taps.above.push_back (std::min (below + 1, sourceCount - 1));
        taps.weight.push_back (int ((position - below) * 256.0));
    }
    return taps;
}

// Weight 0 gives a, and tapsFor stays at 255 or below, so b is approached but not fully reached.
// The shift rounds down for falling values too: mix (20, 10, 64) is 20 - 3 = 17.
int mix (int a, int b, int weight)
{
    return a + (((b - a) * weight) >> 8);
}

// Four channels of one pixel, in the byte order of a PixelARGB.
using Channels = int __attribute__ ((vector_size (16)));

Channels channelsAt (const int* line)
{
    Channels channels;
    // Copies four ints without asking for the alignment a direct vector load would need. The
    // pointer must stand at the first channel of a pixel.
    std::memcpy (&channels, line, sizeof (channels));
    return channels;
}

// Source over, one pixel at a time: each colour byte kept by 255 - alpha, rounded, plus the
// glow's bilinear sample; a pixel under a clear sample stays as it is. The colour bytes of a
// PixelRGB sit in the order of a PixelARGB's, so one vector carries a pixel's three.
void blendRow (const int* line, const Taps& columns, juce::uint8* out, int pixelStride)
{
    static_assert (int (juce::PixelRGB::indexR) == int (juce::PixelARGB::indexR)
                   && int (juce::PixelRGB::indexG) == int (juce::PixelARGB::indexG)
                   && int (juce::PixelRGB::indexB) == int (juce::PixelARGB::indexB));
    const auto width = columns.below.size();
    for (std::size_t x = 0; x < width; ++x, out += pixelStride)
    {
        const auto left = channelsAt (line + columns.below[x]);
        const auto right = channelsAt (line + columns.above[x]);
        const auto sample = left + (((right - left) * columns.weight[x]) >> 8);
        const int alpha = sample[juce::PixelARGB::indexA];
        if (alpha == 0)
            continue;
        const Channels old { out[0], out[1], out[2], 0 };
        // Adding 128, multiplying by 257 and shifting by 16 divides by 255 with rounding: old 200
        // under alpha 128 is 200 * 127 / 255 = 99.6, which comes out as 100. The sample is added
        // unscaled because it is already premultiplied.
        const auto blended = sample + (((old * (255 - alpha) + 128) * 257) >> 16);
        // Writes the three colour bytes only, and the limit stops a sum above 255 from wrapping
        // round to dark.
        for (int k = 0; k < 3; ++k)
            out[k] = juce::uint8 (std::min (255, blended[k]));
    }
}
} // namespace

void drawGlowStretched (juce::Image& target, const juce::Image& glow)
{
    const juce::Image::BitmapData source (glow, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData pixels (target, juce::Image::BitmapData::readWrite);
    jassert (source.pixelStride == kChannels);
    auto columns = tapsFor (pixels.width, source.width);
    // Column indices become offsets into the int line, four per pixel. Row indices stay as they
    // are, since getLinePointer takes row numbers.
    for (auto* indices : { &columns.below, &columns.above })
        for (auto& index : *indices)
            index *= kChannels;
    const auto rows = tapsFor (pixels.height, source.height);
    std::vector<int> line (std::size_t (source.width) * kChannels);
    for (int y = 0; y < pixels.height; ++y)
    {
        const auto row = std::size_t (y);
        const auto* upper = source.getLinePointer (rows.below[row]);
        const auto* lower = source.getLinePointer (rows.above[row]);
        for (std::size_t i = 0; i < line.size(); ++i)
            line[i] = mix (upper[i], lower[i], rows.weight[row]);
        blendRow (line.data(), columns, pixels.getLinePointer (y), pixels.pixelStride);
    }
}

// The radius grows with the shorter side and the glow: 200 pixels at glow 0.5 give 200 * 3.5 / 400
// = 1.75, so 2. The upper limit of 8 also keeps the box width within the 17 that BoxDivision is
// exact for.
int glowRadius (int width, int height, float glow)
{
    const auto shorter = float (std::min (width, height));
    return std::clamp (int (std::ceil (shorter * (5.0f * glow + 1.0f) / 400.0f)), 1, 8);
}

float trailOpacity (float glow)
{
    // The square root raises low glows quickly: 0 gives 0.1, 0.25 gives 0.55 and 1 gives 1.
    return std::sqrt (glow) * 0.9f + 0.1f;
}

// Each round goes to scratch and back, so the result ends in image and scratch is left
// overwritten. Repeated box blurs come close to a Gaussian.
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
    // A table of the 256 byte values does the rounding once per value, not per byte. Alpha is
    // scaled by the same table, so no colour rises above its alpha. The factor must not be
    // negative, as only the upper end is limited before the cast.
    std::array<juce::uint8, 256> scaled;
    for (int value = 0; value < 256; ++value)
        scaled[std::size_t (value)] = juce::uint8 (std::min (255.0f, std::round (float (value) * factor)));
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < pixels.height; ++y)
    {
        auto* line = pixels.getLinePointer (y);
        for (int i = 0; i < pixels.width * pixels.pixelStride; ++i)
            line[i] = scaled[line[i]];
    }
}
} // namespace tarvelo::ui044

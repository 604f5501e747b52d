/*
 * Works out how a glass plane looks over an emitted image: linear emitted light times
 * transmission, plus reflection, goes through a three-dimensional colour table, and the mask's
 * alpha becomes the output's alpha. The inputs are checked once before the loops, because the
 * reads of the maps and the table inside them are not bounds-checked. Byte conversions and table
 * entries are prepared as floats up front, which leaves the loops with lookups and arithmetic.
 */
#include "skin/art/GlassComposition.h"

#include "skin/art/ArtTexts.h"
#include "skin/art/SkinValueReaders.h"
#include "skin/art/SrgbDecoding.h"
#include "skin/art/StraightPixels.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::skin::native
{
namespace
{
constexpr int kChannels = 3;

// Byte b as b ÷ 255.
const std::array<float, 256>& unitBytes() noexcept
{
    // Built on first use; C++ guards the initialisation of a function's static against concurrent
    // callers, and afterwards the table is only read.
    static const auto table = [] {
        std::array<float, 256> t {};
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = float (i) / 255.0f;
        return t;
    }();
    return table;
}

// Where one channel's shaped light falls between two grid levels of the table.
struct AxisStep
{
    // lo and hi are equal only on the top level, where fraction is 0.
    int lo = 0, hi = 0;
    float fraction = 0.0f; // the weight of hi
};

// Spreads light over the levels logarithmically, so dark values get finer steps. norm is the
// logarithm at the highest light, which puts that light on lastLevel. With strength 1, highest
// light 15 (norm 4) and lastLevel 5, light 3 gives log2(4) ÷ 4 = 0.5 and t = 2.5: levels 2 and 3,
// half each.
struct Shaper
{
    float strength;
    float norm;
    int lastLevel;

    [[nodiscard]] AxisStep step (float light) const noexcept
    {
        auto u = std::log2 (light * strength + 1.0f) / norm;
        u = u > 0.0f ? std::min (u, 1.0f) : 0.0f; // NaN, from optics the manifest refuses, reads as 0
        const auto t = float (lastLevel) * u;
        const auto lo = int (t); // t ≥ 0, so truncation is the floor
        return { lo, std::min (lo + 1, lastLevel), t - float (lo) };
    }
};

using Rgb = std::array<float, kChannels>;

// The table's entries as byte ÷ 255 per channel, read once per call rather than eight times a pixel.
class TableEntries
{
public:
    explicit TableEntries (const juce::Image& lut) : width (lut.getWidth())
    {
        const auto& unit = unitBytes();
        const StraightPixels pixels (lut);
        values.reserve (std::size_t (pixels.width()) * std::size_t (pixels.height()) * kChannels);
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
            {
                const auto entry = pixels.at (x, y);
                values.insert (values.end(), { unit[entry.getRed()], unit[entry.getGreen()], unit[entry.getBlue()] });
            }
    }

    [[nodiscard]] const float* at (int x, int y) const noexcept
    {
        // Rows follow one another with three floats an entry. x and y must lie inside the table,
        // as nothing is checked here.
        return values.data() + (std::size_t (y) * std::size_t (width) + std::size_t (x)) * kChannels;
    }

private:
    int width;
    std::vector<float> values;
};

// The weighted sum of the eight table entries round the three channels' steps, corner by corner
// with red outermost.
Rgb lookUp (const TableEntries& lut, int n, const std::array<AxisStep, kChannels>& s) noexcept
{
    // The table holds its blue slices side by side: x = red + blue × n, y = green. With n = 4, red
    // 1, green 2 and blue 3 are found at x = 13, y = 2.
    const int red[] = { s[0].lo, s[0].hi }, green[] = { s[1].lo, s[1].hi }, blue[] = { s[2].lo * n, s[2].hi * n };
    const float pRed[] = { 1.0f - s[0].fraction, s[0].fraction };
    const float pGreen[] = { 1.0f - s[1].fraction, s[1].fraction };
    const float pBlue[] = { 1.0f - s[2].fraction, s[2].fraction };
    Rgb sum {};
    for (int r = 0; r < 2; ++r)
        for (int g = 0; g < 2; ++g)
            for (int b = 0; b < 2; ++b)
            {
                // The eight weights add up to 1, apart from rounding. Where lo and hi coincide,
                // the same entry is read twice and the second reading has weight 0.
                const auto weight = pRed[r] * pGreen[g] * pBlue[b];
                const auto* entry = lut.at (red[r] + blue[b], green[g]);
                sum[0] += entry[0] * weight;
                sum[1] += entry[1] * weight;
                sum[2] += entry[2] * weight;
            }
    return sum;
}

void checkInputs (const GlassOptics& optics, const GlassPlane& plane, const juce::Image& emission, juce::Rectangle<int> emissionBounds)
{
    // At least two levels are needed for a step to have two ends. The width is compared in 64 bits
    // because n × n could overflow an int.
    const auto n = optics.lutSize;
    // The table's and the mask's sizes are the manifest reader's promise; they are checked again
    // here because every read below relies on them.
    throwUnless (n > 1 && emission.isValid() && optics.glassLut.isValid() && optics.glassLut.getWidth() == juce::int64 (n) * n
                     && optics.glassLut.getHeight() == n && plane.width > 0 && plane.height > 0 && plane.mask.isValid()
                     && plane.mask.getWidth() == plane.width && plane.mask.getHeight() == plane.height,
                 artText::kInvalidGlassInput);
    // Three values a pixel, interleaved, in step with the index k + c in composeGlass.
    const auto values = std::size_t (plane.width) * std::size_t (plane.height) * kChannels;
    throwUnless (plane.reflection.size() == values && plane.transmission.size() == values, artText::kInvalidGlassMapDimensions);
    // An image's own bounds start at (0, 0), so this compares sizes only; the position in
    // emissionBounds goes into originX and originY.
    throwUnless (emission.getBounds() == emissionBounds.withZeroOrigin(), artText::kGlassEmissionBounds);
}
} // namespace

juce::Image composeGlass (const GlassOptics& optics, const GlassPlane& plane, const juce::Image& emission,
                          juce::Rectangle<int> emissionBounds, juce::Point<int> offset, const state::CancelCheck& cancel)
{
    throwIfCancelled (cancel);
    checkInputs (optics, plane, emission, emissionBounds);

    const auto n = optics.lutSize;
    const Shaper shaper { optics.shaperStrength, std::log2 (optics.shaperStrength * optics.linearMax + 1.0f), n - 1 };
    const auto& srgb = srgbDecodingTable();
    const auto& unit = unitBytes();

    juce::Image output (juce::Image::ARGB, plane.width, plane.height, true, juce::SoftwareImageType());
    const juce::Image::BitmapData target (output, juce::Image::BitmapData::writeOnly);
    const StraightPixels mask (plane.mask), source (emission);
    const TableEntries lut (optics.glassLut);
    // The emission pixel under the plane's column 0 of row 0.
    const auto originX = juce::int64 (offset.x) + plane.x - emissionBounds.getX();
    // With offset.y 5, plane.y 10 and an emission starting at 12, row 0 of the plane reads
    // emission row 3. The sum is 64-bit, so large offsets don't overflow before the range tests.
    const auto originY = juce::int64 (offset.y) + plane.y - emissionBounds.getY();

    for (int y = 0; y < plane.height; ++y)
    {
        throwIfCancelled (cancel);
        const auto sy = originY + y;
        const auto rowInside = sy >= 0 && sy < source.height();
        for (int x = 0; x < plane.width; ++x)
        {
            const auto coverage = unit[mask.at (x, y).getAlpha()];
            // The output was cleared on creation, so a pixel outside the mask stays transparent
            // without a table lookup.
            if (coverage <= 0.0f)
                continue;
            const auto sx = originX + x;
            // Beyond the emission's edge no light is added, but the pixel still shows its
            // reflection. The casts to int follow the range tests.
            const auto emitted = rowInside && sx >= 0 && sx < source.width() ? source.at (int (sx), int (sy))
                                                                             : juce::PixelARGB (0, 0, 0, 0);
            const auto a = unit[emitted.getAlpha()];
            const std::array<juce::uint8, kChannels> bytes { emitted.getRed(), emitted.getGreen(), emitted.getBlue() };
            const auto k = (std::size_t (y) * std::size_t (plane.width) + std::size_t (x)) * kChannels;
            std::array<AxisStep, kChannels> steps;
            // The colour bytes are straight, so alpha scales the light after decoding to linear
            // values. Scaling the encoded bytes instead would give a different brightness.
            for (std::size_t c = 0; c < kChannels; ++c)
                steps[c] = shaper.step (a * srgb[bytes[c]] * plane.transmission[k + c] + plane.reflection[k + c]);
            const auto rgb = lookUp (lut, n, steps);
            // The table's result is stored as the final colour, with no encoding step after it. It
            // is passed in straight form; JUCE multiplies coverage in when it writes an ARGB
            // pixel.
            target.setPixelColour (x, y, juce::Colour::fromFloatRGBA (rgb[0], rgb[1], rgb[2], coverage));
        }
    }
    return output;
}
} // namespace tarvelo::skin::native

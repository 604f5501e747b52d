/*
 * Checks composeGlass against a second, independent calculation of the same optics. The Glass
 * fixture owns a table, a plane with its maps and mask, and an emission. Tests alter these fields
 * directly and then call compose(), which passes the current state to composeGlass.
 * expectFormula() then walks the result and compares each pixel with expected(), which recomputes
 * it in double precision from the same fields, so the offset given to both calls must be the same.
 * Tests with hand-worked inputs compare against literal colours instead, and the last test covers
 * refusals and cancellation.
 */
#include "skin/art/ArtTexts.h"
#include "skin/art/DisplayQuad.h"
#include "skin/art/GlassComposition.h"
#include "support/FailureText.h"
#include "support/ImageSnapshots.h"
#include "tools/skinkit/KitOptics.h"
#include "tools/skinkit/KitPicture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace tarvelo;
using skin::native::composeGlass;
using skin::native::Display;
using skin::native::GlassOptics;
using skin::native::GlassPlane;
namespace text = skin::native::artText;

// A plane of w × h at (3, 2) over an emission covering (0, 0, 16, 8), with an identity table of n
// levels, the maps 0 and a fully covering mask until a test sets them.
struct Glass
{
    // The raw table bytes that expected() reads, while composeGlass reads the image made from them
    // in optics.glassLut. The two must describe the same table, so replace them through setLut().
    skin::kit::Picture lut;
    GlassOptics optics;
    GlassPlane plane;
    juce::Image emission = skin::kit::argbImageOf (skin::kit::drawPattern (16, 8, 7));
    juce::Rectangle<int> emissionBounds { 0, 0, 16, 8 };

    // A table of n levels is n × n wide and n high: red steps along x within a block, blue picks
    // the block and green is the row. The default plane of 6 × 4 at (3, 2) lies wholly inside the
    // 16 × 8 emission.
    Glass (int n, float linearMax, float shaperStrength, int w = 6, int h = 4) : lut (skin::kit::drawIdentityLut (n))
    {
        optics = { skin::kit::argbImageOf (lut), n, linearMax, shaperStrength };
        plane.id = "glass";
        plane.x = 3;
        plane.y = 2;
        plane.width = w;
        plane.height = h;
        plane.mask = skin::kit::argbImageOf (skin::kit::drawFlat (w, h, 0xFFFFFFFF));
        // Both maps hold three floats per pixel, interleaved by channel and row by row, so channel
        // c of pixel (x, y) is at (y * w + x) * 3 + c. The default plane needs 72 values in each.
        plane.reflection.assign (std::size_t (w * h * 3), 0.0f);
        plane.transmission.assign (std::size_t (w * h * 3), 0.0f);
    }

    // The picture has to keep the n × n by n shape of optics.lutSize, which is not changed here.
    void setLut (const skin::kit::Picture& picture)
    {
        lut = picture;
        optics.glassLut = skin::kit::argbImageOf (lut);
    }

    // Seeded maps with reflection + transmission ≤ linearMax.
    void fillMaps (std::uint64_t seed)
    {
        skin::kit::SplitMix64 random (seed);
        // Keeps the top 24 bits, which a float holds exactly, so the result lies in [0, 1) and
        // cannot round up to 1.
        const auto unit = [&random] { return float (random.next() >> 40) / float (1 << 24); };
        for (std::size_t k = 0; k < plane.reflection.size(); ++k)
        {
            plane.reflection[k] = optics.linearMax * 0.3f * unit();
            // Transmission gets a share of what the reflection left over. With linearMax 4 and a
            // reflection of 1 it stays below 3, so even a white emission cannot push the light
            // past the range of the shaper and hide an error behind the clamp.
            plane.transmission[k] = (optics.linearMax - plane.reflection[k]) * unit();
        }
    }

    void setAllMaps (std::array<float, 3> reflection, std::array<float, 3> transmission)
    {
        // Both maps have the same length, so one index serves both, and k % 3 is the channel.
        for (std::size_t k = 0; k < plane.reflection.size(); ++k)
        {
            plane.reflection[k] = reflection[k % 3];
            plane.transmission[k] = transmission[k % 3];
        }
    }

    [[nodiscard]] juce::Image compose (juce::Point<int> offset = {}, const state::CancelCheck& cancel = {}) const
    {
        return composeGlass (optics, plane, emission, emissionBounds, offset, cancel);
    }

    // The plane pixel's colour straight from the formula, in double precision, with the emission
    // colour the plane samples there (transparent black outside the emission).
    [[nodiscard]] juce::Colour expected (int x, int y, juce::Point<int> offset = {}) const
    {
        // Plane pixel to canvas, then to the emission's own pixels: plane pixel (0, 0) without an
        // offset reads emission pixel (3, 2) by default. The result may be negative, hence the
        // bounds test before reading.
        const auto sx = offset.x + plane.x + x - emissionBounds.getX(), sy = offset.y + plane.y + y - emissionBounds.getY();
        const auto source = emission.getBounds().contains (sx, sy) ? emission.getPixelAt (sx, sy) : juce::Colour();
        // getPixelAt gives the colour with its premultiplication undone. The sRGB curve must be
        // applied to that colour, and alpha multiplied in afterwards on the linear value; decoding
        // premultiplied bytes would darken translucent pixels.
        const std::uint8_t bytes[] = { source.getRed(), source.getGreen(), source.getBlue() };
        const auto n = optics.lutSize;
        // The shaper's value at linearMax. Dividing by it maps light 0 to u = 0 and light
        // linearMax to u = 1, the two ends of the table.
        const auto norm = std::log2 (double (optics.shaperStrength) * optics.linearMax + 1.0);
        int lo[3], hi[3];
        double f[3];
        for (int c = 0; c < 3; ++c)
        {
            const auto k = std::size_t ((y * plane.width + x) * 3 + c);
            const auto v = bytes[c] / 255.0;
            const auto linear = v <= 0.04045 ? v / 12.92 : std::pow ((v + 0.055) / 1.055, 2.4);
            const auto light = source.getAlpha() / 255.0 * linear * plane.transmission[k] + plane.reflection[k];
            const auto u = std::clamp (std::log2 (light * optics.shaperStrength + 1.0) / norm, 0.0, 1.0);
            // Position on an axis of n levels. With n = 9 and u = 0.3, t is 2.4: levels 2 and 3,
            // with weights 0.6 and 0.4.
            const auto t = (n - 1) * u;
            lo[c] = int (std::floor (t));
            // At u = 1 the lower level is already n - 1, so the upper one is held there to stay
            // inside the table. Its weight f is 0 in that case, so the result does not change.
            hi[c] = std::min (lo[c] + 1, n - 1);
            f[c] = t - lo[c];
        }
        double sum[3] = {};
        // Bits 0, 1 and 2 of corner choose the upper or lower level for red, green and blue.
        // Corner 5 takes upper red, lower green and upper blue. The eight weights add up to 1.
        for (int corner = 0; corner < 8; ++corner)
        {
            double weight = 1.0;
            int level[3];
            for (int c = 0; c < 3; ++c)
            {
                const auto upper = (corner >> c) & 1;
                level[c] = upper != 0 ? hi[c] : lo[c];
                weight *= upper != 0 ? f[c] : 1.0 - f[c];
            }
            const auto* entry = lut.pixel (level[0] + level[2] * n, level[1]);
            for (int c = 0; c < 3; ++c)
                sum[c] += entry[c] / 255.0 * weight;
        }
        // Rounds to nearest, with halves going up, and the clamp keeps tiny floating-point
        // overshoots from wrapping the byte. The mask's alpha is passed on untouched and does not
        // enter the colour sum.
        const auto byte = [] (double value) { return std::uint8_t (std::lround (std::clamp (value, 0.0, 1.0) * 255.0)); };
        return juce::Colour (byte (sum[0]), byte (sum[1]), byte (sum[2]), plane.mask.getPixelAt (x, y).getAlpha());
    }

    // Every pixel of the composed plane within one step of the formula's colour, compared as the
    // image stores it (premultiplied), so a faint mask does not magnify rounding.
    void expectFormula (const juce::Image& composed, juce::Point<int> offset = {}) const
    {
        // A failed ASSERT leaves this helper alone and the calling test carries on. It has to come
        // first, because the loop below reads the stored pixels as PixelARGB at the plane's size.
        ASSERT_EQ (composed.getBounds(), juce::Rectangle<int> (0, 0, plane.width, plane.height));
        ASSERT_EQ (composed.getFormat(), juce::Image::ARGB);
        const juce::Image::BitmapData stored (composed, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < plane.height; ++y)
            for (int x = 0; x < plane.width; ++x)
            {
                const auto got = *reinterpret_cast<const juce::PixelARGB*> (stored.getPixelPointer (x, y));
                // getPixelARGB premultiplies the wanted colour to match the stored form. At alpha
                // 16 one stored step is about 16 steps of the unpremultiplied colour, which a
                // tolerance of 1 would reject.
                const auto want = expected (x, y, offset).getPixelARGB();
                EXPECT_NEAR (got.getRed(), want.getRed(), 1) << x << ", " << y;
                EXPECT_NEAR (got.getGreen(), want.getGreen(), 1) << x << ", " << y;
                EXPECT_NEAR (got.getBlue(), want.getBlue(), 1) << x << ", " << y;
                // Alpha is copied rather than calculated, so it gets no tolerance.
                EXPECT_EQ (got.getAlpha(), want.getAlpha()) << x << ", " << y;
            }
    }
};

TEST (GlassComposition, FollowsTheShaperAndTheTrilinearLookUp)
{
    Glass glass (9, 4.0f, 3.0f);
    glass.fillMaps (11);
    const auto composed = glass.compose();
    // Enlarged 16 times for viewing; the check below uses the unscaled image.
    test::saveSnapshotIfAsked (composed.rescaled (96, 64, juce::Graphics::lowResamplingQuality), "QUORVANE_SNAPSHOTS", "glass-plane.png");
    glass.expectFormula (composed);

    // A table that is not the identity mixes the axes.
    glass.setLut (skin::kit::drawPattern (81, 9, 5));
    glass.expectFormula (glass.compose());
}

TEST (GlassComposition, TheReflectionAloneWhereNoEmissionShines)
{
    Glass glass (5, 8.0f, 2.0f);
    glass.fillMaps (3);
    glass.emission = skin::kit::argbImageOf (skin::kit::drawFlat (16, 8, 0xFFFFFF00)); // white, alpha 0
    glass.expectFormula (glass.compose());
    const auto transparent = glass.compose();

    // An opaque emission that the plane samples outside of.
    glass.emission = skin::kit::argbImageOf (skin::kit::drawPattern (16, 8, 9));
    // The plane covers x 3 to 8 and y 2 to 5, so its samples land at x -37 to -32 and y -28 to
    // -25, before the emission's first pixel on both axes. They must count as no light, not be
    // clamped to the nearest edge pixel.
    glass.emissionBounds = { 40, 30, 16, 8 };
    const auto outside = glass.compose();
    glass.expectFormula (outside);
    for (int y = 0; y < glass.plane.height; ++y)
        for (int x = 0; x < glass.plane.width; ++x)
            EXPECT_EQ (outside.getPixelAt (x, y), transparent.getPixelAt (x, y)) << x << ", " << y;
}

TEST (GlassComposition, AWhiteEmissionAtFullTransmissionReadsTheLastEntry)
{
    // With both at 1 the norm is log2 (2) = 1. White light of 1 then gives u = 1 and t = 4, the
    // top level of 5 on each axis, where reading one level further would leave the table.
    Glass glass (5, 1.0f, 1.0f);
    auto lut = skin::kit::drawIdentityLut (5);
    // Red 4, blue 4 and green 4, so column 4 + 4 * 5 = 24 of row 4. The identity would hold white
    // here; the odd colour proves that this entry is read and that no neighbour is mixed in.
    auto* last = lut.pixel (4 + 4 * 5, 4);
    last[0] = 10, last[1] = 200, last[2] = 30;
    glass.setLut (lut);
    glass.setAllMaps ({ 0, 0, 0 }, { 1, 1, 1 });
    glass.emission = skin::kit::argbImageOf (skin::kit::drawFlat (16, 8, 0xFFFFFFFF));
    const auto composed = glass.compose();
    for (int y = 0; y < glass.plane.height; ++y)
        for (int x = 0; x < glass.plane.width; ++x)
            EXPECT_EQ (composed.getPixelAt (x, y), juce::Colour (10, 200, 30)) << x << ", " << y;
}

TEST (GlassComposition, AShapedValueHalfwayBetweenLevelsGetsTheMeanOfTheirEntries)
{
    // norm = log2 (1 × 15 + 1) = 4: a reflection of 1 shapes to u = 0.25, halfway between levels 0
    // and 1 of 3 (entries 0 and 128), and 3 to u = 0.5, level 1 itself.
    Glass glass (3, 15.0f, 1.0f);
    // Each channel gets a different value so that swapped channels show. Red has t = 2 × 0.25 =
    // 0.5 and gives (0 + 128) / 2 = 64, green has t = 1 and gives 128, and blue stays at level 0.
    // Zero transmission keeps the patterned emission out of the result.
    glass.setAllMaps ({ 1, 3, 0 }, { 0, 0, 0 });
    const auto composed = glass.compose();
    EXPECT_EQ (composed.getPixelAt (0, 0), juce::Colour (64, 128, 0));
    EXPECT_EQ (composed.getPixelAt (5, 3), juce::Colour (64, 128, 0));
}

TEST (GlassComposition, AnOffsetShiftsWhereThePlaneSamplesTheEmission)
{
    Glass glass (9, 2.0f, 4.0f);
    // The light reaches at most 1.9 + 0.02, just below linearMax 2, so bright samples stay
    // distinguishable instead of being clamped together.
    glass.setAllMaps ({ 0.01f, 0.02f, 0.0f }, { 1.9f, 1.9f, 1.9f });
    glass.expectFormula (glass.compose ({ 5, 0 }), { 5, 0 });

    // One lit pixel in black: the plane shifted by (5, 0) shows it at column 0, the unshifted one at column 5.
    glass.emission = skin::kit::argbImageOf (skin::kit::drawFlat (16, 8, 0x000000FF));
    // Emission pixel (8, 2). Unshifted, column 5 of the plane's first row reads 3 + 5 = 8;
    // shifted, column 0 reads 5 + 3 + 0 = 8.
    glass.emission.setPixelAt (glass.plane.x + 5, glass.plane.y, juce::Colour (200, 120, 40));
    const auto shifted = glass.compose ({ 5, 0 }), unshifted = glass.compose();
    EXPECT_EQ (shifted.getPixelAt (0, 0), unshifted.getPixelAt (5, 0));
    // Guards the equality above, which would also hold if the emission had no effect at all.
    EXPECT_NE (shifted.getPixelAt (0, 0), shifted.getPixelAt (1, 0));
    EXPECT_EQ (unshifted.getPixelAt (0, 0), shifted.getPixelAt (1, 0));
}

TEST (GlassComposition, OutputAlphaIsTheMasksAndAZeroMaskLeavesThePixelTransparent)
{
    Glass glass (9, 100.0f, 8.0f);
    // Reflection and transmission add up to linearMax 100 in each channel, the most light the
    // shaper is scaled for.
    glass.setAllMaps ({ 30, 60, 90 }, { 70, 40, 10 });
    auto mask = skin::kit::drawFlat (6, 4, 0xFFFFFFFF);
    // Gives alpha 0 exactly where x equals y: (1, 1) gives 98, a multiple of 7. Elsewhere alpha
    // varies, such as 61 at (1, 0) and 305 % 256 = 49 at (5, 0).
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            mask.pixel (x, y)[3] = std::uint8_t ((x * 61 + y * 37) % 7 == 0 ? 0 : (x * 61 + y * 37) % 256);
    glass.plane.mask = skin::kit::argbImageOf (mask);
    const auto composed = glass.compose();
    int transparent = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
        {
            const auto alpha = mask.pixel (x, y)[3];
            EXPECT_EQ (composed.getPixelAt (x, y).getAlpha(), alpha) << x << ", " << y;
            if (alpha == 0)
            {
                EXPECT_EQ (composed.getPixelAt (x, y), juce::Colours::transparentBlack) << x << ", " << y;
                ++transparent;
            }
        }
    // Makes sure the branch for zero alpha really ran, should the mask pattern or the plane size
    // change.
    EXPECT_GT (transparent, 0);
}

// A live display as the editor might draw it: a dark face with a lit bar graph and a ring.
juce::Image drawnDisplayFace (int width, int height)
{
    juce::Image face (juce::Image::ARGB, width, height, true);
    juce::Graphics g (face);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF0B1A24), 0, 0, juce::Colour (0xFF163A46), 0, float (height), false));
    g.fillAll();
    for (int i = 0; i < 12; ++i)
    {
        // The twelve bars span x 12 to 222 and leave room for the ring, which starts near 227 on a
        // face 320 wide. A narrower face would make them overlap.
        const auto bar = juce::Rectangle<float> (12.0f + i * 18.0f, 20.0f, 12.0f, height - 40.0f);
        g.setColour (juce::Colour (0xFF1F4D55));
        g.fillRect (bar);
        g.setColour (juce::Colour::fromHSV (0.45f - i * 0.035f, 0.8f, 1.0f, 1.0f));
        // The lit part grows from 0.2 of the bar's height to 0.915 for the last one, so it stays
        // inside its bar.
        g.fillRect (bar.withTop (bar.getBottom() - bar.getHeight() * (0.2f + 0.065f * i)));
    }
    g.setColour (juce::Colour (0xFFFFB347));
    g.drawEllipse (juce::Rectangle<float> (width - 90.0f, height * 0.5f - 40.0f, 80.0f, 80.0f), 6.0f);
    return face;
}

TEST (GlassComposition, AWarpedDisplayBehindGlassMatchesTheFormula)
{
    // The compositing chain at a production size: content warped into its quad, then the glass
    // plane over the canvas composed from that emission.
    constexpr int kWidth = 512, kHeight = 256;
    const Display::Quad corners { { { 70, 34 }, { 468, 18 }, { 490, 232 }, { 44, 214 } } };
    const auto display = skin::native::makeDisplayQuad ("screen", corners, kWidth, kHeight);
    const auto face = drawnDisplayFace (320, 160);
    const auto warped = skin::native::drawDisplayContent (display, face, {});

    Glass glass (33, 4.0f, 6.0f, kWidth, kHeight);
    glass.plane.x = glass.plane.y = 0;
    glass.emission = warped;
    // The warped image has to be placed with the bounds of the same display, since composeGlass
    // refuses an emission whose size differs from its bounds.
    glass.emissionBounds = { display.x, display.y, display.width, display.height };
    auto mask = skin::kit::drawFlat (kWidth, kHeight, 0xFFFFFFFF);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const auto edge = std::min ({ x, y, kWidth - 1 - x, kHeight - 1 - y });
            // A soft border: alpha 0 on the outermost pixels, 16 one pixel in, 240 at 15 and full
            // from 16 on. Without the min, 16 * 16 = 256 would wrap to 0 in the byte.
            mask.pixel (x, y)[3] = std::uint8_t (std::min (255, edge * 16));
            const auto k = std::size_t ((y * kWidth + x) * 3);
            // Brightest where x = 1.6 y + 40 and gone 60 pixels to either side: on row 100 it
            // peaks at x = 200 and ends at 140 and 260.
            const auto sheen = std::max (0.0f, 1.0f - std::abs (float (x - 1.6f * y - 40)) / 60.0f); // a diagonal reflection
            for (std::size_t c = 0; c < 3; ++c)
            {
                // Blue reflects most, at up to 0.354. Together with a transmission of 3 that stays
                // below linearMax 4, so the clamp does not flatten the highlight.
                glass.plane.reflection[k + c] = 0.004f + 0.35f * sheen * (c == 2 ? 1.0f : 0.8f);
                glass.plane.transmission[k + c] = c == 0 ? 2.6f : 3.0f;
            }
        }
    glass.plane.mask = skin::kit::argbImageOf (mask);
    const auto composed = glass.compose();

    juce::Image sheet (juce::Image::ARGB, kWidth, kHeight * 2, true);
    {
        juce::Graphics g (sheet);
        // The composed plane fades to transparent at its edges, so the sheet needs a solid ground.
        // The warped display fills the upper half and the glass the lower half.
        g.fillAll (juce::Colours::black);
        g.drawImageAt (warped, display.x, display.y);
        g.drawImageAt (composed, 0, kHeight);
    }
    test::saveSnapshotIfAsked (sheet, "QUORVANE_SNAPSHOTS", "glass-over-display.png");
    glass.expectFormula (composed);
}

TEST (GlassComposition, Refusals)
{
    // One defect per row: change() spoils a single aspect of a valid 3-level glass, and failure is
    // the sentence that must come back. For N of 1 the table is replaced by a matching 1 × 1 one,
    // so that the level count alone is at fault.
    struct Case
    {
        const char* name;
        std::function<void (Glass&)> change;
        const char* failure;
    };
    const Case cases[] = {
        { "N of 1", [] (Glass& g) { g.optics.lutSize = 1; g.optics.glassLut = skin::kit::argbImageOf (skin::kit::drawFlat (1, 1, 0xFF)); },
          text::kInvalidGlassInput },
        { "no table", [] (Glass& g) { g.optics.glassLut = {}; }, text::kInvalidGlassInput },
        { "a table of another size", [] (Glass& g) { g.optics.lutSize = 4; }, text::kInvalidGlassInput },
        { "no emission", [] (Glass& g) { g.emission = {}; }, text::kInvalidGlassInput },
        { "a mask of another size", [] (Glass& g) { g.plane.mask = skin::kit::argbImageOf (skin::kit::drawFlat (6, 3, 0xFF)); },
          text::kInvalidGlassInput },
        { "a reflection one value short", [] (Glass& g) { g.plane.reflection.pop_back(); }, text::kInvalidGlassMapDimensions },
        { "a transmission one value long", [] (Glass& g) { g.plane.transmission.push_back (0.0f); }, text::kInvalidGlassMapDimensions },
        { "an emission one pixel narrower than its bounds", [] (Glass& g) { g.emissionBounds.setWidth (17); }, text::kGlassEmissionBounds },
        { "cancelled before anything", [] (Glass&) {}, text::kObsoleteSkinLoad },
    };
    for (const auto& c : cases)
    {
        Glass glass (3, 1.0f, 1.0f);
        c.change (glass);
        // The last row leaves the glass intact and is refused through the callback. For the others
        // the callback answers false, so their sentence comes from the input.
        const bool cancelled = c.failure == text::kObsoleteSkinLoad;
        EXPECT_EQ (test::failureOf ([&] { (void) glass.compose ({}, [cancelled] { return cancelled; }); }), c.failure) << c.name;
    }

    // Asked once before the first row, then before each: the fifth answer is row 3's.
    Glass glass (3, 1.0f, 1.0f);
    int calls = 0;
    EXPECT_EQ (test::failureOf ([&] { (void) glass.compose ({}, [&calls] { return ++calls == 5; }); }), text::kObsoleteSkinLoad);
    // The callback says yes at exactly the fifth call. A lower count would mean a row went
    // unasked, a higher one that the work went on after the yes.
    EXPECT_EQ (calls, 5);
}
} // namespace

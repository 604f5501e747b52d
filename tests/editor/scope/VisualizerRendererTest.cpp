/*
 * Checks the visualiser from its parts up to whole images: mode names, level and gain, analysis,
 * image sizes, blur, the mode painters and the stroke helpers. Renderer tests pass the frame
 * number and the time in milliseconds by hand, so decay and caching are reproducible without
 * waiting. Painter tests skip the renderer: stateHolding ingests one analysed snapshot and
 * paintMode draws it on a transparent image, where the alpha shows what was drawn. Expected
 * positions are worked out in the tests from the same proportions the painters must keep.
 */
#include "editor/scope/VisualizerRenderer.h"

#include "editor/scope/GlowBlur.h"
#include "editor/scope/ScopeStroke.h"
#include "editor/scope/VisualizerModePainter.h"
#include "editor/scope/VisualizerModes.h"
#include "editor/scope/ScopeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvelo::ui044
{
namespace
{
using test::silentSnapshot;
using test::sineSnapshot;
using test::snapshotOf;

constexpr juce::uint32 kTrace = 0xffef8b61;

// A state holding the analysis of one snapshot at gain 1, with its phase still at 0.
VisualizerState stateHolding (const dsp::ScopeFrame& snapshot)
{
    VisualizerState state;
    // The analysis takes the gain as given, so 1 keeps a sample of 0.4 at 0.4 and the tests can
    // compute positions from the raw values.
    state.ingest (analyseSnapshot (snapshot, 1.0f), 0.0, 1.0, 0.35f);
    return state;
}

juce::Image paintMode (const VisualizerState& state, int mode, int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    paintVisualizerMode (state, g, float (width), float (height), mode, juce::Colour (kTrace), false, true,
                         juce::Colour (kTrace));
    return image;
}

// The largest alpha within a pixel of the point, for lines that fall between pixels.
float alphaAt (const juce::Image& image, float x, float y)
{
    float largest = 0.0f;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            largest = std::max (largest, image.getPixelAt (juce::roundToInt (x) + dx, juce::roundToInt (y) + dy).getFloatAlpha());
    return largest;
}
} // namespace

TEST (VisualizerModes, NamesAndIndices)
{
    EXPECT_EQ (visualizerModeIndex ("jump"), 0);
    EXPECT_EQ (visualizerModeIndex ("lissajous"), kLissajousMode);
    EXPECT_EQ (visualizerModeIndex ("ribbon"), kRibbonMode);
    EXPECT_EQ (visualizerModeIndex ("loudness"), 16);
    // An unknown name and an empty one both fall back to kTargetingMode instead of failing.
    EXPECT_EQ (visualizerModeIndex ("trench"), kTargetingMode);
    EXPECT_EQ (visualizerModeIndex (""), kTargetingMode);
    // Name and index must be inverse to each other for the whole range, or a mode would come back
    // as the fallback.
    for (int i = 0; i < kVisualizerModeCount; ++i)
        EXPECT_EQ (visualizerModeIndex (visualizerModeName (i)), i);
    for (const auto* persistent : { "matrix", "oscilloscope", "lissajous", "waveform", "ribbon" })
        EXPECT_TRUE (isPersistentVisualizerMode (visualizerModeIndex (persistent))) << persistent;
    EXPECT_FALSE (isPersistentVisualizerMode (visualizerModeIndex ("starfield")));
}

TEST (VisualizerRenderer, SetModeMapsIdsAndReleasesTheState)
{
    VisualizerRenderer renderer;
    // Ids outside 0 to 2 become 2, as 7 and -1 show. The loop ends on -1, so the render below runs
    // in mode 2.
    for (const auto [id, mode] : { std::pair { 1, 1 }, { 0, 0 }, { 2, 2 }, { 7, 2 }, { -1, 2 } })
    {
        renderer.setMode (id);
        EXPECT_EQ (renderer.mode(), mode) << id;
    }
    renderer.renderVisualizerImage (sineSnapshot (0.5f), 2, 64, 32, juce::Colour (kTrace), 1000.0);
    ASSERT_NE (renderer.visualizerState(), nullptr);
    renderer.setMode (2);
    EXPECT_NE (renderer.visualizerState(), nullptr) << "the same mode keeps the state";
    // A real change of mode drops both the state and the measured level, so nothing of the old
    // mode's loudness carries over.
    renderer.setMode (1);
    EXPECT_EQ (renderer.visualizerState(), nullptr);
    EXPECT_EQ (renderer.level(), 0.0f);
}

TEST (VisualizerRenderer, LevelFollowsPeaksAndDecays)
{
    VisualizerRenderer renderer;
    auto half = silentSnapshot();
    // One negative sample in one channel is enough: the level is the largest magnitude of both
    // channels, and the gain is 1 / 0.5 = 2.
    half.right[17] = -0.5f;
    EXPECT_FLOAT_EQ (renderer.measureLevel (half, 2, 1000.0), 2.0f);

    const auto loud = sineSnapshot (1.0f);
    const float peak = scopePeak (loud);
    renderer.measureLevel (loud, 3, 1100.0);
    EXPECT_FLOAT_EQ (renderer.level(), peak);
    // Frame number 3 was measured already, so neither the silence nor the time 1200 is taken in.
    // The decay below still counts from 1100.
    EXPECT_FLOAT_EQ (renderer.measureLevel (silentSnapshot(), 3, 1200.0), 1.0f / peak) << "same frame: stored value";

    const auto silence = silentSnapshot();
    // Ten steps of 0.1 s make one second of silence. With a time constant of 1.5 s the level falls
    // to exp(-1 / 1.5), about 0.51 of the peak.
    for (int step = 1; step <= 10; ++step)
        renderer.measureLevel (silence, std::uint64_t (3 + step), 1100.0 + 100.0 * step);
    EXPECT_NEAR (renderer.level(), peak * std::exp (-1.0 / 1.5), 1e-5);
    float gain = 0.0f;
    // After 20 s the level is below a hundred thousandth, whose reciprocal would be huge; the gain
    // must stop at 20.
    for (int step = 11; step <= 200; ++step)
        gain = renderer.measureLevel (silence, std::uint64_t (3 + step), 1100.0 + 100.0 * step);
    EXPECT_FLOAT_EQ (gain, 20.0f);
}

TEST (VisualizerRenderer, LevelSkipsNonFiniteSamplesAndClampsTheDelta)
{
    VisualizerRenderer renderer;
    auto odd = silentSnapshot();
    odd.left[0] = std::numeric_limits<float>::quiet_NaN();
    odd.left[1] = std::numeric_limits<float>::infinity();
    // NaN and infinity must not count as peaks, and the finite 40 is cut to 16, the highest level.
    odd.right[2] = 40.0f;
    renderer.measureLevel (odd, 2, 1000.0);
    EXPECT_FLOAT_EQ (renderer.level(), 16.0f);
    // The 60 s since the last frame decay as 0.1 s, so the level drops from 16 to about 14.97 and
    // not to nearly nothing.
    renderer.measureLevel (silentSnapshot(), 3, 61000.0);
    EXPECT_NEAR (renderer.level(), 16.0f * std::exp (-0.1 / 1.5), 1e-4) << "a long gap counts as 0.1 s";
}

TEST (VisualizerRenderer, AnalysisResamplesAndClamps)
{
    // Three samples 0, 1, 2 are stretched over 2048 points, so point i lies at 2 * i / 2047 and
    // the last one lands exactly on sample 2. The gain of 3 is stored beside the samples without
    // scaling them. Samples may exceed 1, while the RMS of about 1.15 and the peak of 2 are both
    // held at 1.
    const auto ramp = snapshotOf ([] (int i) { return float (i); }, [] (int) { return -0.25f; }, 3);
    auto frame = analyseSnapshot (ramp, 3.0f);
    EXPECT_FLOAT_EQ (frame.left (0), 0.0f);
    EXPECT_NEAR (frame.left (1023), 2.0f * 1023.0f / 2047.0f, 1e-5);
    EXPECT_FLOAT_EQ (frame.left (2047), 2.0f);
    EXPECT_FLOAT_EQ (frame.right (100), -0.25f);
    EXPECT_FLOAT_EQ (frame.fields[AnalysisFrame::kRmsRight], 0.25f);
    EXPECT_FLOAT_EQ (frame.fields[AnalysisFrame::kRmsLeft], 1.0f);
    EXPECT_FLOAT_EQ (frame.fields[AnalysisFrame::kPeak], 1.0f);
    EXPECT_FLOAT_EQ (frame.gain(), 3.0f);
    EXPECT_FLOAT_EQ (frame.fields[AnalysisFrame::kFirstDecibels], -120.0f);

    const auto single = analyseSnapshot (snapshotOf ([] (int) { return 0.7f; }, [] (int) { return 0.7f; }, 1), 1.0f);
    EXPECT_FLOAT_EQ (single.left (5), 0.0f) << "fewer than two samples analyse as silence";
    EXPECT_FLOAT_EQ (single.fields[AnalysisFrame::kPeak], 0.0f);

    // Four fields are pushed out of range by hand. The NaN gain turns into a neutral 1, while the
    // others move to the nearest end of their range: 16 for a sample, 0 for the spectrum and 24
    // for decibels.
    frame.fields[AnalysisFrame::kGain] = std::numeric_limits<float>::quiet_NaN();
    frame.fields[AnalysisFrame::kLeft] = 99.0f;
    frame.fields[AnalysisFrame::kSpectrum] = -3.0f;
    frame.fields[AnalysisFrame::kFirstDecibels] = 90.0f;
    clampAnalysisFrame (frame);
    EXPECT_FLOAT_EQ (frame.gain(), 1.0f);
    EXPECT_FLOAT_EQ (frame.left (0), 16.0f);
    EXPECT_FLOAT_EQ (frame.fields[AnalysisFrame::kSpectrum], 0.0f);
    EXPECT_FLOAT_EQ (frame.fields[AnalysisFrame::kFirstDecibels], 24.0f);
}

TEST (VisualizerRenderer, ImageSizesAreCappedTwice)
{
    // The size must fit 512 x 256 with its proportions kept. 1200 x 400 shrinks by 512 / 1200 to
    // 512 x 171, and 100 x 900 by 256 / 900 to 28 x 256. Smaller sizes are not enlarged, and a
    // side that is zero, negative or rounded away becomes 1.
    const struct
    {
        int width, height, expectedWidth, expectedHeight;
    } cases[] { { 1200, 400, 512, 171 }, { 1, 1, 1, 1 }, { 300, 100, 300, 100 }, { 100, 900, 28, 256 },
                { 0, -5, 1, 1 }, { 100000, 10, 512, 1 } };
    for (const auto& c : cases)
    {
        VisualizerRenderer renderer;
        renderer.setMode (1);
        const auto image = renderer.renderVisualizerImage (sineSnapshot (0.5f), 2, c.width, c.height,
                                                           juce::Colour (kTrace), 1000.0);
        EXPECT_EQ (image.getWidth(), c.expectedWidth) << c.width << " x " << c.height;
        EXPECT_EQ (image.getHeight(), c.expectedHeight) << c.width << " x " << c.height;
    }
    // The same fitting with a larger limit: 3000 is cut to 1536, and 864 * 0.512 gives 442.
    EXPECT_EQ (fittedImageSize (3000, 864, 1536, 864), (juce::Point<int> { 1536, 442 }));
}

TEST (VisualizerRenderer, WaveformModeRendersNothing)
{
    VisualizerRenderer renderer;
    // No setMode here: a new renderer is in waveform mode, which returns an invalid image and
    // creates no state.
    const auto image = renderer.renderVisualizerImage (sineSnapshot (0.5f), 2, 200, 100, juce::Colour (kTrace), 1000.0);
    EXPECT_FALSE (image.isValid());
    EXPECT_EQ (renderer.visualizerState(), nullptr);
}

TEST (VisualizerRenderer, GlowRadiusAndTrailOpacity)
{
    EXPECT_EQ (glowRadius (512, 171, 0.45f), 2);
    EXPECT_NEAR (trailOpacity (0.45f), 0.704f, 0.001f);
    // Both values have a floor: even a single pixel gets a radius of 1, and an argument of 0 still
    // gives an opacity of 0.1.
    EXPECT_EQ (glowRadius (1, 1, 1.0f), 1);
    EXPECT_EQ (glowRadius (1536, 864, 1.0f), 8);
    EXPECT_FLOAT_EQ (trailOpacity (0.0f), 0.1f);
}

TEST (VisualizerRenderer, BlurKeepsAFlatImageAndSpreadsAPoint)
{
    juce::Image image (juce::Image::ARGB, 9, 5, true), scratch (juce::Image::ARGB, 9, 5, true);
    image.setPixelAt (4, 2, juce::Colours::white);
    // Three passes of radius 1 carry the point at most three pixels. Column 6 is two away from
    // column 4 and gets some of it, column 0 is four away and must get none.
    boxBlurThreeTimes (image, scratch, 1);
    EXPECT_GT (image.getPixelAt (4, 2).getAlpha(), image.getPixelAt (6, 2).getAlpha());
    EXPECT_GT (image.getPixelAt (6, 2).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);

    juce::Image flat (juce::Image::ARGB, 6, 4, false), flatScratch (juce::Image::ARGB, 6, 4, true);
    flat.clear (flat.getBounds(), juce::Colour (0xff402010));
    // A radius of 3 makes a window of 7, wider than this image, so it hangs over the edges
    // everywhere; counting the outside as empty would darken the colour.
    boxBlurThreeTimes (flat, flatScratch, 3);
    EXPECT_EQ (flat.getPixelAt (0, 0), juce::Colour (0xff402010)) << "edge pixels are repeated";
    // Doubling takes 40, 20, 10 to 80, 40, 20 in hexadecimal. The alpha is scaled too and has to
    // stop at ff instead of wrapping round.
    scaleAllChannels (flat, 2.0f);
    EXPECT_EQ (flat.getPixelAt (5, 3).getARGB(), 0xff804020u);
}

TEST (VisualizerRenderer, GlowStretchMatchesAStretchedImageDraw)
{
    juce::Image glow (juce::Image::ARGB, 16, 8, true);
    // Colour and alpha both vary, so errors in interpolation and in blending show. The largest
    // values are 240, 210 and 220, which fit a byte.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            glow.setPixelAt (x, y, juce::Colour (juce::uint8 (x * 16), juce::uint8 (y * 30), 200, juce::uint8 ((x + y) * 10)));
    const auto base = [] {
        juce::Image image (juce::Image::RGB, 64, 32, false);
        image.clear (image.getBounds(), juce::Colour (0xff203040));
        return image;
    };
    auto ours = base(), expected = base();
    drawGlowStretched (ours, glow);
    {
        juce::Graphics g (expected);
        g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
        g.drawImage (glow, expected.getBounds().toFloat());
    }
    // The two outermost pixels are not compared and a difference of 4 per channel is allowed, so
    // the two methods need not agree on edges and rounding.
    for (int y = 2; y < 30; ++y)
        for (int x = 2; x < 62; ++x)
        {
            const auto a = ours.getPixelAt (x, y), b = expected.getPixelAt (x, y);
            ASSERT_NEAR (a.getRed(), b.getRed(), 4) << x << ", " << y;
            ASSERT_NEAR (a.getGreen(), b.getGreen(), 4) << x << ", " << y;
            ASSERT_NEAR (a.getBlue(), b.getBlue(), 4) << x << ", " << y;
        }
}

TEST (VisualizerRenderer, SameFrameRendersOnce)
{
    VisualizerRenderer renderer;
    renderer.setMode (2);
    const auto snapshot = sineSnapshot (0.5f);
    const auto first = renderer.renderVisualizerImage (snapshot, 2, 512, 256, juce::Colour (kTrace), 1000.0);
    const auto renders = renderer.visualizerState()->renderCount();
    const auto again = renderer.renderVisualizerImage (snapshot, 2, 512, 256, juce::Colour (kTrace), 1020.0);
    // Comparing juce::Image objects tests whether they share the same pixel data, so this asks for
    // the stored image itself and not for an equal copy. The later time alone is no reason to
    // render.
    EXPECT_EQ (again, first);
    EXPECT_EQ (renderer.visualizerState()->renderCount(), renders);

    renderer.renderVisualizerImage (snapshot, 2, 512, 256, juce::Colours::white, 1040.0);
    EXPECT_EQ (renderer.visualizerState()->renderCount(), renders + 1) << "a new colour renders again";
    renderer.renderVisualizerImage (snapshot, 3, 512, 256, juce::Colours::white, 1060.0);
    EXPECT_EQ (renderer.visualizerState()->renderCount(), renders + 2) << "a new frame renders again";
}

TEST (VisualizerRenderer, SwitchingModesStartsWithoutTrail)
{
    VisualizerRenderer switched;
    switched.setMode (2);
    for (std::uint64_t frame = 2; frame < 8; ++frame)
        switched.renderVisualizerImage (sineSnapshot (0.8f), frame, 400, 200, juce::Colour (kTrace), 1000.0 + 33.0 * double (frame));
    // The change must discard the six loud ribbon frames before the silent one is drawn.
    switched.setMode (1);
    const auto first = switched.renderVisualizerImage (silentSnapshot(), 9, 400, 200, juce::Colour (kTrace), 1400.0);

    VisualizerRenderer fresh;
    fresh.setMode (1);
    // The same frame number and time as above, so any difference in the pixels can only come from
    // what the first renderer kept.
    const auto expected = fresh.renderVisualizerImage (silentSnapshot(), 9, 400, 200, juce::Colour (kTrace), 1400.0);
    ASSERT_EQ (first.getBounds(), expected.getBounds());
    for (int y = 0; y < first.getHeight(); ++y)
        for (int x = 0; x < first.getWidth(); ++x)
            ASSERT_EQ (first.getPixelAt (x, y), expected.getPixelAt (x, y)) << x << ", " << y;
}

TEST (VisualizerModePainter, LissajousDrawsADotForSilenceAndTheDiagonalForMono)
{
    // At an odd size the centre falls in the middle of a pixel.
    const auto silent = paintMode (stateHolding (silentSnapshot()), kLissajousMode, 401, 401);
    EXPECT_GT (alphaAt (silent, 200.0f, 200.0f), 0.8f) << "the dot over the crossing axes";
    EXPECT_NEAR (alphaAt (silent, 100.0f, 200.0f), 0.24f, 0.03f) << "an axis";
    EXPECT_LT (alphaAt (silent, 150.0f, 150.0f), 0.01f);

    // At gain 1 a value v lies v * 176 pixels from the centre, to the right and upwards for
    // positive v: 0.4 gives (270.4, 129.6). The point mirrored in x must be empty, which catches a
    // flipped axis.
    const auto mono = paintMode (stateHolding (sineSnapshot (0.5f)), kLissajousMode, 400, 400);
    for (const float v : { -0.4f, -0.2f, 0.2f, 0.4f })
    {
        const float x = 200.0f + v * 0.44f * 400.0f, y = 200.0f - v * 0.44f * 400.0f;
        EXPECT_GT (alphaAt (mono, x, y), 0.5f) << v;
        EXPECT_LT (alphaAt (mono, 400.0f - x, y), 0.01f) << v;
    }
}

TEST (VisualizerModePainter, RibbonDrawsEighteenSineLinesForSilence)
{
    constexpr int width = 419, height = 400, n = 200;
    const auto ribbon = paintMode (stateHolding (silentSnapshot()), kRibbonMode, width, height);
    int lines = 0;
    // Walks down one column and counts the changes from no ink to ink. Neighbouring lines are 12
    // pixels apart at rest and their waves differ by at most 24 * 0.15 = 3.6, so they cannot merge
    // into one.
    bool inLine = false;
    for (int y = 0; y < height; ++y)
    {
        const bool ink = ribbon.getPixelAt (n, y).getFloatAlpha() > 0.05f;
        lines += ink && ! inLine ? 1 : 0;
        inLine = ink;
    }
    EXPECT_EQ (lines, 18);
    for (int f = 0; f < 18; ++f)
    {
        const float base = height / 2.0f + (float (f) - 8.5f) * 0.03f * height;
        const float y = base + 0.06f * height * float (std::sin (0.012 * n + 0.15 * f));
        EXPECT_GT (alphaAt (ribbon, float (n), y), 0.2f) << "line " << f;
    }
    EXPECT_TRUE (paintMode (stateHolding (silentSnapshot()), visualizerModeIndex ("starfield"), 50, 50)
                     .getPixelAt (25, 25)
                     .isTransparent());
}

TEST (ScopeStroke, FloorsOfThicknessAndOpacity)
{
    const auto strokeWith = [] (float thickness, float opacity) {
        juce::Image image (juce::Image::ARGB, 20, 20, true);
        juce::Graphics g (image);
        // The line runs at 10.5, the middle of pixel row 10, so that row's alpha shows thickness
        // and opacity directly.
        strokePolyline (g, { { 2.0f, 10.5f }, { 18.0f, 10.5f } }, juce::Colours::white, thickness, opacity, false);
        return image.getPixelAt (10, 10).getFloatAlpha();
    };
    EXPECT_GT (strokeWith (0.0f, 1.0f), 0.1f);
    // A thickness of 0 draws like 0.2. Opacity is held between 0 and 1, and NaN counts as 0.
    EXPECT_NEAR (strokeWith (0.0f, 1.0f), strokeWith (0.2f, 1.0f), 1e-3f);
    EXPECT_EQ (strokeWith (4.0f, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ (strokeWith (4.0f, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ (strokeWith (4.0f, 7.0f), strokeWith (4.0f, 1.0f));
}

TEST (ScopeStroke, ScopePointMapsTheInsetArea)
{
    juce::Component component;
    // An inset of 8 leaves an area of 100 x 50 from (18, 28), in the parent's coordinates. x runs
    // from 0 to 1 across it, and y from -1 at the bottom to 1 at the top, so y = 0 is row 28 + 25
    // = 53.
    component.setBounds (10, 20, 116, 66);
    EXPECT_EQ (scopePoint (component, 0.0f, 0.0f), (juce::Point<float> { 18.0f, 53.0f }));
    EXPECT_EQ (scopePoint (component, 1.0f, 1.0f), (juce::Point<float> { 118.0f, 28.0f }));
    // Smaller than the two insets together, so no area is left and the point falls on its corner
    // at (8, 8).
    component.setBounds (0, 0, 4, 4);
    EXPECT_EQ (scopePoint (component, 1.0f, -1.0f), (juce::Point<float> { 8.0f, 8.0f }));
}
} // namespace tarvelo::ui044

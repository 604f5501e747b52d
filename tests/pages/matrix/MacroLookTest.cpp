/*
 * Checks how a macro knob is painted from artwork: the slider position picks the frame with the
 * nearest value, and that frame is fitted into the knob's area. Frames meant for drawing are
 * filled with one colour each, so the pixel at the centre tells which one was used. While loading,
 * the knob stays blank; without artwork or a usable macro index, the fallback look paints it.
 */
#include "editor/looks/QuorvaneLookAndFeel.h"
#include "editor/text/DefaultTypeface.h"
#include "pages/matrix/ModSourcePalette.h"

#include <gtest/gtest.h>

#include <memory>

namespace tarvelo::ui
{
namespace
{
using skin::native::MatrixMacroArtwork;
using skin::native::ValueFrame;

// The green value 255 - i alone keeps frames 0 to 128 apart; the red of frame 128 wraps round to
// 0.
juce::Colour frameColour (int i) { return juce::Colour::fromRGB ((juce::uint8) (i * 2), (juce::uint8) (255 - i), (juce::uint8) (i * 37)); }

ValueFrame solidFrame (float value, juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, 8, 8, true);
    image.clear (image.getBounds(), colour);
    return { value, image };
}

// All strips get the same frames, so tests using this do not show which strip was read.
// DrawsTheFrameFittedAndCentred does, by filling strip 2 only.
std::shared_ptr<const MatrixMacroArtwork> artworkOf (const std::vector<float>& values)
{
    auto artwork = std::make_shared<MatrixMacroArtwork>();
    for (auto& strip : artwork->strips)
        for (size_t i = 0; i < values.size(); ++i)
            strip.push_back (solidFrame (values[i], frameColour ((int) i)));
    return artwork;
}

// Gives 129 values, since both 0 and 1 have a frame.
std::vector<float> evenValues()
{
    std::vector<float> values;
    for (int i = 0; i <= 128; ++i)
        values.push_back ((float) i / 128.0f);
    return values;
}

struct MacroLookTest : ::testing::Test
{
    void SetUp() override
    {
        useEmbeddedDefaultTypefaceOnDefaultLook();
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setSize (80, 80);
        knob.getProperties().set (kMacroIndexProperty, 2);
    }

    juce::Image render (juce::LookAndFeel_V4& look, float position)
    {
        juce::Image image (juce::Image::ARGB, 80, 80, true);
        juce::Graphics g (image);
        look.drawRotarySlider (g, 0, 0, 80, 80, position, 0.0f, 1.0f, knob);
        return image;
    }

    juce::Colour centre (float position) { return render (macro, position).getPixelAt (40, 40); }

    // Has to be declared before macro, which is built from it.
    wireframe::QuorvaneLookAndFeel fallback;
    ModSourcePalette::MacroLook macro { fallback };
    juce::Slider knob;
};

TEST_F (MacroLookTest, DrawsTheNearestFrameWithTiesToTheLower)
{
    macro.setArtwork (artworkOf (evenValues()));
    struct Case
    {
        float position;
        int frame;
    };
    // Dividing by 128 is exact in float, so 10.5 / 128 is a true tie. The position just below 20 /
    // 128 must still give 20, where cutting off the fraction would give 19.
    const Case cases[] {
        { 10.5f / 128.0f, 10 },           // half-way
        { 20.0f / 128.0f - 1.0e-4f, 20 }, // just below a frame's value
        { 20.0f / 128.0f, 20 },
        { 20.6f / 128.0f, 21 },
        { 1.5f, 128 },
        { -0.3f, 0 },
        { 0.0f, 0 },
        { 1.0f, 128 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (centre (c.position), frameColour (c.frame)) << c.position;
}

TEST_F (MacroLookTest, ReadsTheFramesValuesRatherThanTheirPlaces)
{
    // Counting places would fail here: 0.578125 * 2 is about 1.16 and rounds to frame 1, while by
    // value it is nearer to 0.875 than to 0.25.
    macro.setArtwork (artworkOf ({ 0.0f, 0.25f, 0.875f }));
    EXPECT_EQ (centre (0.5625f), frameColour (1)) << "a tie";
    EXPECT_EQ (centre (0.578125f), frameColour (2));
    EXPECT_EQ (centre (0.1f), frameColour (0));
}

TEST_F (MacroLookTest, DrawsTheFrameFittedAndCentred)
{
    auto artwork = std::make_shared<MatrixMacroArtwork>();
    // 16 x 8 scaled by 5 gives 80 x 40, so rows 20 to 59 are painted.
    juce::Image wide (juce::Image::ARGB, 16, 8, true);
    wide.clear (wide.getBounds(), juce::Colours::red);
    artwork->strips[2].push_back ({ 0.0f, wide });
    macro.setArtwork (artwork);
    const auto image = render (macro, 0.0f);
    EXPECT_EQ (image.getPixelAt (40, 40), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (1, 40), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (40, 10).getAlpha(), 0) << "proportions kept: 80 x 40 in the middle";
    EXPECT_EQ (image.getPixelAt (40, 70).getAlpha(), 0);
}

bool sameImage (const juce::Image& a, const juce::Image& b)
{
    // Runs over the size of a, so both images must be equally large, as those from render are.
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

bool isBlank (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;
    return true;
}

TEST_F (MacroLookTest, BlankWhileLoadingAndTheFallbackOtherwise)
{
    const auto drawnByFallback = render (fallback, 0.4f);
    // If the fallback painted nothing, the comparisons below could not tell it from a blank knob.
    ASSERT_FALSE (isBlank (drawnByFallback));
    EXPECT_TRUE (sameImage (render (macro, 0.4f), drawnByFallback)) << "no artwork";

    macro.setLoading (true);
    EXPECT_TRUE (isBlank (render (macro, 0.4f)));

    macro.setLoading (false);
    macro.setArtwork (artworkOf (evenValues()));
    knob.getProperties().set (kMacroIndexProperty, 4);
    EXPECT_TRUE (sameImage (render (macro, 0.4f), drawnByFallback)) << "index 4";
    knob.getProperties().remove (kMacroIndexProperty);
    EXPECT_TRUE (sameImage (render (macro, 0.4f), drawnByFallback)) << "no index";
}

TEST (NearestFrame, ClampsAndSplitsTiesDownwards)
{
    std::vector<ValueFrame> strip { { 0.0f, {} }, { 0.5f, {} }, { 1.0f, {} } };
    EXPECT_EQ (nearestFrame (strip, 0.25f), 0u);
    EXPECT_EQ (nearestFrame (strip, 0.26f), 1u);
    EXPECT_EQ (nearestFrame (strip, 0.75f), 1u);
    EXPECT_EQ (nearestFrame (strip, 0.76f), 2u);
    // NaN is near to no frame, yet the result has to be an index that exists in the strip.
    EXPECT_EQ (nearestFrame (strip, std::numeric_limits<float>::quiet_NaN()), 0u);
    EXPECT_EQ (nearestFrame ({ { 0.3f, {} } }, 0.9f), 0u);
}
} // namespace
} // namespace tarvelo::ui

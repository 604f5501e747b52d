/*
 * Compares StraightPixels and interpolatedStraight with JUCE's own Image::getPixelAt and
 * Colour::interpolatedWith, which serve as the reference. The results must be equal to the last
 * bit, with no tolerance, so a change of rounding in either function fails here.
 */
#include "skin/art/StraightPixels.h"
#include "tools/skinkit/KitOptics.h"
#include "tools/skinkit/KitPicture.h"

#include <gtest/gtest.h>

namespace
{
using namespace tarvelo;
using skin::native::interpolatedStraight;
using skin::native::StraightPixels;

// Copies the channels as they stand. The PixelARGB values in these tests hold straight colour, so
// unpremultiplying them here would spoil the comparison.
juce::Colour colourOf (juce::PixelARGB p) { return juce::Colour (p.getRed(), p.getGreen(), p.getBlue(), p.getAlpha()); }

// PixelARGB takes alpha first, whereas the Colour constructor above takes it last.
juce::PixelARGB pixelOf (juce::Colour c) { return { c.getAlpha(), c.getRed(), c.getGreen(), c.getBlue() }; }

TEST (StraightPixels, ReadsEveryFormatAsTheFrameworksPixelColour)
{
    // Translucent noise, so premultiplied storage rounds.
    const auto argb = skin::kit::argbImageOf (skin::kit::drawPattern (23, 11, 3, false));
    for (const auto format : { juce::Image::ARGB, juce::Image::RGB, juce::Image::SingleChannel })
    {
        const auto image = argb.convertedToFormat (format);
        const StraightPixels pixels (image);
        ASSERT_EQ (pixels.width(), 23);
        ASSERT_EQ (pixels.height(), 11);
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 23; ++x)
                ASSERT_EQ (colourOf (pixels.at (x, y)), image.getPixelAt (x, y)) << int (format) << ": " << x << ", " << y;
    }
}

TEST (StraightPixels, InterpolatesAsTheFrameworksColours)
{
    // The fixed seed makes a failure repeat with the same colours on each run.
    skin::kit::SplitMix64 random (77);
    for (int i = 0; i < 20000; ++i)
    {
        // One 64-bit draw supplies both colours, the low 32 bits for from and the high 32 for to.
        const auto bits = random.next();
        auto from = juce::Colour (juce::uint32 (bits));
        auto to = juce::Colour (juce::uint32 (bits >> 32));
        if (i % 4 == 0)
            from = from.withAlpha (juce::uint8 (255)), to = to.withAlpha (juce::uint8 (255));
        // Whole 1/255 steps, the halves between them and the ends beyond 0 and 1.
        const auto step = int (random.next() % 530) - 10;
        // step runs from -10 to 519, so the proportion runs from about -0.02 to 1.018. An even
        // step is a whole 1/255, such as 2 / 510, and an odd one lies halfway between two of them.
        const auto proportion = float (step) / 510.0f;
        ASSERT_EQ (colourOf (interpolatedStraight (pixelOf (from), pixelOf (to), proportion)), from.interpolatedWith (to, proportion))
            << from.toString() << " " << to.toString() << " " << proportion;
    }
}
} // namespace

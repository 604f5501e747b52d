/*
 * Draws the dark card and the dark button into an image on a light grey background and samples
 * single pixels of the body, the outline and the surroundings. Exact colours are compared where
 * the drawing is solid, and only a loss of brightness where the soft shadow lies.
 */
#include "editor/text/DarkCard.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
namespace
{
const juce::Colour kBackground (0xffe0e0e0);

juce::Image render (void (*draw) (juce::Graphics&, juce::Rectangle<float>), juce::Rectangle<float> area)
{
    juce::Image image (juce::Image::ARGB, 120, 100, true);
    juce::Graphics g (image);
    g.fillAll (kBackground);
    draw (g, area);
    return image;
}

// Asks for a clear drop of 0.05, not just any difference. The background's brightness is 224/255,
// about 0.878, so a grey passes from 211 downwards.
bool darker (juce::Colour c) noexcept
{
    return c.getBrightness() < kBackground.getBrightness() - 0.05f;
}
} // namespace

TEST (DarkCard, BodyOutlineAndAShadowBelowAndLeftNotAbove)
{
    const juce::Rectangle<float> card (30.0f, 20.0f, 60.0f, 50.0f);
    const auto image = render (drawDarkCard, card);
    EXPECT_EQ (image.getPixelAt (60, 45), juce::Colour (0xff121211));
    EXPECT_EQ (image.getPixelAt (60, 20), juce::Colour (0xff3c3b3a)); // top border, 1.484 thick
    EXPECT_EQ (image.getPixelAt (30, 45), juce::Colour (0xff3c3b3a)); // left border

    // The card ends at y = 70 and starts at x = 30, so the samples lie 4 pixels below it and 2 to
    // its left.
    EXPECT_TRUE (darker (image.getPixelAt (60, 74))) << "shadow below";
    EXPECT_TRUE (darker (image.getPixelAt (28, 45))) << "shadow to the left";
    EXPECT_EQ (image.getPixelAt (60, 18), kBackground) << "no shadow above";
    EXPECT_EQ (image.getPixelAt (60, 10), kBackground);
    // Here the sample is 15 pixels below the card, past the reach of the shadow.
    EXPECT_EQ (image.getPixelAt (60, 85), kBackground) << "the shadow ends";
}

TEST (DarkCard, ButtonBodyAndOutline)
{
    const juce::Rectangle<float> button (20.0f, 30.0f, 40.0f, 20.0f);
    const auto image = render (drawDarkButton, button);
    EXPECT_EQ (image.getPixelAt (40, 40), juce::Colour (0xff202222));
    EXPECT_EQ (image.getPixelAt (40, 30), juce::Colour (0xff555651));
    EXPECT_EQ (image.getPixelAt (20, 40), juce::Colour (0xff555651));
    // Two pixels above the button, which starts at y = 30; the next sample is as close to its
    // lower edge at 50.
    EXPECT_EQ (image.getPixelAt (40, 28), kBackground) << "no shadow";
    EXPECT_EQ (image.getPixelAt (40, 52), kBackground);
}
} // namespace tarvelo::ui

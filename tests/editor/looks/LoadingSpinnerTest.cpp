/*
 * Draws the spinner into images at chosen clock times and samples their pixels, so no test has to
 * wait for a timer. The other tests check the component's state: it starts hidden, lets clicks
 * through and stops its timer when it is hidden.
 */
#include "editor/looks/LookTestSupport.h"
#include "editor/looks/DarkColours.h"
#include "editor/looks/LoadingSpinner.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
namespace
{
constexpr float kPi = juce::MathConstants<float>::pi;

juce::Image spinner (int side, juce::uint32 clockMs)
{
    juce::Image image (juce::Image::ARGB, side, side, true);
    juce::Graphics g (image);
    LoadingSpinner::drawSpinner (g, image.getBounds().toFloat(), clockMs);
    return image;
}

// Sums alpha as fractions, so a half covered edge pixel counts as half a pixel of area.
float coverage (const juce::Image& image)
{
    float sum = 0.0f;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            sum += image.getPixelAt (x, y).getFloatAlpha();
    return sum;
}

// Angles run clockwise from twelve o'clock; at side 200 the samples lie 72 pixels from the centre.
juce::Colour onRing (const juce::Image& image, float angle)
{
    const auto side = float (image.getWidth());
    const auto point = juce::Point<float> (side / 2.0f, side / 2.0f).getPointOnCircumference (0.36f * side, angle);
    return image.getPixelAt (int (point.x), int (point.y));
}

// Leaves room for small blending differences, while the alpha limit rejects an empty or faint
// pixel whatever its colour.
bool near (juce::Colour a, juce::Colour b)
{
    return std::abs (int (a.getRed()) - int (b.getRed())) < 8 && std::abs (int (a.getGreen()) - int (b.getGreen())) < 8
           && std::abs (int (a.getBlue()) - int (b.getBlue())) < 8 && a.getAlpha() > 240;
}
} // namespace

TEST (LoadingSpinner, CreatedHiddenAndTransparentToClicks)
{
    LoadingSpinner spinner;
    EXPECT_FALSE (spinner.isVisible());
    EXPECT_FALSE (spinner.isTimerRunning());
    // Both start as true so that the false values must come from the call.
    bool self = true, children = true;
    spinner.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
}

TEST (LoadingSpinner, HidingStopsItsTimerWhenTheOwnerDoesNot)
{
    LoadingSpinner spinner;
    spinner.setVisible (true);
    spinner.startTimerHz (20);
    ASSERT_TRUE (spinner.isTimerRunning());
    spinner.setVisible (false);
    EXPECT_FALSE (spinner.isTimerRunning());
}

TEST (LoadingSpinner, ArcCoversSevenTenthsOfTheTurnFromTheClock)
{
    // At clock 0 the arc runs from 0 to 1.4 pi, so 1.35 pi is still inside it and 1.5 pi is in the
    // gap.
    const auto start = spinner (200, 0);
    test::saveSnapshot (start, "spinner");
    EXPECT_TRUE (near (onRing (start, 0.05f * kPi), dark::accent));
    EXPECT_TRUE (near (onRing (start, 0.7f * kPi), dark::accent));
    EXPECT_TRUE (near (onRing (start, 1.35f * kPi), dark::accent));
    EXPECT_TRUE (near (onRing (start, 1.5f * kPi), dark::line)) << "the gap shows the ring";
    EXPECT_TRUE (near (onRing (start, 1.7f * kPi), dark::line));
    EXPECT_TRUE (near (onRing (start, 1.95f * kPi), dark::line));

    // The three whole turns drop out and the arc starts half a turn later, at pi. It ends at 2.4
    // pi, the same place as 0.4 pi, so 0.7 pi is now in the gap.
    const auto halfTurn = spinner (200, 600 + 3 * LoadingSpinner::kTurnMs);
    EXPECT_TRUE (near (onRing (halfTurn, 1.7f * kPi), dark::accent));
    EXPECT_TRUE (near (onRing (halfTurn, 0.7f * kPi), dark::line));
}

TEST (LoadingSpinner, ASmallSpinnerDrawsOnePixelWide)
{
    // A ring of radius 3.6 one pixel wide covers 2 pi x 3.6 = 22.6 pixels; 0.055 x 10 would cover 12.4.
    const auto total = coverage (spinner (10, 0));
    EXPECT_GT (total, 19.0f);
    EXPECT_LT (total, 27.0f);
    EXPECT_EQ (spinner (10, 0).getPixelAt (5, 5).getAlpha(), 0);
}
} // namespace tarvelo::ui

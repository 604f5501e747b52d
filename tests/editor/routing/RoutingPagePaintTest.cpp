#include "editor/routing/RoutingPage.h"
#include "parameters/ParameterLookup.h"

#include "support/CountingUiModel.h"
#include "support/ImageSnapshots.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tarvelo::ui::test
{
namespace
{
std::uint16_t indexOf (std::string_view id) { return (std::uint16_t) state::parameterIndexOf (id); }

// At scale 1 the canvas sits at (24, 20) on a 1048 x 510 page.
juce::Point<int> onPage (int canvasX, int canvasY) { return { 24 + canvasX, 20 + canvasY }; }

// The centre of a route button's dot: 2 px inset, then 14 + 3 from the left, at the middle.
juce::Point<int> dotCentre (int oscillator, int column) { return onPage (100 + 178 * column + 2 + 17, 62 + 39 * oscillator + 17); }

// The middle of white key k (counted from the left) of oscillator i's strip, below the black keys
// and clear of the C labels.
juce::Point<int> whiteKeyPixel (int oscillator, int k)
{
    return onPage (100 + (int) ((float (k) + 0.5f) * 690.0f / 75.0f), 286 + 53 * oscillator + 26);
}

class RoutingPagePaint : public ::testing::Test
{
protected:
    juce::Image render (const char* snapshotName)
    {
        RoutingPage page (model);
        page.setSize (1048, 510);
        auto image = page.createComponentSnapshot (page.getLocalBounds(), true, 1.0f);
        tarvelo::test::saveSnapshotIfAsked (image, "QUORVANE_SNAPSHOT_DIR", snapshotName);
        return image;
    }

    CountingUiModel model;
};
} // namespace

TEST_F (RoutingPagePaint, FillRouteDotsAndKeys)
{
    model.values[indexOf ("osc1.fx.sat")] = 1.0f;
    model.values[indexOf ("osc2.fx.delay")] = 1.0f;
    model.values[indexOf ("osc1.key.low")] = 48.0f / 127.0f;
    model.values[indexOf ("osc1.key.high")] = 71.0f / 127.0f;
    model.values[indexOf ("osc2.key.high")] = 1.0f;
    const auto image = render ("routing-page.png");

    for (const auto outside : { juce::Point<int> (3, 3), juce::Point<int> (1044, 506), juce::Point<int> (12, 300) })
        EXPECT_EQ (image.getPixelAt (outside.x, outside.y).getARGB(), 0xff121211u) << outside.toString();

    EXPECT_EQ (image.getPixelAt (dotCentre (0, 0).x, dotCentre (0, 0).y).getARGB(), 0xffcf4747u);
    EXPECT_EQ (image.getPixelAt (dotCentre (1, 3).x, dotCentre (1, 3).y).getARGB(), 0xffcf4747u);
    EXPECT_EQ (image.getPixelAt (dotCentre (0, 1).x, dotCentre (0, 1).y).getARGB(), 0xff3c3b3au);
    EXPECT_EQ (image.getPixelAt (dotCentre (2, 4).x, dotCentre (2, 4).y).getARGB(), 0xff3c3b3au);

    // An "on" button's face is lit, an "off" one's is the page colour.
    const auto onFace = onPage (100 + 150, 62 + 8);
    const auto offFace = onPage (278 + 150, 62 + 8);
    EXPECT_EQ (image.getPixelAt (onFace.x, onFace.y).getARGB(), 0xff282726u);
    EXPECT_EQ (image.getPixelAt (offFace.x, offFace.y).getARGB(), 0xff121211u);

    // Oscillator 1 plays 48..71: E3 (white key 30) and E4 (37) inside, E2 (23) and E5 (44) outside.
    for (const auto k : { 30, 37 })
        EXPECT_EQ (image.getPixelAt (whiteKeyPixel (0, k).x, whiteKeyPixel (0, k).y).getARGB(), 0xffcf9895u) << k;
    for (const auto k : { 23, 44 })
        EXPECT_EQ (image.getPixelAt (whiteKeyPixel (0, k).x, whiteKeyPixel (0, k).y).getARGB(), 0xffb9b7aeu) << k;
    // Oscillator 3 plays only key 0: white key 2 is outside; oscillator 2 plays everything.
    EXPECT_EQ (image.getPixelAt (whiteKeyPixel (2, 2).x, whiteKeyPixel (2, 2).y).getARGB(), 0xffb9b7aeu);
    EXPECT_EQ (image.getPixelAt (whiteKeyPixel (1, 74).x, whiteKeyPixel (1, 74).y).getARGB(), 0xffcf9895u);

    // The titles and captions leave ink where they are drawn.
    EXPECT_GT (tarvelo::test::inkPixels (image, { 24, 20, 400, 28 }), 100) << "OSCILLATOR FX ROUTING";
    EXPECT_GT (tarvelo::test::inkPixels (image, { 124 + 178 * 3, 52, 166, 26 }), 20) << "DELAY";
    EXPECT_GT (tarvelo::test::inkPixels (image, { 24, 82 + 39 * 2, 88, 34 }), 20) << "OSC 3";
    EXPECT_GT (tarvelo::test::inkPixels (image, { 124, 274, 690, 23 }, 0.3f), 50) << "the drag hint";
}

TEST_F (RoutingPagePaint, ALowKeyAboveTheHighShowsNoKeyInRange)
{
    model.values[indexOf ("osc1.key.low")] = 100.0f / 127.0f;
    model.values[indexOf ("osc1.key.high")] = 50.0f / 127.0f;
    const auto image = render ("routing-page-muted.png");
    for (const auto k : { 0, 30, 60, 74 })
        EXPECT_EQ (image.getPixelAt (whiteKeyPixel (0, k).x, whiteKeyPixel (0, k).y).getARGB(), 0xffb9b7aeu) << k;
}
} // namespace tarvelo::ui::test

namespace tarvelo::ui::test
{
TEST (RouteButtonPaint, TheOutlineIsFullOnlyUnderTheMouse)
{
    RoutingPage::RouteButton button;
    button.setSize (166, 34);
    auto outlineAt = [&button] (bool highlighted) {
        juce::Image image (juce::Image::ARGB, 166, 34, true);
        juce::Graphics g (image);
        button.paintButton (g, highlighted, false);
        return image.getPixelAt (2, 17); // the left edge, 2 px in
    };
    EXPECT_EQ (outlineAt (true).getARGB(), 0xff3c3b3au);
    const auto resting = outlineAt (false);
    EXPECT_LT (resting.getBrightness(), juce::Colour (0xff3c3b3a).getBrightness());
    EXPECT_GT (resting.getBrightness(), juce::Colour (0xff121211).getBrightness());
}
} // namespace tarvelo::ui::test

/*
 * Renders single matrix rows, the grain image and the whole page into images and checks chosen
 * pixels. Most row tests go through rowImage, which sets up row 0 and its source's level, pushes
 * the state and returns the snapshot. Expected colours are mostly worked out from an untouched
 * panel pixel of the same image, so those checks hold for whatever panel colour the look paints.
 * The last test draws both layouts and can save them as pictures.
 */
#include "pages/matrix/MatrixPageRig.h"

#include "pages/matrix/MatrixPanel.h"
#include "support/ImageSnapshots.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tarvelo::ui
{
namespace
{
using test::MatrixPageRig;
using Row = preview::ModMatrixModel::Row;

const juce::Colour kAccent (0xffef8e84);

juce::Image renderOf (juce::Component& component)
{
    // Scale 1.0 keeps one image pixel per component unit, so the coordinates sampled in the tests
    // are layout coordinates.
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

::testing::AssertionResult near (juce::Colour actual, juce::Colour expected, int tolerance = 3)
{
    // Compares red, green and blue one by one and leaves alpha out, so a difference in opacity
    // alone goes unnoticed.
    const auto off = [] (juce::uint8 a, juce::uint8 b) { return std::abs (int (a) - int (b)); };
    if (off (actual.getRed(), expected.getRed()) <= tolerance && off (actual.getGreen(), expected.getGreen()) <= tolerance
        && off (actual.getBlue(), expected.getBlue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.toDisplayString (true) << " is not " << expected.toDisplayString (true);
}

// The level is stored under the row's own source, because the live marker follows that source's
// value. Both writes must come before push, which hands the state to the page.
juce::Image rowImage (bool production, const Row& settings, float level)
{
    MatrixPageRig rig (production, production ? 983 : 796);
    rig.matrix.view.rows[0] = settings;
    rig.matrix.view.sourceValues[(size_t) settings.source] = level;
    rig.push();
    return renderOf (rig.row (0));
}

// Above the value text, inside the bar's height.
constexpr int kBarY = 11;

// Half depth is 99 units, since 100 percent spans 198. From a zero line at x 488 the bar ends at
// 587, so 585 is covered and 589 is bare.
TEST (ModMatrixPaint, UnipolarDepthFillsFromTheZeroLineRightwards)
{
    const auto image = rowImage (false, { 1, 0, 50.0f, false }, 0.0f);
    // x 640 lies beyond the bar at this depth, so it gives the bare panel colour.
    const auto panel = image.getPixelAt (640, kBarY);
    const auto bar = panel.overlaidWith (juce::Colours::black.withAlpha (0.55f));
    for (const int x : { 490, 530, 585 })
        EXPECT_TRUE (near (image.getPixelAt (x, kBarY), bar)) << x;
    for (const int x : { 589, 600, 480, 300 })
        EXPECT_TRUE (near (image.getPixelAt (x, kBarY), panel)) << x;
}

// A bipolar bar keeps the same 99 units but centres them: 49.5 either side of 488 gives 438.5 to
// 537.5. That is why 440 and 536 are covered while 436 and 539 are not.
TEST (ModMatrixPaint, BipolarDepthFillsAroundTheZeroLine)
{
    const auto image = rowImage (false, { 1, 0, 50.0f, true }, 0.5f);
    const auto panel = image.getPixelAt (640, kBarY);
    const auto bar = panel.overlaidWith (juce::Colours::black.withAlpha (0.55f));
    for (const int x : { 440, 460, 536 })
        EXPECT_TRUE (near (image.getPixelAt (x, kBarY), bar)) << x;
    for (const int x : { 436, 539, 600 })
        EXPECT_TRUE (near (image.getPixelAt (x, kBarY), panel)) << x;
    // The half-covered end pixels.
    EXPECT_FALSE (near (image.getPixelAt (438, kBarY), panel, 20));
    // Pixel 438 is cut in half by the edge at 438.5, so it must stand clearly apart from both the
    // panel and the full bar.
    EXPECT_FALSE (near (image.getPixelAt (438, kBarY), bar, 20));
}

TEST (ModMatrixPaint, LiveMarkerOfAFullLevelSitsAtTheBarsEnd)
{
    // Level 1 puts the marker at the full depth, x 587, so its two dark columns are 586 and 587.
    // The looser tolerance of 40 on the neighbours shows they are far from black, not just
    // slightly lighter.
    const auto image = rowImage (false, { 1, 0, 50.0f, false }, 1.0f);
    // Above the bar, within the marker's height (from y 7).
    EXPECT_TRUE (near (image.getPixelAt (586, 8), juce::Colours::black));
    EXPECT_TRUE (near (image.getPixelAt (587, 8), juce::Colours::black));
    EXPECT_FALSE (near (image.getPixelAt (583, 8), juce::Colours::black, 40));
    EXPECT_FALSE (near (image.getPixelAt (590, 8), juce::Colours::black, 40));
}

TEST (ModMatrixPaint, ProductionBarIsTheAccentAtAQuarterAndAnUnderline)
{
    const auto image = rowImage (true, { 1, 0, 50.0f, false }, 0.0f);
    const auto panel = image.getPixelAt (640, 14);
    EXPECT_TRUE (near (image.getPixelAt (530, 14), panel.overlaidWith (kAccent.withAlpha (0.23f))));
    EXPECT_TRUE (near (image.getPixelAt (600, 14), panel));
    // The underline closes the bar at y 43.5..45 (cell y 8, height 40).
    EXPECT_FALSE (near (image.getPixelAt (530, 44), image.getPixelAt (530, 14), 10));
}

// Pins single pixels and the overall alpha range, so a change to the hash shows up even if the
// grain still looks similar.
TEST (ModMatrixPaint, GrainPixelsFollowTheHash)
{
    const auto grain = makeMatrixGrain();
    ASSERT_EQ (grain.getBounds(), juce::Rectangle<int> (0, 0, 64, 64));
    struct Case
    {
        int x, y;
        bool white;
        int alpha;
    };
    for (const auto& c : { Case { 0, 0, false, 2 }, Case { 1, 0, true, 3 }, Case { 0, 1, true, 6 }, Case { 63, 63, true, 6 } })
    {
        const auto pixel = grain.getPixelAt (c.x, c.y);
        EXPECT_EQ (pixel.getAlpha(), c.alpha) << c.x << ", " << c.y;
        // Red alone tells white from black here, and it reads back as 255 even at an alpha of 2
        // because getPixelAt undoes the premultiplication.
        EXPECT_EQ (pixel.getRed(), c.white ? 255 : 0) << c.x << ", " << c.y;
    }
    // Starting at the opposite extremes lets the first pixel replace both values.
    int lightest = 255, heaviest = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            lightest = std::min (lightest, (int) grain.getPixelAt (x, y).getAlpha());
            heaviest = std::max (heaviest, (int) grain.getPixelAt (x, y).getAlpha());
        }
    EXPECT_EQ (lightest, 2);
    EXPECT_EQ (heaviest, 9);
}

TEST (ModMatrixPaint, WholePageInBothLayouts)
{
    for (const bool production : { false, true })
    {
        MatrixPageRig rig (production, production ? 983 : 796);
        rig.ui.names[0] = "BASS";
        rig.matrix.view.rows[0] = { 1, 0, 25.0f, false };
        rig.matrix.view.rows[1] = { 11, 57, -40.0f, true };
        rig.matrix.view.rows[2] = { 17, 105, 100.0f, false };
        // Row 3 is skipped on purpose of coverage: the page is drawn with a gap between used rows.
        rig.matrix.view.rows[4] = { 8, 16, -7.5f, false };
        rig.matrix.view.sourceValues[1] = 0.8f;
        rig.matrix.view.sourceValues[11] = 0.25f;
        rig.matrix.view.sourceValues[17] = 0.5f;
        rig.push();
        // The focus moves after the rows have arrived, and the second push follows it, so the
        // image shows a state pushed with row 4 focused.
        rig.page->focusRow (4);
        rig.push();
        const auto image = renderOf (*rig.page);
        tarvelo::test::saveSnapshotIfAsked (image, "QUORVANE_LOOK_SNAPSHOTS",
                                            production ? "matrix-page-production.png" : "matrix-page-standard.png");
        if (production)
        {
            EXPECT_TRUE (near (image.getPixelAt (300, 69), juce::Colour (0xff3c3b3a))) << "the rule under the headings";
            EXPECT_TRUE (near (image.getPixelAt (1084, 44), juce::Colour (0xff282726).brighter (0.035f)))
                << "the header strip";
        }
        else
        {
            // Antialiased text has no dependable single pixel, so dark pixels are counted across
            // the heading band and just have to exceed 100.
            int ink = 0;
            for (int y = 42; y < 66; ++y)
                for (int x = 288; x < 1728; ++x)
                    ink += image.getPixelAt (x, y).getBrightness() < 0.5f ? 1 : 0;
            EXPECT_GT (ink, 100) << "the headings";
            EXPECT_TRUE (near (image.getPixelAt (300, 69), juce::Colour (0xffaaaaaa)));
        }
    }
}
} // namespace
} // namespace tarvelo::ui

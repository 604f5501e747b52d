/*
 * Renders the page, a module or a grip to an image, then compares single pixels or counts those
 * that differ from the background. Coordinates start at the corner of the component that was
 * rendered, so a rectangle for the page does not fit a module's image. A value set on the fake
 * model is followed by refresh() before the next image is taken.
 */
#include "pages/r30/EffectsPageRig.h"
#include "support/ImageSnapshots.h"

#include <gtest/gtest.h>

namespace tarvelo::ui::r30
{
namespace
{
// Compared for exact equality, so sample points must lie in flat areas or on whole-pixel edges.
constexpr juce::uint32 kPageFill = 0xffe5e1d7;
constexpr juce::uint32 kPanelFill = 0xffeae5d6;
constexpr juce::uint32 kPanelStroke = 0xff9ba29b;

juce::Image snapshot (juce::Component& component)
{
    // Scale 1 makes one layout unit one pixel.
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

// Pixels of the area that differ from the background colour.
int inkedPixels (const juce::Image& image, juce::Rectangle<int> area, juce::uint32 background)
{
    // The area must lie inside the image: JUCE reads points beyond it as transparent, and they
    // would count as ink.
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt (x, y).getARGB() != background ? 1 : 0;
    return count;
}

juce::uint32 argbAt (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y).getARGB(); }
} // namespace

TEST (R30EffectsPagePaint, PanelsWithTheirInsetOutline)
{
    test::EffectsPageRig rig;
    const auto image = snapshot (*rig.page);
    tarvelo::test::saveSnapshotIfAsked (image, "QUORVANE_SNAPSHOT_DIR", "r30-effects-page.png");

    EXPECT_EQ (argbAt (image, 4, 500), kPageFill);
    // SAT ends at 24 + 284 = 308 and the next slot starts at 24 + 298 = 322.
    EXPECT_EQ (argbAt (image, 315, 500), kPageFill) << "between SAT and LOFI";
    // SAT's panel at (24, 114, 284, 560): a one-unit outline on its edge pixels, the fill inside.
    EXPECT_EQ (argbAt (image, 23, 500), kPageFill);
    EXPECT_EQ (argbAt (image, 24, 500), kPanelStroke);
    EXPECT_EQ (argbAt (image, 25, 500), kPanelFill);
    // The last column is 24 + 284 - 1 = 307, and in the same way the last row is 114 + 560 - 1 =
    // 673.
    EXPECT_EQ (argbAt (image, 307, 500), kPanelStroke);
    EXPECT_EQ (argbAt (image, 306, 500), kPanelFill);
    EXPECT_EQ (argbAt (image, 150, 114), kPanelStroke);
    EXPECT_EQ (argbAt (image, 150, 115), kPanelFill);
    EXPECT_EQ (argbAt (image, 150, 673), kPanelStroke);
    EXPECT_EQ (argbAt (image, 150, 674), kPageFill);
    // The ADVANCED panel at (24, 704, 1488, 260) is the page's own.
    EXPECT_EQ (argbAt (image, 800, 704), kPanelStroke);
    EXPECT_EQ (argbAt (image, 800, 706), kPanelFill);
    // Titles and captions are inked inside their rectangles.
    EXPECT_GT (inkedPixels (image, { 40, 126, 252, 22 }, kPanelFill), 20) << "SAT";
    EXPECT_GT (inkedPixels (image, { 24, 18, 1488, 28 }, kPageFill), 50) << "EFFECTS";
}

TEST (R30EffectsPagePaint, FluxLabelsShowOnlyUnderFlux)
{
    test::EffectsPageRig rig;
    // MOD sits in the third slot, so its corner on the page is (24 + 2 * 298, 114) = (620, 114),
    // which is subtracted here.
    const juce::Rectangle<int> timeLabel (728 - 620, 358 - 114, 64, 16); // MOD's TIME, in the module
    const juce::Rectangle<int> stereoLabel (324, 816, 276, 16);           // FLUX STEREO, on the page

    EXPECT_GT (inkedPixels (snapshot (rig.module (4)), timeLabel, kPanelFill), 20);
    EXPECT_GT (inkedPixels (snapshot (*rig.page), stereoLabel, kPanelFill), 20);

    rig.set ("mod.type", 1.0f);
    rig.page->refresh();
    // Exactly 0, so even a faint remainder of the label fails.
    EXPECT_EQ (inkedPixels (snapshot (rig.module (4)), timeLabel, kPanelFill), 0);
    const auto phaser = snapshot (*rig.page);
    tarvelo::test::saveSnapshotIfAsked (phaser, "QUORVANE_SNAPSHOT_DIR", "r30-effects-page-phaser.png");
    EXPECT_EQ (inkedPixels (phaser, stereoLabel, kPanelFill), 0);
    EXPECT_GT (inkedPixels (phaser, { 72, 828, 80, 16 }, kPanelFill), 10) << "DAMP is not flux only";

    rig.set ("mod.type", 0.0f);
    rig.page->refresh();
    EXPECT_GT (inkedPixels (snapshot (rig.module (4)), timeLabel, kPanelFill), 20);
}

TEST (R30EffectsPagePaint, ADraggedModulesGripDotsAreHighlighted)
{
    test::EffectsPageRig rig;
    const juce::Point<int> middleDot (30, 9); // the grip is 60 x 18, its dots centred
    // The grip is rendered without the page behind it, so alpha gives the opacity of the dot
    // itself.
    const auto idle = snapshot (rig.grip (2)).getPixelAt (middleDot.x, middleDot.y).getAlpha();

    // Stays pressed until release() below, so the images in between show the drag in progress.
    auto drag = rig.dragBy (2, 40.0f);
    const auto dragged = snapshot (rig.grip (2)).getPixelAt (middleDot.x, middleDot.y).getAlpha();
    EXPECT_EQ (dragged, 255);
    EXPECT_LT (idle, 200);
    EXPECT_EQ (snapshot (rig.grip (3)).getPixelAt (middleDot.x, middleDot.y).getAlpha(), idle) << "LOFI is not dragged";
    tarvelo::test::saveSnapshotIfAsked (snapshot (*rig.page), "QUORVANE_SNAPSHOT_DIR", "r30-effects-page-drag.png");

    drag.release();
    EXPECT_EQ (snapshot (rig.grip (2)).getPixelAt (middleDot.x, middleDot.y).getAlpha(), idle);
}
} // namespace tarvelo::ui::r30

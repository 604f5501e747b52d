/*
 * Paints the main page into an image and compares single pixels with the panel table: bare
 * background between panels, stroke and fill of one framed panel, and the placement of one
 * caption. The expected places and colours of panels come from the geometry table, so moving a
 * panel there moves the checks with it, while the background points and colour are fixed here.
 */
#include "pages/r73/MainPageRig.h"
#include "pages/r73/MainPageTables.h"
#include "support/ImageSnapshots.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvelo::ui::r73
{
namespace
{
// Calls the page's own paint and not that of its children, so controls cannot cover the pixels
// under test.
juce::Image paintedPage (MainPage& page)
{
    juce::Image image (juce::Image::ARGB, MainPage::kWidth, MainPage::kHeight, true);
    juce::Graphics g (image);
    page.paint (g);
    return image;
}

// The right and bottom edges are outside: a panel at x 10 with width 5 covers 10 to 14.
bool insideAnyPanel (juce::Point<int> point)
{
    return std::any_of (geometry::kPanels.begin(), geometry::kPanels.end(), [point] (const auto& panel) {
        return juce::Rectangle<int> (panel.bounds.x, panel.bounds.y, panel.bounds.width, panel.bounds.height).contains (point);
    });
}

// The ref must be in the table, as the result of the search is dereferenced without a check.
const geometry::PanelSpec& panelWithRef (std::string_view ref)
{
    return *std::find_if (geometry::kPanels.begin(), geometry::kPanels.end(),
                          [ref] (const auto& panel) { return ref == panel.sourceRef; });
}

// Counts the pixels that inkPixels leaves out at a threshold of 0.5.
int darkPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    return area.getWidth() * area.getHeight() - tarvelo::test::inkPixels (image, area, 0.5f);
}
} // namespace

TEST (R73MainPagePaint, PanelsAndTextsAtChosenPixels)
{
    test::MainPageRig rig;
    const auto image = paintedPage (*rig.page);
    tarvelo::test::saveSnapshotIfAsked (image, "QUORVANE_SNAPSHOT_DIR", "r73-main-page.png");
    // The page with its live controls, for review only.
    tarvelo::test::saveSnapshotIfAsked (rig.page->createComponentSnapshot (rig.page->getLocalBounds()),
                                        "QUORVANE_SNAPSHOT_DIR", "r73-main-page-controls.png");

    // The assertion comes first so that a panel moved over one of these points fails as a bad test
    // point and not as a wrong colour.
    for (const auto point : { juce::Point<int> (4, 4), juce::Point<int> (1531, 867), juce::Point<int> (40, 500) })
    {
        ASSERT_FALSE (insideAnyPanel (point));
        EXPECT_EQ (image.getPixelAt (point.x, point.y).getARGB(), 0xffe5e1d7u) << point.toString();
    }

    // The stroke of 2 lies wholly inside the bounds: columns x and x + 1 carry it and x + 2 is
    // already fill. The pixel just above the frame must still be background.
    const auto& frame = panelWithRef ("PN-025");
    ASSERT_EQ (frame.strokeWidth, 2.0f);
    const auto midY = frame.bounds.y + frame.bounds.height / 2;
    EXPECT_EQ (image.getPixelAt (frame.bounds.x, midY).getARGB(), frame.strokeOrText);
    EXPECT_EQ (image.getPixelAt (frame.bounds.x + 1, midY).getARGB(), frame.strokeOrText);
    EXPECT_EQ (image.getPixelAt (frame.bounds.x + 2, midY).getARGB(), frame.fill);
    const juce::Point<int> above (frame.bounds.x + 100, frame.bounds.y - 1);
    ASSERT_FALSE (insideAnyPanel (above));
    EXPECT_EQ (image.getPixelAt (above.x, above.y).getARGB(), 0xffe5e1d7u);
    EXPECT_EQ (image.getPixelAt (above.x, frame.bounds.y + 1).getARGB(), frame.strokeOrText);
    EXPECT_EQ (image.getPixelAt (above.x, frame.bounds.y + 2).getARGB(), frame.fill);
    // bottom() is one past the last row, so the stroke takes bottom() - 1 and bottom() - 2, and
    // bottom() - 3 is the first row of fill.
    EXPECT_EQ (image.getPixelAt (frame.bounds.x + 40, frame.bounds.bottom() - 1).getARGB(), frame.strokeOrText);
    EXPECT_EQ (image.getPixelAt (frame.bounds.x + 40, frame.bounds.bottom() - 3).getARGB(), frame.fill);

    const auto& caption = panelWithRef ("TXT-082");
    ASSERT_EQ (caption.kind, geometry::PanelKind::text);
    const juce::Rectangle<int> area (caption.bounds.x, caption.bounds.y, caption.bounds.width, caption.bounds.height);
    const auto inside = darkPixels (image, area);
    EXPECT_GT (inside, 10);
    // Widening the area by 3 on each side must find no more dark pixels, which shows that the text
    // does not spill out.
    EXPECT_EQ (darkPixels (image, area.expanded (3)), inside);
    // The halves may differ by a quarter of the total: of 100 dark pixels, 40 against 60 passes
    // and 35 against 65 fails.
    const auto left = darkPixels (image, area.withWidth (area.getWidth() / 2));
    EXPECT_NEAR (left, inside - left, inside / 4) << "the text is centred";
}
} // namespace tarvelo::ui::r73

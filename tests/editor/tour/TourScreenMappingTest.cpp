/*
 * Checks how the tour's 1600 x 900 design space is fitted into a window, as an area and a scale,
 * and how design rectangles are carried into that area.
 */
#include "editor/tour/TourScreenMapping.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
TEST (TourScreenMapping, TheLargestCentredSixteenByNineAreaScalesTheDesignSpace)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> area;
        float t;
    };
    // For 2000 x 900 the height limits the scale to 1, and the spare 400 px are split into 200 on
    // each side. An empty window gives an empty area and scale 0.
    for (const auto& c : { Case { 1920, 1080, { 0, 0, 1920, 1080 }, 1.2f }, Case { 2000, 900, { 200, 0, 1600, 900 }, 1.0f },
                           Case { 1600, 1200, { 0, 150, 1600, 900 }, 1.0f }, Case { 0, 0, {}, 0.0f } })
    {
        const auto mapping = tourScreenMapping (c.w, c.h);
        EXPECT_EQ (mapping.area, c.area) << c.w << " x " << c.h;
        EXPECT_FLOAT_EQ (mapping.t, c.t) << c.w << " x " << c.h;
    }
}

TEST (TourScreenMapping, DesignRectanglesMapRoundedIntoTheArea)
{
    const auto full = tourScreenMapping (1920, 1080);
    EXPECT_EQ (full.map ({ 1600, 0, 0, 0 }).getX(), 1920);
    // At scale 1.2, 655.2, 355.2, 573.6 and 374.4 round to these four numbers.
    EXPECT_EQ (full.map ({ 546, 296, 478, 312 }), juce::Rectangle<int> (655, 355, 574, 374));
    EXPECT_EQ (tourScreenMapping (2000, 900).map ({ 10, 20, 30, 40 }), juce::Rectangle<int> (210, 20, 30, 40));
}
} // namespace tarvelo::ui

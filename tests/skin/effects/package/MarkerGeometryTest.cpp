/*
 * Feeds computeMarkerGeometry projections built in memory and checks the marker it places below a
 * housing's visible bounds. The helpers assemble a projection from one or more controls, so a test
 * changes just the part it is about. One test compares exact points and the rectangle around them;
 * the other walks a table of inputs and compares the text of the failure, where an empty text
 * means the geometry was computed.
 */
#include "skin/effects/package/MarkerGeometry.h"
#include "support/FailureText.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvelo::skin::native
{
namespace
{
constexpr int kCanvasWidth = 600, kCanvasHeight = 700;

// A housing plane whose lower edge runs from corner 3 at (100, 500) to corner 2 at (300, 500).
juce::var housing (const juce::var& visibleBounds, float edgeEndX = 300.0f)
{
    auto plane = juce::JSON::parse (R"({ "sourceId": "h", "ref": "PN-001" })");
    // The corners run (100, 300), (edgeEndX, 300), (edgeEndX, 500), (100, 500), so the lower edge
    // is edgeEndX - 100 long: 200 pixels by default and 47.9 for an end at 147.9.
    plane.getDynamicObject()->setProperty (
        "sourcePlaneQuadFullPixels",
        juce::Array<juce::var> { juce::Array<juce::var> { 100, 300 }, juce::Array<juce::var> { edgeEndX, 300 },
                                 juce::Array<juce::var> { edgeEndX, 500 }, juce::Array<juce::var> { 100, 500 } });
    plane.getDynamicObject()->setProperty ("visibleBoundsPixels", visibleBounds);
    return plane;
}

// Left, top, width and height: the area spans x 150 to 250 and y 300 to 450, centred on x 200 like
// the default lower edge.
const juce::var kBounds = juce::Array<juce::var> { 150, 300, 100, 150 };

juce::var projectionOf (juce::Array<juce::var> controls)
{
    auto result = juce::JSON::parse ("{}");
    result.getDynamicObject()->setProperty ("controls", controls);
    return result;
}

// Has neither corners nor bounds, so a projection with a knob beside a housing works only if the
// knob is passed over.
juce::var knob() { return juce::JSON::parse (R"({ "sourceId": "k", "ref": "KN-001" })"); }
} // namespace

TEST (MarkerGeometry, ABarAndTwoStrokesBelowTheVisibleBounds)
{
    const auto marker = computeMarkerGeometry (projectionOf ({ knob(), housing (kBounds) }), kCanvasWidth, kCanvasHeight);
    using P = juce::Point<float>;
    // Each pair of points is one segment. The bar is 48 wide around x 200 and lies at 450 + 8 =
    // 458; the two strokes meet at its middle and end 6 pixels to either side and 6 lower.
    const P expected[] = { { 176, 458 }, { 224, 458 }, { 194, 464 }, { 200, 458 }, { 200, 458 }, { 206, 464 } };
    for (size_t i = 0; i < marker.points.size(); ++i)
    {
        EXPECT_FLOAT_EQ (marker.points[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ (marker.points[i].y, expected[i].y) << i;
    }
    // The rectangle is the extent of the points widened by 3 on each side: 176 - 3 = 173, 458 - 3
    // = 455, 48 + 6 = 54 and 6 + 6 = 12.
    EXPECT_EQ (marker.x, 173);
    EXPECT_EQ (marker.y, 455);
    EXPECT_EQ (marker.w, 54);
    EXPECT_EQ (marker.h, 12);
}

TEST (MarkerGeometry, RefusesEachViolationWithItsSentence)
{
    constexpr auto inf = std::numeric_limits<double>::infinity();
    // The height is 398, so the bounds end at 698 and still fit the 700 pixel canvas. The marker's
    // bar, 8 pixels lower, would not.
    const juce::var bottomMinus2 = juce::Array<juce::var> { 150, 300, 100, kCanvasHeight - 2 - 300 };
    // Each housing call parses a new object, so removing the corners here leaves the other cases'
    // housings whole.
    auto noCorners = housing (kBounds);
    noCorners.getDynamicObject()->removeProperty ("sourcePlaneQuadFullPixels");
    struct Case
    {
        const char* name;
        juce::var projection;
        const char* failure;
    };
    // Limits are tested from both sides where they matter: 47.9 is refused and 48 accepted. A left
    // of 550 with a width of 51 ends at 601, one past the canvas, and "300" as text is refused
    // although it could be read as a number.
    const Case cases[] = {
        { "bounds ending 2 pixels above the bottom", projectionOf ({ housing (bottomMinus2) }),
          "FX marker geometry escapes canvas" },
        { "an edge of 47.9 pixels", projectionOf ({ housing (kBounds, 147.9f) }), "FX marker housing edge is too short" },
        { "an edge of 48 pixels", projectionOf ({ housing (kBounds, 148.0f) }), "" },
        { "a housing without corners", projectionOf ({ noCorners }), "FX marker housing edge is too short" },
        { "no housing", projectionOf ({ knob() }), "FX marker housing plane missing" },
        { "no controls", juce::JSON::parse ("{}"), "FX marker housing plane missing" },
        { "two housings", projectionOf ({ housing (kBounds), housing (kBounds) }),
          "FX marker requires exactly one housing plane per view" },
        { "bounds missing", projectionOf ({ housing ({}) }), "FX marker housing bounds missing" },
        { "three bounds", projectionOf ({ housing (juce::Array<juce::var> { 150, 300, 100 }) }),
          "FX marker housing bounds missing" },
        { "non-finite bounds", projectionOf ({ housing (juce::Array<juce::var> { 150, 300, inf, 150 }) }),
          "Invalid FX marker housing bounds" },
        { "bounds of text", projectionOf ({ housing (juce::Array<juce::var> { 150, "300", 100, 150 }) }),
          "Invalid FX marker housing bounds" },
        { "bounds past the right edge", projectionOf ({ housing (juce::Array<juce::var> { 550, 300, 51, 150 }) }),
          "FX marker housing bounds escape canvas" },
        { "bounds of no width", projectionOf ({ housing (juce::Array<juce::var> { 150, 300, 0, 150 }) }),
          "FX marker housing bounds escape canvas" },
        { "bounds above the canvas", projectionOf ({ housing (juce::Array<juce::var> { 150, -1, 100, 150 }) }),
          "FX marker housing bounds escape canvas" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (test::failureOf ([&] { computeMarkerGeometry (c.projection, kCanvasWidth, kCanvasHeight); }), c.failure)
            << c.name;
}
} // namespace tarvelo::skin::native

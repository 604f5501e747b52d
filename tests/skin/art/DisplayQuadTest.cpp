/*
 * Tests how a picture is drawn into a four-cornered area of a canvas. makeDisplayQuad checks the
 * corners and gives whole-pixel bounds and a projection from canvas points to the content's unit
 * square; drawDisplayContent then fills the bounds by sending pixel centres through the projection
 * and sampling the content there. Corners 0 to 3 stand for the content's top left, top right,
 * bottom right and bottom left, whichever way they run round the canvas. Results are checked
 * against known pixels, a second drawing routine and random quads.
 */
#include "skin/art/ArtTexts.h"
#include "skin/art/DisplayQuad.h"
#include "support/FailureText.h"
#include "support/ImageSnapshots.h"
#include "tools/skinkit/KitOptics.h"
#include "tools/skinkit/KitPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using namespace tarvelo;
using skin::native::Display;
using skin::native::displayProjection;
using skin::native::drawDisplayContent;
using skin::native::makeDisplayQuad;
namespace text = skin::native::artText;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Top-left red, top-right green, bottom-right blue, bottom-left white.
juce::Image fourColours()
{
    auto picture = skin::kit::drawFlat (2, 2, 0);
    const std::uint32_t colours[] = { 0xFF0000FF, 0x00FF00FF, 0xFFFFFFFF, 0x0000FFFF }; // at (0,0), (1,0), (0,1), (1,1)
    // The colours are written as RGBA with red in the top byte, so shifting by 24, 16, 8 and 0
    // bits takes out the channels in the picture's order.
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c)
            picture.pixel (i % 2, i / 2)[c] = std::uint8_t (colours[i] >> (24 - 8 * c));
    return skin::kit::argbImageOf (picture);
}

Display::Quad rectangleQuad (double left, double top, double right, double bottom)
{
    return { { { left, top }, { right, top }, { right, bottom }, { left, bottom } } };
}

// Applies the projection, a 3 × 3 matrix stored row by row, to a canvas point. Dividing by the
// third row's result gives the perspective, and that result must not be 0. For a plain 8 × 6
// rectangle at the origin, (4, 3) comes out as (0.5, 0.5).
std::array<double, 2> contentPoint (const Display::Projection& m, double x, double y)
{
    const auto q = m[6] * x + m[7] * y + m[8];
    return { (m[0] * x + m[1] * y + m[2]) / q, (m[3] * x + m[4] * y + m[5]) / q };
}

TEST (DisplayQuad, TheUnitQuadCoversTheCanvasAndShowsTheContentsQuadrants)
{
    const auto display = makeDisplayQuad ("screen", rectangleQuad (0, 0, 8, 6), 8, 6);
    EXPECT_EQ (display.id, "screen");
    EXPECT_EQ (juce::Rectangle<int> (display.x, display.y, display.width, display.height), juce::Rectangle<int> (0, 0, 8, 6));

    const auto drawn = drawDisplayContent (display, fourColours(), {});
    test::saveSnapshotIfAsked (drawn.rescaled (64, 48, juce::Graphics::lowResamplingQuality), "QUORVANE_SNAPSHOTS",
                               "display-quadrants.png");
    ASSERT_EQ (drawn.getBounds(), juce::Rectangle<int> (0, 0, 8, 6));
    EXPECT_EQ (drawn.getFormat(), juce::Image::ARGB);
    // Only the two outermost columns and rows are probed at each corner, as there the sample falls
    // on a single content pixel. Column 1 has its centre at u = 1.5 / 8, and 0.1875 × 2 − 0.5 =
    // −0.125 clamps to 0; column 2 gives 0.125 and would be a blend.
    const struct
    {
        int x, y;
        juce::Colour expected;
    } pixels[] = { { 0, 0, juce::Colours::red }, { 1, 1, juce::Colours::red }, { 7, 0, juce::Colour (0xFF00FF00) },
                   { 6, 1, juce::Colour (0xFF00FF00) }, { 7, 5, juce::Colours::blue }, { 6, 4, juce::Colours::blue },
                   { 0, 5, juce::Colours::white }, { 1, 4, juce::Colours::white } };
    for (const auto& p : pixels)
        EXPECT_EQ (drawn.getPixelAt (p.x, p.y), p.expected) << p.x << ", " << p.y;
}

TEST (DisplayQuad, SamplesBilinearlyWithTheFrameworksInterpolation)
{
    auto picture = skin::kit::drawFlat (2, 1, 0x000000FF);
    picture.pixel (1, 0)[0] = picture.pixel (1, 0)[1] = picture.pixel (1, 0)[2] = 255;
    const auto drawn = drawDisplayContent (makeDisplayQuad ("ramp", rectangleQuad (0, 0, 4, 1), 4, 1),
                                           skin::kit::argbImageOf (picture), {});
    // px = u × 2 − 0.5 at the centres u = 1/8, 3/8, 5/8, 7/8: clamped 0, 0.25, 0.75, clamped 1.
    const int greys[] = { 0, 64, 191, 255 };
    for (int x = 0; x < 4; ++x)
    {
        const auto colour = drawn.getPixelAt (x, 0);
        EXPECT_NEAR (colour.getRed(), greys[x], 1) << x;
        EXPECT_EQ (colour.getRed(), colour.getBlue()) << x;
        EXPECT_EQ (colour.getAlpha(), 255) << x;
    }
}

TEST (DisplayQuad, CornerChecksInTheirOrder)
{
    const auto quad = [] (std::initializer_list<juce::Point<double>> corners) {
        Display::Quad q;
        std::copy (corners.begin(), corners.end(), q.begin());
        return q;
    };
    struct Case
    {
        const char* name;
        Display::Quad corners;
        const char* failure; // empty: accepted
    };
    // The results fit corners taken in turn, each checked for range and then for the cross product
    // of the two edges that follow it, where a zero or a change of sign refuses the quad. In
    // "crossed, corner 3 outside" the products are −100, −100 and then 990 at corner 2, so the
    // quad is refused as not convex before corner 3's range is looked at. The counter-clockwise
    // quad passes because its products share one sign.
    const Case cases[] = {
        { "a corner at the canvas width", rectangleQuad (0, 0, 100, 50), "" },
        { "a corner at the canvas width + 0.5", rectangleQuad (0, 0, 100.5, 50), text::kDisplayQuadOutsideCanvas },
        { "a corner below the canvas", rectangleQuad (0, 0, 100, 50.5), text::kDisplayQuadOutsideCanvas },
        { "a negative corner", rectangleQuad (-0.5, 0, 10, 10), text::kDisplayQuadOutsideCanvas },
        { "an infinite corner", quad ({ { std::numeric_limits<double>::infinity(), 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }),
          text::kDisplayQuadOutsideCanvas },
        { "NaN at corner 0", quad ({ { kNaN, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }), text::kDisplayQuadOutsideCanvas },
        // Corner 0's convexity term reads corners 1 and 2 before their ranges are checked.
        { "NaN at corner 1", quad ({ { 0, 0 }, { kNaN, 0 }, { 10, 10 }, { 0, 10 } }), text::kDisplayQuadNotConvex },
        { "NaN at corner 2", quad ({ { 0, 0 }, { 10, 0 }, { 10, kNaN }, { 0, 10 } }), text::kDisplayQuadNotConvex },
        { "NaN at corner 3", quad ({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { kNaN, 10 } }), text::kDisplayQuadNotConvex },
        { "corner 0 outside and crossed", quad ({ { 200, 0 }, { 10, 10 }, { 10, 0 }, { 0, 10 } }), text::kDisplayQuadOutsideCanvas },
        { "crossed order", quad ({ { 0, 0 }, { 10, 10 }, { 10, 0 }, { 0, 10 } }), text::kDisplayQuadNotConvex },
        { "crossed, corner 3 outside", quad ({ { 0, 0 }, { 10, 10 }, { 10, 0 }, { 0, 99 } }), text::kDisplayQuadNotConvex },
        { "three collinear corners", quad ({ { 0, 0 }, { 5, 0 }, { 10, 0 }, { 0, 10 } }), text::kDisplayQuadNotConvex },
        { "a concave corner", quad ({ { 0, 0 }, { 10, 0 }, { 4, 4 }, { 0, 10 } }), text::kDisplayQuadNotConvex },
        { "counter-clockwise", quad ({ { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } }), "" },
        { "a perspective trapezoid", quad ({ { 20, 5 }, { 80, 10 }, { 95, 45 }, { 5, 40 } }), "" },
    };
    for (const auto& c : cases)
    {
        Display made;
        EXPECT_EQ (test::failureOf ([&] { made = makeDisplayQuad ("d", c.corners, 100, 50); }), c.failure) << c.name;
        if (*c.failure != 0)
            EXPECT_TRUE (made.id.isEmpty()) << c.name;
    }
}

TEST (DisplayQuad, ACounterClockwiseQuadShowsTheContentMirroredOnTheDiagonal)
{
    // Corner 1 lies below corner 0, so u runs down the canvas and v across it: u = y / 6, v = x /
    // 6. Pixel (0, 5) has u ≈ 0.92 and v ≈ 0.08, the content's top right.
    const Display::Quad corners { { { 0, 0 }, { 0, 6 }, { 6, 6 }, { 6, 0 } } };
    const auto drawn = drawDisplayContent (makeDisplayQuad ("mirror", corners, 6, 6), fourColours(), {});
    test::saveSnapshotIfAsked (drawn.rescaled (48, 48, juce::Graphics::lowResamplingQuality), "QUORVANE_SNAPSHOTS",
                               "display-mirrored.png");
    EXPECT_EQ (drawn.getPixelAt (0, 0), juce::Colours::red);
    EXPECT_EQ (drawn.getPixelAt (0, 5), juce::Colour (0xFF00FF00)) << "near corner 1: the content's top right";
    EXPECT_EQ (drawn.getPixelAt (5, 5), juce::Colours::blue);
    EXPECT_EQ (drawn.getPixelAt (5, 0), juce::Colours::white) << "near corner 3: the content's bottom left";
}

// Tells by the sign of a cross product whether a point lies on the same side of all four edges of
// a convex quad. Either winding works, and a point on an edge's line gives 0, which decides
// nothing. In a square from (0, 0) to (10, 10), the point (15, 5) gives 50 for the first edge and
// −50 for the second, so it is outside.
bool centreInsideConvex (const Display::Quad& q, double x, double y)
{
    int sign = 0;
    for (std::size_t i = 0; i < 4; ++i)
    {
        const auto& a = q[i];
        const auto& b = q[(i + 1) % 4];
        const auto side = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        const auto s = side > 0 ? 1 : (side < 0 ? -1 : 0);
        if (s != 0 && sign != 0 && s != sign)
            return false;
        sign = s != 0 ? s : sign;
    }
    return true;
}

TEST (DisplayQuad, BoundsEncloseTheCornersAndOnlyCentresInsideAreDrawn)
{
    const auto square = makeDisplayQuad ("square", rectangleQuad (10.2, 10.2, 20.7, 20.7), 64, 64);
    // The bounds are the corners rounded outward: 10.2 goes down to 10 and 20.7 up to 21, which
    // makes 11 pixels.
    EXPECT_EQ (juce::Rectangle<int> (square.x, square.y, square.width, square.height), juce::Rectangle<int> (10, 10, 11, 11));

    const Display::Quad corners { { { 10.2, 10.2 }, { 30.7, 13.0 }, { 26.0, 28.7 }, { 12.5, 24.0 } } };
    const auto display = makeDisplayQuad ("tilted", corners, 64, 64);
    EXPECT_EQ (juce::Rectangle<int> (display.x, display.y, display.width, display.height), juce::Rectangle<int> (10, 10, 21, 19));
    // The content drawn in this colour is a single pixel, which gives the same value wherever it
    // is sampled, so an output pixel can only be ink or untouched.
    const auto ink = juce::Colour (0xFF3366CC);
    const auto drawn = drawDisplayContent (display, skin::kit::argbImageOf (skin::kit::drawFlat (1, 1, 0x3366CCFF)), {});
    test::saveSnapshotIfAsked (drawn.rescaled (drawn.getWidth() * 8, drawn.getHeight() * 8, juce::Graphics::lowResamplingQuality),
                               "QUORVANE_SNAPSHOTS", "display-tilted.png");
    int inside = 0;
    for (int row = 0; row < display.height; ++row)
        for (int column = 0; column < display.width; ++column)
        {
            const auto in = centreInsideConvex (corners, display.x + column + 0.5, display.y + row + 0.5);
            inside += in ? 1 : 0;
            EXPECT_EQ (drawn.getPixelAt (column, row), in ? ink : juce::Colours::transparentBlack) << column << ", " << row;
        }
    // Both kinds of pixel must be plentiful, or the loop would have compared little more than one
    // colour. The quad covers about 255 of the 399 pixels.
    EXPECT_GT (inside, 150);
    EXPECT_LT (inside, display.width * display.height - 50);
}

// drawDisplayContent in the framework's own per-pixel calls.
juce::Image drawnWithFrameworkCalls (const Display& display, const juce::Image& content)
{
    juce::Image output (juce::Image::ARGB, display.width, display.height, true);
    const auto w = content.getWidth(), h = content.getHeight();
    for (int row = 0; row < display.height; ++row)
        for (int column = 0; column < display.width; ++column)
        {
            const auto [u, v] = contentPoint (display.projection, display.x + column + 0.5, display.y + row + 0.5);
            // Written as a negated test so that a NaN, which fails every comparison here, is
            // skipped too.
            if (! (u >= 0 && u <= 1 && v >= 0 && v <= 1))
                continue;
            const auto px = std::clamp (u * w - 0.5, 0.0, w - 1.0), py = std::clamp (v * h - 0.5, 0.0, h - 1.0);
            const auto x0 = int (std::floor (px)), y0 = int (std::floor (py));
            const auto x1 = std::min (x0 + 1, w - 1), y1 = std::min (y0 + 1, h - 1);
            // Across first, then down. The order matters for an exact comparison, as each step
            // rounds to 8 bits a channel.
            const auto top = content.getPixelAt (x0, y0).interpolatedWith (content.getPixelAt (x1, y0), float (px - x0));
            const auto bottom = content.getPixelAt (x0, y1).interpolatedWith (content.getPixelAt (x1, y1), float (px - x0));
            output.setPixelAt (column, row, top.interpolatedWith (bottom, float (py - y0)));
        }
    return output;
}

TEST (DisplayQuad, DrawsWhatTheFrameworksPerPixelCallsDraw)
{
    const Display::Quad corners { { { 13.3, 4.1 }, { 90.6, 11.0 }, { 84.2, 57.7 }, { 2.5, 49.9 } } };
    const auto display = makeDisplayQuad ("perspective", corners, 100, 60);
    // Translucent noise in each format, smaller and larger than the quad.
    for (const auto [w, h] : { std::pair { 37, 19 }, std::pair { 160, 90 } })
        for (const auto format : { juce::Image::ARGB, juce::Image::RGB, juce::Image::SingleChannel })
        {
            const auto content = skin::kit::argbImageOf (skin::kit::drawPattern (w, h, 21, false)).convertedToFormat (format);
            const auto drawn = drawDisplayContent (display, content, {});
            const auto expected = drawnWithFrameworkCalls (display, content);
            for (int y = 0; y < display.height; ++y)
                for (int x = 0; x < display.width; ++x)
                    ASSERT_EQ (drawn.getPixelAt (x, y), expected.getPixelAt (x, y)) << w << " " << int (format) << ": " << x << ", " << y;
        }
}

TEST (DisplayQuad, ProjectionRefusesDegenerateCorners)
{
    // The last three corners share x = 10. displayProjection is called directly, since
    // makeDisplayQuad would refuse such corners as not convex first.
    const Display::Quad collinear { { { 0, 0 }, { 10, 0 }, { 10, 5 }, { 10, 10 } } };
    EXPECT_EQ (test::failureOf ([&] { (void) displayProjection (collinear); }), text::kDegenerateDisplayQuad);
    const Display::Quad point { { { 3, 3 }, { 3, 3 }, { 3, 3 }, { 3, 3 } } };
    EXPECT_EQ (test::failureOf ([&] { (void) displayProjection (point); }), text::kDegenerateDisplayQuad);
}

TEST (DisplayQuad, DrawingRefusesBadContentAndStopsWhenCancelled)
{
    const auto display = makeDisplayQuad ("d", rectangleQuad (0, 0, 8, 8), 8, 8);
    const auto content = fourColours();
    EXPECT_EQ (test::failureOf ([&] { (void) drawDisplayContent (display, juce::Image(), {}); }), text::kInvalidDisplayContent);
    EXPECT_EQ (test::failureOf ([&] { (void) drawDisplayContent (Display(), content, {}); }), text::kInvalidDisplayContent);

    for (const int cancelledCall : { 0, 4 }) // before anything; at row 3
    {
        int calls = 0;
        // Says yes on the call with that index. Index 0 is the question before the drawing, and 1
        // to 4 are those of rows 0 to 3. The count afterwards shows that nothing is asked after a
        // yes.
        const auto cancel = [&] { return calls++ == cancelledCall; };
        EXPECT_EQ (test::failureOf ([&] { (void) drawDisplayContent (display, content, cancel); }), text::kObsoleteSkinLoad);
        EXPECT_EQ (calls, cancelledCall + 1);
    }
}

TEST (DisplayQuad, ProjectionMapsTheCornersOfConvexQuadsToTheUnitSquare)
{
    skin::kit::SplitMix64 random (0x51D3);
    // The top 53 bits, as many as a double holds exactly, divided by 2^53 give a value from 0 up
    // to but not including 1.
    const auto unit = [&random] { return double (random.next() >> 11) / double (1ull << 53); };
    const double targets[4][2] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
    int checked = 0;
    while (checked < 1000)
    {
        // Corners at increasing angles round an ellipse (clockwise on the canvas), radii varied.
        const auto cx = 200 + 600 * unit(), cy = 200 + 600 * unit(), rx = 40 + 160 * unit(), ry = 40 + 160 * unit();
        // Centre and radii keep the corners on the canvas: the lowest reach is 200 − 200 = 0 and
        // the highest 800 + 200 = 1000.
        Display::Quad corners;
        for (int i = 0; i < 4; ++i)
        {
            // The corners sit at −135°, −45°, 45° and 135°, each shifted by up to 31.5°, so
            // neighbours stay at least 27° apart and keep their order. With y pointing down, the
            // first is the top left.
            const auto angle = juce::MathConstants<double>::pi * (-0.75 + 0.5 * i + 0.35 * (unit() - 0.5));
            const auto radius = 0.6 + 0.4 * unit();
            corners[std::size_t (i)] = { cx + rx * radius * std::cos (angle), cy + ry * radius * std::sin (angle) };
        }
        Display display;
        // A refused quad is dropped without being counted, so the loop ends only after 1000
        // accepted ones.
        if (! test::failureOf ([&] { display = makeDisplayQuad ("q", corners, 1000, 1000); }).empty())
            continue;
        for (std::size_t i = 0; i < 4; ++i)
        {
            const auto [u, v] = contentPoint (display.projection, corners[i].x, corners[i].y);
            ASSERT_NEAR (u, targets[i][0], 1e-9) << "quad " << checked << " corner " << i;
            ASSERT_NEAR (v, targets[i][1], 1e-9) << "quad " << checked << " corner " << i;
        }
        ++checked;
    }
}
} // namespace

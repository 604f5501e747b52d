/*
 * Checks the arithmetic that links native component coordinates to a quad in a projected picture.
 * Four corners become a 3 by 3 matrix that takes the unit square to the quad, its inverse leads
 * back, and a framing scales and centres the picture's crop in a view. Malformed input to the
 * readers and builders throws std::invalid_argument with a fixed text, while points and views
 * without a usable result give an empty optional. The last test chains these steps in both
 * directions over random quads.
 */
#include "skin/projection/InteractionPlane.h"
#include "skin/projection/ProjectionFraming.h"
#include "skin/projection/ProjectionTexts.h"
#include "skin/projection/ProjectionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>

namespace tarvelo::skin::r27
{
namespace
{
using test::corners;

// Only std::invalid_argument is turned into text; other exceptions pass through and fail the test.
// The fallback text makes a missing exception show up as a plain mismatch.
std::string failureOf (const std::function<void()>& read)
{
    try
    {
        read();
    }
    catch (const std::invalid_argument& failure)
    {
        return failure.what();
    }
    return "no failure";
}

// A missing result is recorded as a failure and replaced by the origin, so the caller can go on
// without reading an empty optional.
juce::Point<double> transformed (const PlaneMatrix& m, juce::Point<double> p)
{
    const auto result = applyPlaneTransform (m, p);
    EXPECT_TRUE (result.has_value());
    return result.value_or (juce::Point<double>());
}

void expectNear (juce::Point<double> actual, juce::Point<double> expected, double tolerance)
{
    EXPECT_NEAR (actual.x, expected.x, tolerance);
    EXPECT_NEAR (actual.y, expected.y, tolerance);
}
} // namespace

TEST (InteractionPlane, AnAxisAlignedRectangleScalesTheUnitSquare)
{
    const auto forward = buildPlaneTransform (corners ({ { 0, 0 }, { 100, 0 }, { 100, 50 }, { 0, 50 } }));
    // The matrix is stored row by row: entries 0 and 4 are the width and height, and the bottom
    // row 0, 0, 1 means no perspective.
    const PlaneMatrix expected { 100, 0, 0, 0, 50, 0, 0, 0, 1 };
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_DOUBLE_EQ (forward[i], expected[i]) << "entry " << i;

    // 50 of 100 across and 25 of 50 down are both one half.
    expectNear (transformed (invertPlaneTransform (forward), { 50, 25 }), { 0.5, 0.5 }, 1e-15);
}

TEST (InteractionPlane, EveryCornerMapsToItsUnitSquarePointInBothBranches)
{
    struct Case
    {
        const char* name;
        std::array<juce::Point<double>, 4> quad;
        // True when the bottom row makes w vary over the quad. A parallelogram needs no such term:
        // here both long sides are (100, 20). The trapezoid's sides of 100 and 50 cannot be
        // matched without it.
        bool projective;
    };
    const Case cases[] = {
        { "parallelogram", { { { 10, 20 }, { 110, 40 }, { 130, 90 }, { 30, 70 } } }, false },
        { "trapezoid", { { { 100, 100 }, { 200, 100 }, { 175, 150 }, { 125, 150 } } }, true },
        { "counter-clockwise square", { { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } } }, false },
    };
    // Same order as the corners of a quad, so entry i of one belongs to entry i of the other.
    const juce::Point<double> unit[] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto forward = buildPlaneTransform (corners ({ c.quad[0], c.quad[1], c.quad[2], c.quad[3] }));
        // Compared with exact zero, so a parallelogram must give a bottom row free of rounding
        // residue.
        EXPECT_EQ (forward[6] != 0.0 || forward[7] != 0.0, c.projective);
        EXPECT_EQ (forward[8], 1.0);
        const auto inverse = invertPlaneTransform (forward);
        for (size_t i = 0; i < 4; ++i)
        {
            // Pixels run up to 200 here and unit coordinates only to 1, hence the tighter
            // tolerance on the way back.
            expectNear (transformed (forward, unit[i]), c.quad[i], 1e-9);
            expectNear (transformed (inverse, c.quad[i]), unit[i], 1e-12);
        }
    }
}

TEST (InteractionPlane, RefusedQuadsNameTheirFault)
{
    struct Case
    {
        const char* name;
        // Held as a var so that a row can also pass text, nothing at all or corners of the wrong
        // length.
        juce::var quad;
        const char* text;
    };
    // The first four rows have well-formed corners but no strictly convex outline. In the crossed
    // one the sides (0, 0) to (10, 10) and (10, 0) to (0, 10) intersect; in the dent (2, 2) lies
    // inside the triangle of the other three.
    const Case cases[] = {
        { "crossed order", corners ({ { 0, 0 }, { 10, 10 }, { 10, 0 }, { 0, 10 } }), texts::kDegeneratePlane },
        { "three collinear corners", corners ({ { 0, 0 }, { 5, 0 }, { 10, 0 }, { 0, 10 } }), texts::kDegeneratePlane },
        { "a repeated corner", corners ({ { 0, 0 }, { 10, 0 }, { 10, 0 }, { 0, 10 } }), texts::kDegeneratePlane },
        { "a concave dent", corners ({ { 0, 0 }, { 10, 0 }, { 2, 2 }, { 0, 10 } }), texts::kDegeneratePlane },
        { "three corners", corners ({ { 0, 0 }, { 10, 0 }, { 10, 10 } }), texts::kPlaneNeedsFourCorners },
        { "not an array", "0,0 10,0 10,10 0,10", texts::kPlaneNeedsFourCorners },
        { "missing", juce::var(), texts::kPlaneNeedsFourCorners },
        { "a corner of three numbers",
          test::list ({ test::list ({ 0, 0 }), test::list ({ 10, 0, 1 }), test::list ({ 10, 10 }), test::list ({ 0, 10 }) }),
          texts::kInvalidPlaneCorner },
        // each corner's numbers are read before the next corner's shape is looked at
        { "a bad number before a bad corner",
          test::list ({ test::list ({ 0, "0" }), test::list ({ 10 }), test::list ({ 10, 10 }), test::list ({ 0, 10 }) }),
          texts::kNonFiniteCoordinate },
        { "a bad corner before a bad number",
          test::list ({ test::list ({ 0 }), test::list ({ 10, "0" }), test::list ({ 10, 10 }), test::list ({ 0, 10 }) }),
          texts::kInvalidPlaneCorner },
    };
    for (const auto& c : cases)
        EXPECT_EQ (failureOf ([&] { buildPlaneTransform (c.quad); }), c.text) << c.name;
}

TEST (InteractionPlane, OnlyFiniteJsonNumbersAreCoordinates)
{
    EXPECT_EQ (readProjectionCoordinate (12), 12.0);
    // Needs more than 32 bits, yet a double still holds it exactly.
    EXPECT_EQ (readProjectionCoordinate ((juce::int64) 1 << 40), 1099511627776.0);
    EXPECT_EQ (readProjectionCoordinate (-0.25), -0.25);

    // A var would convert "12" and true to numbers on request, so the reader has to look at the
    // type and not just at the converted value.
    const juce::var refused[] = { "12", true, juce::var(), std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(), test::list ({ 12 }) };
    for (const auto& value : refused)
        EXPECT_EQ (failureOf ([&] { readProjectionCoordinate (value); }), texts::kNonFiniteCoordinate)
            << value.toString();
}

TEST (InteractionPlane, SingularMatricesAndVanishingPointsHaveNoResult)
{
    // The second row is twice the first, so the determinant is zero.
    EXPECT_EQ (failureOf ([] { invertPlaneTransform ({ 1, 2, 3, 2, 4, 6, 0, 0, 1 }); }), texts::kSingularPlane);
    // The determinant would be 1e600, beyond the range of a double, so a matrix that is invertible
    // on paper is refused as well.
    EXPECT_EQ (failureOf ([] { invertPlaneTransform ({ 1e200, 0, 0, 0, 1e200, 0, 0, 0, 1e200 }); }), texts::kSingularPlane);

    const PlaneMatrix horizon { 1, 0, 0, 0, 1, 0, 0, 1, -2 }; // w = y − 2
    // y = 2 gives w = 0, and there is nothing to divide by.
    EXPECT_FALSE (applyPlaneTransform (horizon, { 5, 2 }));
    EXPECT_FALSE (applyPlaneTransform (horizon, { 5, std::numeric_limits<double>::infinity() }));
    // w is 1 here, but x becomes 1e600 and overflows.
    EXPECT_FALSE (applyPlaneTransform ({ 1e300, 0, 0, 0, 1, 0, 0, 0, 1 }, { 1e300, 0 })) << "an infinite image";
    // One step past the horizon w is 1, so the same matrix gives a point.
    EXPECT_TRUE (applyPlaneTransform (horizon, { 5, 3 }));
}

TEST (InteractionPlane, AFrameIsReadFromTheSourcePlaneOrElseTheHitQuad)
{
    const auto square = test::quadOf ({ 0, 0, 10, 10 });
    const auto wide = test::quadOf ({ 0, 0, 40, 10 });
    auto frame = test::planeOf ({ 5, 6, 7, 8 }, square);
    // Both quads are present now, and their widths of 10 and 40 show in forward[0] which one was
    // read.
    frame.getDynamicObject()->setProperty ("hitQuadFullPixels", wide);
    const auto bySourcePlane = parseProjectionFrame (frame);
    EXPECT_EQ (bySourcePlane.frame, juce::Rectangle<double> (5, 6, 7, 8));
    EXPECT_DOUBLE_EQ (bySourcePlane.forward[0], 10.0);

    frame.getDynamicObject()->removeProperty ("sourcePlaneQuadFullPixels");
    EXPECT_DOUBLE_EQ (parseProjectionFrame (frame).forward[0], 40.0);

    // Zero width and negative height are both refused; one bad side is enough.
    for (const auto& empty : { juce::Rectangle<double> (0, 0, 0, 10), juce::Rectangle<double> (0, 0, 10, -1) })
        EXPECT_EQ (failureOf ([&] { parseProjectionFrame (test::planeOf (empty, square)); }), texts::kEmptyNativeFrame);
    // Without a native frame the coordinates are missing, so the number check answers before the
    // check for an empty frame.
    EXPECT_EQ (failureOf ([&] { parseProjectionFrame (test::object ({ { "sourcePlaneQuadFullPixels", square } })); }),
               texts::kNonFiniteCoordinate);
}

TEST (ProjectionFraming, TheCropIsShownCentredAtOneScale)
{
    const ProjectionCrop crop { 100, 50, 200, 100 };
    // The width would allow 800 / 200 = 4 and the height 200 / 100 = 2; the smaller is taken. The
    // crop is then 400 wide, which leaves (800 - 400) / 2 = 200 on each side.
    const auto framing = frameCrop (crop, 800, 200); // height-limited: scale 2, centred across
    ASSERT_TRUE (framing);
    EXPECT_DOUBLE_EQ (framing->scale, 2.0);
    EXPECT_DOUBLE_EQ (framing->offsetX, 200.0);
    EXPECT_DOUBLE_EQ (framing->offsetY, 0.0);

    InteractionPlane plane;
    plane.frame = { 10, 20, 30, 40 };
    plane.forward = buildPlaneTransform (test::quadOf ({ 100, 50, 200, 100 }));
    plane.inverse = invertPlaneTransform (plane.forward);
    // Traced back: (400 - 200) / 2 + 100 = 200 and 100 / 2 + 50 = 100, the middle of the quad.
    // Half of the 30 by 40 frame from (10, 20) is (25, 40).
    const auto centre = mapProjectedToNative (plane, *framing, { 400, 100 });
    ASSERT_TRUE (centre);
    expectNear (*centre, { 25, 40 }, 1e-12);
    const auto back = mapNativeToProjected (plane, *framing, { 25, 40 });
    ASSERT_TRUE (back);
    EXPECT_FLOAT_EQ (back->x, 400.0f);
    EXPECT_FLOAT_EQ (back->y, 100.0f);

    EXPECT_FALSE (frameCrop (crop, 0, 200)) << "no area, no mapping";
    EXPECT_FALSE (frameCrop (crop, 800, 0));
}

TEST (ProjectionFraming, NativePointsSurviveTheRoundTripThroughRandomConvexPlanes)
{
    // A fixed seed repeats the same quads on each run, so a failing index can be looked at again.
    std::mt19937 random (20261229);
    std::uniform_real_distribution<double> unit (0.0, 1.0);
    // Limited by the width: 1024 / 1536 is about 0.667, against 0.734 for the height, so the
    // offset is vertical and the round trip covers it too.
    const auto framing = frameCrop ({ 0, 0, 1536, 872 }, 1024, 640);
    ASSERT_TRUE (framing);

    double worst = 0.0;
    for (int i = 0; i < 1000; ++i)
    {
        // four points on an ellipse, one per quarter turn, lie on a convex outline in order
        const juce::Point<double> centre { 200 + 1100 * unit (random), 150 + 550 * unit (random) };
        // With these ranges x stays between 40 and 1460 and y between 30 and 820, inside the crop.
        const auto rx = 40 + 120 * unit (random), ry = 30 + 90 * unit (random), turn = unit (random) * 6.283185307179586;
        std::array<juce::Point<double>, 4> quad;
        for (size_t k = 0; k < 4; ++k)
        {
            // The jitter is at most 0.6 radians either way, so neighbouring corners stay between
            // 0.37 and 2.77 radians apart. They can neither swap places nor meet, and the quad
            // never becomes degenerate.
            const auto angle = turn + (double) k * 1.5707963267948966 + (unit (random) - 0.5) * 1.2;
            quad[k] = centre + juce::Point<double> (rx * std::cos (angle), ry * std::sin (angle));
        }
        InteractionPlane plane;
        // Sides start at 10 so that the frame is never empty.
        plane.frame = { 1000 * unit (random), 500 * unit (random), 10 + 300 * unit (random), 10 + 200 * unit (random) };
        plane.forward = buildPlaneTransform (corners ({ quad[0], quad[1], quad[2], quad[3] }));
        plane.inverse = invertPlaneTransform (plane.forward);

        const juce::Point<double> native { plane.frame.getX() + unit (random) * plane.frame.getWidth(),
                                           plane.frame.getY() + unit (random) * plane.frame.getHeight() };
        const auto projected = projectNativePoint (plane, *framing, native);
        ASSERT_TRUE (projected) << "quad " << i;
        const auto back = mapProjectedToNative (plane, *framing, *projected);
        ASSERT_TRUE (back) << "quad " << i;
        // The largest error over both axes and all quads is kept and judged once after the loop.
        worst = std::max (worst, std::max (std::abs (back->x - native.x), std::abs (back->y - native.y)));
    }
    EXPECT_LT (worst, 1e-9);
}
} // namespace tarvelo::skin::r27

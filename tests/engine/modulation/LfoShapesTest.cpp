/*
 * Checks the LFO shape functions against closed-form values. Built-in shapes are read at single
 * phases, while editable shapes are evaluated between their points, first as plain curves and then
 * as offsets added to a baseline shape. Expected values come from hand arithmetic, from the sine
 * function, or from the warp formula rewritten in the second half. Each test builds its own shape
 * and shares no state with the others.
 */
#include "engine/modulation/LfoShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvelo::dsp
{
namespace
{
// The curve of a segment sits on its left point, so the curve given to the second point here has
// no segment to bend.
mod::EditableShape risingLine (float curve)
{
    mod::EditableShape shape;
    shape.count = 2;
    shape.points = {};
    shape.points[0] = { 0.0f, -1.0f, curve, 0 };
    shape.points[1] = { 1.0f, 1.0f, 0.0f, 0 };
    return shape;
}
} // namespace

TEST (LfoShapes, BuiltInShapesAtKeyPhases)
{
    struct Case
    {
        int shape;
        double phase;
        float expected;
    };
    // The third argument of builtInShapeValue gives the square finite edges. With 0.01, phase
    // 0.005 is halfway up the edge from -1 to 1 and 0.505 is halfway down, so both read 0.
    const Case cases[] = {
        { kLfoSine, 0.0, 0.0f }, { kLfoSine, 0.25, 1.0f }, { kLfoSine, 0.75, -1.0f }, { kLfoSine, 1.0, 0.0f },
        { kLfoTriangle, 0.125, 0.5f }, { kLfoTriangle, 0.5, 0.0f }, { kLfoTriangle, 0.875, -0.5f },
        { kLfoSaw, 0.25, 0.5f }, { kLfoRamp, 0.25, -0.5f },
        { kLfoSquare, 0.005, 0.0f }, { kLfoSquare, 0.3, 1.0f }, { kLfoSquare, 0.505, 0.0f }, { kLfoSquare, 0.8, -1.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (builtInShapeValue (c.shape, c.phase, 0.01), c.expected, 5e-4f) << c.shape << " at " << c.phase;
    for (double p = 0.0; p < 1.0; p += 0.01)
        EXPECT_NEAR (builtInShapeValue (kLfoSine, p, 0.01), std::sin (2.0 * M_PI * p), 5e-4) << p;
}

TEST (LfoShapes, SampleAndHoldIsOneValuePerCycleInRange)
{
    // Cycle numbers start below zero because a negative cycle must also give a value in the
    // half-open range from -1 up to 1.
    for (int lfo = 0; lfo < 3; ++lfo)
        for (std::int64_t cycle = -3; cycle < 200; ++cycle)
        {
            const float v = sampleAndHoldValue (lfo, cycle);
            EXPECT_GE (v, -1.0f);
            EXPECT_LT (v, 1.0f);
        }
    EXPECT_NE (sampleAndHoldValue (0, 0), sampleAndHoldValue (1, 0));
    EXPECT_NE (sampleAndHoldValue (0, 0), sampleAndHoldValue (0, 1));
    EXPECT_EQ (sampleAndHoldValue (2, 7), sampleAndHoldValue (2, 7));
}

TEST (LfoShapes, EditableLineAndItsCurve)
{
    const auto line = risingLine (0.0f);
    for (double p : { 0.0, 0.2, 0.5, 0.9 })
        EXPECT_NEAR (evaluateEditableShape (line, p), -1.0 + 2.0 * p, 1e-6) << p;
    // Phase 1.0 reads the last point and does not wrap round to the first, which would give -1. A
    // NaN phase gives the value at phase 0.
    EXPECT_EQ (evaluateEditableShape (line, 1.0), 1.0f);
    EXPECT_EQ (evaluateEditableShape (line, std::numeric_limits<double>::quiet_NaN()), -1.0f);

    EXPECT_NEAR (evaluateEditableShape (risingLine (1.0f), 0.5), -1.0 + 2.0 * (0.5 / 3.0), 1e-6); // k = 5
    EXPECT_NEAR (evaluateEditableShape (risingLine (-1.0f), 0.5), -1.0 + 2.0 * (0.5 / 0.6), 1e-6); // k = 1/5
}

TEST (LfoShapes, HoldPointsAndTheDefaultShape)
{
    mod::EditableShape shape;
    EXPECT_NEAR (evaluateEditableShape (shape, 0.125), 0.5f, 1e-6f);
    EXPECT_NEAR (evaluateEditableShape (shape, 0.5), 0.0f, 1e-6f);
    // Kind 1 on a point holds its value until the next point. Without the hold, phase 0.6 would
    // lie on the falling line at 1 - 4 * 0.35 = -0.4.
    shape.points[1].kind = 1;
    EXPECT_EQ (evaluateEditableShape (shape, 0.6), 1.0f);
}

TEST (LfoShapes, BaselinePointsAreOffsetsFromTheBaseline)
{
    // The sine is 0 at both ends, so points at 0 have zero offsets and the result is the bare
    // sine.
    auto shape = risingLine (0.0f);
    shape.points[0].y = 0.0f;
    shape.points[1].y = 0.0f;
    shape.baselineShape = 1; // sine
    EXPECT_NEAR (evaluateEditableShape (shape, 0.25), 1.0f, 1e-5f);
    EXPECT_NEAR (evaluateLfoShape (shape, 1.0), 0.0f, 1e-9f);

    shape.points[1].y = 0.5f; // the offset rises from 0 to 0.5 across the cycle
    EXPECT_NEAR (evaluateEditableShape (shape, 0.75), -1.0f + 0.375f, 5e-4f);

    shape.baselineShape = 6;
    shape.baselineValue = 0.75f;
    EXPECT_EQ (evaluateLfoShape (shape, 0.3), 0.75f);
    EXPECT_NEAR (evaluateEditableShape (shape, 0.5), 0.25f, 1e-6f); // 0.75 + offsets -0.75 .. -0.25
    shape.baselineShape = 1;
    // With the sine baseline the offsets at both ends are 0.5, so the peak would reach 1.5 without
    // the clamp.
    shape.points[0].y = shape.points[1].y = 0.5f;
    EXPECT_EQ (evaluateEditableShape (shape, 0.25), 1.0f); // 1 + 0.5, clamped
    shape.baselineShape = 0;
    EXPECT_EQ (evaluateLfoShape (shape, 0.3), 0.0f);
}
} // namespace tarvelo::dsp

namespace tarvelo::dsp
{
namespace
{
// The curve warp written out: u / ((1 - e) u + e), e = 4c + 1 for c >= 0, 1 / (1 - 4c) below.
double warped (double u, double c)
{
    // Both branches give e = 1 at c = 0, a straight line. For c = 0.5, e is 3 and u = 0.5 maps to
    // 0.5 / 2 = 0.25. The ends 0 and 1 stay fixed for any e.
    const double e = c >= 0.0 ? 4.0 * c + 1.0 : 1.0 / (1.0 - 4.0 * c);
    return u / ((1.0 - e) * u + e);
}
} // namespace

TEST (LfoShapes, HalfCurvesFollowTheWarpAndBuiltInModeBlendsItsOffsets)
{
    for (const float c : { 0.5f, -0.5f })
        for (const double u : { 0.1, 0.3, 0.5, 0.8 })
            EXPECT_NEAR (evaluateEditableShape (risingLine (c), u), -1.0 + 2.0 * warped (u, c), 1e-6) << c << " " << u;

    mod::EditableShape shape;
    shape.points[3].y = -0.25f;
    EXPECT_EQ (evaluateEditableShape (shape, 1.0), -0.25f);

    shape.points[1] = { 0.25f, 0.4f, 0.5f, 0 };
    shape.baselineShape = 2; // triangle
    const auto& a = shape.points[1];
    const auto& b = shape.points[2];
    // The warped position m drives both the baseline's phase and the blend of the offsets. Here m
    // is 0.25, so the triangle is read at 0.375, not at 0.5, and d0 is 0.4 - 1 = -0.6.
    const double m = warped ((0.5 - 0.25) / 0.5, 0.5);
    const double d0 = a.y - evaluateLfoShape (shape, a.x);
    const double d1 = b.y - evaluateLfoShape (shape, b.x);
    const double expected = evaluateLfoShape (shape, a.x + m * (b.x - a.x)) + d0 + (d1 - d0) * m;
    EXPECT_NEAR (evaluateEditableShape (shape, 0.5), std::clamp (expected, -1.0, 1.0), 1e-6);

    shape.points[1].y = 1.0f;
    shape.points[2].y = -1.0f;
    // Full-scale points on top of a baseline can push the sum past either limit, so each mode has
    // to clamp. The comparison also fails on NaN. Steps of 1/64 are exact and include both ends of
    // the cycle.
    for (int mode = 1; mode <= 6; ++mode)
    {
        shape.baselineShape = mode;
        shape.baselineValue = -0.9f;
        for (int k = 0; k <= 64; ++k)
        {
            const auto v = evaluateEditableShape (shape, k / 64.0);
            EXPECT_TRUE (v >= -1.0f && v <= 1.0f) << mode << " " << k << " " << v;
        }
    }
}
} // namespace tarvelo::dsp

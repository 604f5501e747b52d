#include "engine/modulation/LfoShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvelo::dsp
{
namespace
{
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
    shape.points[1].kind = 1;
    EXPECT_EQ (evaluateEditableShape (shape, 0.6), 1.0f);
}

TEST (LfoShapes, BaselinePointsAreOffsetsFromTheBaseline)
{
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
    shape.points[0].y = shape.points[1].y = 0.5f;
    EXPECT_EQ (evaluateEditableShape (shape, 0.25), 1.0f); // 1 + 0.5, clamped
    shape.baselineShape = 0;
    EXPECT_EQ (evaluateLfoShape (shape, 0.3), 0.0f);
}
} // namespace tarvelo::dsp

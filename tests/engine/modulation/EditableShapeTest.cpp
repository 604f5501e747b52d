#include "engine/modulation/EditableShape.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvelo::dsp::mod
{
TEST (EditableShape, SanitizeClampsFieldsAndKeepsAtMost33Points)
{
    EditableShape shape;
    shape.count = 40;
    shape.smoothing = std::numeric_limits<float>::quiet_NaN();
    shape.baselineShape = -1;
    shape.baselineFlags = 0xFFu;
    shape.timeGrid = 65;
    for (std::uint32_t i = 0; i < EditableShape::kMaxPoints; ++i)
        shape.points[i] = { static_cast<float> (i) / 32.0f, 2.0f, -3.0f, 7 };

    const auto clean = EditableShape::sanitize (shape);
    EXPECT_EQ (clean.count, 33u);
    EXPECT_EQ (clean.smoothing, 0.01f);
    EXPECT_EQ (clean.baselineShape, 6);
    EXPECT_EQ (clean.baselineFlags, 3u);
    EXPECT_EQ (clean.timeGrid, 64);
    EXPECT_EQ (clean.points[5].y, 1.0f);
    EXPECT_EQ (clean.points[5].curve, -1.0f);
    EXPECT_EQ (clean.points[5].kind, 0);
}

TEST (EditableShape, SanitizeSortsPinsTheEndsAndDropsCrowdedPoints)
{
    EditableShape shape;
    shape.count = 6;
    shape.points[0] = { 0.6f, 0.1f, 0.0f, 0 };
    shape.points[1] = { 0.2f, 0.2f, 0.0f, 1 };
    shape.points[2] = { 0.2000001f, 0.3f, 0.0f, 0 };
    shape.points[3] = { 0.9999995f, 0.4f, 0.0f, 0 };
    shape.points[4] = { 0.1f, 0.5f, 0.0f, 0 };
    shape.points[5] = { 0.8f, 0.6f, 0.0f, 0 };

    const auto clean = EditableShape::sanitize (shape);
    ASSERT_EQ (clean.count, 5u);
    EXPECT_EQ (clean.points[0].x, 0.0f); // was 0.1, the smallest
    EXPECT_EQ (clean.points[0].y, 0.5f);
    EXPECT_EQ (clean.points[1].x, 0.2f);
    EXPECT_EQ (clean.points[1].kind, 1);
    EXPECT_EQ (clean.points[2].x, 0.6f);
    EXPECT_EQ (clean.points[3].x, 0.8f);
    EXPECT_EQ (clean.points[4].x, 1.0f); // was 0.9999995, the largest
    EXPECT_EQ (clean.points[4].y, 0.4f);
    EXPECT_EQ (clean.points[5].x, 0.0f);
    EXPECT_EQ (clean.points[5].y, 0.0f);
}
} // namespace tarvelo::dsp::mod

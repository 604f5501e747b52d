/*
 * Pins down the default editable shape and what sanitize makes of bad input. The tests fill a
 * shape with values out of range, NaN or unsorted points and compare the returned copy field by
 * field.
 */
#include "engine/modulation/EditableShape.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvelo::dsp::mod
{
namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
}

TEST (EditableShape, DefaultIsTheFourPointShape)
{
    const EditableShape s;
    EXPECT_EQ (s.count, 4u);
    EXPECT_EQ (s.points[1], (EditableShape::Point { 0.25f, 1.0f, 0.0f, 0 }));
    EXPECT_EQ (s.timeGrid, 16);
    EXPECT_EQ (s.smoothing, 0.01f);
    EXPECT_EQ (EditableShape::sanitize (s), s);
}

TEST (EditableShape, SanitizeClampsFieldsAndReplacesNaN)
{
    EditableShape s;
    s.count = 40;
    s.smoothing = kNaN;
    s.baselineShape = -1;
    s.baselineFlags = 7;
    s.baselineValue = kNaN;
    s.timeGrid = 65;
    s.valueGrid = -3;
    // Positions at i / 32 are already sorted and well apart, and index 32 lands on 1.0, so no
    // point is dropped and the count shows the clamp from 40 to 33 alone.
    for (std::uint32_t i = 0; i < EditableShape::kMaxPoints; ++i)
        s.points[i] = { float (i) / 32.0f, 2.0f, kNaN, 5 };

    const auto c = EditableShape::sanitize (s);
    EXPECT_EQ (c.count, 33u);
    EXPECT_EQ (c.smoothing, 0.01f);
    EXPECT_EQ (c.baselineShape, 6);
    EXPECT_EQ (c.baselineFlags, 3u);
    EXPECT_EQ (c.baselineValue, 0.0f);
    EXPECT_EQ (c.timeGrid, 64);
    // Not every field goes to its nearest bound: a value grid of -3 comes out as 64.
    EXPECT_EQ (c.valueGrid, 64);
    EXPECT_EQ (c.points[5], (EditableShape::Point { 5.0f / 32.0f, 1.0f, 0.0f, 0 }));

    s.smoothing = 1.0f;
    EXPECT_EQ (EditableShape::sanitize (s).smoothing, 0.49f);
    s.smoothing = 0.0f;
    EXPECT_EQ (EditableShape::sanitize (s).smoothing, 1.0e-9f);
}

TEST (EditableShape, SanitizeSortsPinsTheEndsAndDropsCrowdedPoints)
{
    EditableShape s;
    s.count = 7;
    s.points[0] = { 0.5f, 0.1f, 0, 0 };
    s.points[1] = { 0.2f, 0.2f, 0, 0 };
    s.points[2] = { 0.2000001f, 0.3f, 0, 0 }; // closer than 1e-6 to the previous point
    s.points[3] = { 0.9999995f, 0.4f, 0, 0 }; // at or above 0.999999
    s.points[4] = { 0.7f, 0.5f, 0, 1 };
    s.points[5] = { 0.1f, 0.6f, 0, 0 };
    s.points[6] = { 1.0f, 0.7f, 0, 0 };

    // Sorted, the positions are 0.1, 0.2, 0.2000001, 0.5, 0.7, 0.9999995 and 1.0. The third and
    // the sixth are dropped, which leaves five.
    const auto c = EditableShape::sanitize (s);
    ASSERT_EQ (c.count, 5u);
    EXPECT_EQ (c.points[0], (EditableShape::Point { 0.0f, 0.6f, 0, 0 })); // 0.1 became the first, pinned to 0
    EXPECT_EQ (c.points[1].y, 0.2f);
    EXPECT_EQ (c.points[2].y, 0.1f);
    EXPECT_EQ (c.points[3], (EditableShape::Point { 0.7f, 0.5f, 0, 1 }));
    EXPECT_EQ (c.points[4], (EditableShape::Point { 1.0f, 0.7f, 0, 0 }));
    // Entries past the count come back as default points, so nothing of the dropped input remains
    // there.
    for (auto i = c.count; i < EditableShape::kMaxPoints; ++i)
        EXPECT_EQ (c.points[i], EditableShape::Point {});
}
} // namespace tarvelo::dsp::mod

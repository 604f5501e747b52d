/*
 * Compares what makePresetShape returns for each preset index with a table written by hand. A
 * row's position is the preset's index, so names, grids and points are matched by order. The first
 * row has no points because the sine is compared with makeBuiltinShape instead, and the last test
 * covers indices outside the table.
 */
#include "editor/lfo/LfoBuiltinShape.h"
#include "editor/lfo/LfoShapePresets.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvelo::ui044
{
namespace
{
using Shape = dsp::mod::EditableShape;

// The curve and kind of a point describe the segment that starts there. The last point starts
// none, so its row entries are 0 for both.
struct Expected
{
    const char* name;
    int timeGrid;
    // x, y, curve, kind (1 = hold)
    std::vector<Shape::Point> points;
};

// Written out point by point, not computed.
const std::vector<Expected>& expectedPresets()
{
    // The stairs move by 2 / 7 per step so that eight levels reach from -1 to 1: the second level
    // going up is -1 + 2 / 7 = -0.714285714. In Sharp Ramps and Triplet Ramps each fall takes
    // seven eighths of its period, 0.21875 of 0.25 and 0.291666667 of 0.333333333, and then holds
    // -1 until the next one.
    static const std::vector<Expected> presets {
        { "Sine", 16, {} },
        { "Triangle", 16, { { 0, 0, 0, 0 }, { 0.25f, 1, 0, 0 }, { 0.75f, -1, 0, 0 }, { 1, 0, 0, 0 } } },
        { "Saw Down", 16, { { 0, 1, 0, 0 }, { 1, -1, 0, 0 } } },
        { "Ramp Up", 16, { { 0, -1, 0, 0 }, { 1, 1, 0, 0 } } },
        { "Square", 16, { { 0, 1, 0, 1 }, { 0.5f, -1, 0, 1 }, { 1, 1, 0, 0 } } },
        { "Pulse 25%", 16, { { 0, 1, 0, 1 }, { 0.25f, -1, 0, 1 }, { 1, 1, 0, 0 } } },
        { "Stairs Up 8", 8,
          { { 0, -1, 0, 1 }, { 0.125f, -0.714285714f, 0, 1 }, { 0.25f, -0.428571429f, 0, 1 }, { 0.375f, -0.142857143f, 0, 1 },
            { 0.5f, 0.142857143f, 0, 1 }, { 0.625f, 0.428571429f, 0, 1 }, { 0.75f, 0.714285714f, 0, 1 }, { 0.875f, 1, 0, 1 },
            { 1, -1, 0, 0 } } },
        { "Stairs Down 8", 8,
          { { 0, 1, 0, 1 }, { 0.125f, 0.714285714f, 0, 1 }, { 0.25f, 0.428571429f, 0, 1 }, { 0.375f, 0.142857143f, 0, 1 },
            { 0.5f, -0.142857143f, 0, 1 }, { 0.625f, -0.428571429f, 0, 1 }, { 0.75f, -0.714285714f, 0, 1 }, { 0.875f, -1, 0, 1 },
            { 1, 1, 0, 0 } } },
        { "Octave Alternator", 8,
          { { 0, 0, 0, 1 }, { 0.125f, 1, 0, 1 }, { 0.25f, 0, 0, 1 }, { 0.375f, 1, 0, 1 }, { 0.5f, 0, 0, 1 }, { 0.625f, 1, 0, 1 },
            { 0.75f, 0, 0, 1 }, { 0.875f, 1, 0, 1 }, { 1, 0, 0, 0 } } },
        { "Syncopated Steps", 8,
          { { 0, 1, 0, 1 }, { 0.125f, -1, 0, 1 }, { 0.25f, -0.5f, 0, 1 }, { 0.375f, -1, 0, 1 }, { 0.5f, 0.5f, 0, 1 },
            { 0.625f, 1, 0, 1 }, { 0.75f, -1, 0, 1 }, { 0.875f, 0, 0, 1 }, { 1, 1, 0, 0 } } },
        { "Sharp Ramps", 16,
          { { 0, 1, -0.65f, 0 }, { 0.21875f, -1, 0, 1 }, { 0.25f, 1, -0.65f, 0 }, { 0.46875f, -1, 0, 1 }, { 0.5f, 1, -0.65f, 0 },
            { 0.71875f, -1, 0, 1 }, { 0.75f, 1, -0.65f, 0 }, { 0.96875f, -1, 0, 1 }, { 1, 1, 0, 0 } } },
        { "Triplet Ramps", 12,
          { { 0, 1, -0.65f, 0 }, { 0.291666667f, -1, 0, 1 }, { 0.333333333f, 1, -0.65f, 0 }, { 0.625f, -1, 0, 1 },
            { 0.666666667f, 1, -0.65f, 0 }, { 0.958333333f, -1, 0, 1 }, { 1, 1, 0, 0 } } },
        { "Soft Wobble", 16, { { 0, -1, -0.35f, 0 }, { 0.5f, 1, 0.45f, 0 }, { 1, -1, 0, 0 } } },
        { "Double Wub", 16,
          { { 0, -1, -0.35f, 0 }, { 0.25f, 1, 0.45f, 0 }, { 0.5f, -1, -0.35f, 0 }, { 0.75f, 1, 0.45f, 0 }, { 1, -1, 0, 0 } } },
        { "Triplet Wub", 12,
          { { 0, -1, -0.35f, 0 }, { 0.166666667f, 1, 0.45f, 0 }, { 0.333333333f, -1, -0.35f, 0 }, { 0.5f, 1, 0.45f, 0 },
            { 0.666666667f, -1, -0.35f, 0 }, { 0.833333333f, 1, 0.45f, 0 }, { 1, -1, 0, 0 } } },
        { "Growl Gate", 16,
          { { 0, 1, -0.5f, 0 }, { 0.125f, -1, 0, 1 }, { 0.25f, 0.75f, -0.5f, 0 }, { 0.375f, -1, 0, 1 }, { 0.5f, 0.5f, -0.5f, 0 },
            { 0.625f, -1, 0, 1 }, { 0.75f, 0.25f, -0.5f, 0 }, { 0.875f, -1, 0, 1 }, { 1, 1, 0, 0 } } },
        { "Dubstep Bounce", 16,
          { { 0, 1, -0.75f, 0 }, { 0.125f, -1, 0, 1 }, { 0.25f, 0.75f, 0.6f, 0 }, { 0.4375f, -1, 0, 1 }, { 0.5f, 1, -0.5f, 0 },
            { 0.75f, -1, 0, 1 }, { 0.8125f, 0.5f, -0.8f, 0 }, { 0.9375f, -1, 0, 1 }, { 1, 1, 0, 0 } } },
        { "Half-Time Wub", 16,
          { { 0, -1, -0.6f, 0 }, { 0.25f, 1, 0.8f, 0 }, { 0.5f, -1, 0, 1 }, { 0.875f, -1, -0.25f, 0 }, { 1, -1, 0, 0 } } },
    };
    return presets;
}
} // namespace

TEST (LfoShapePresets, EachPresetIsTheSanitisedShapeOfItsRow)
{
    const auto& expected = expectedPresets();
    // Asserted first, since the loop indexes the table by i and a short table would be read past
    // its end.
    ASSERT_EQ (expected.size(), static_cast<std::size_t> (kNumLfoShapePresets));
    for (int i = 0; i < kNumLfoShapePresets; ++i)
    {
        const auto& row = expected[static_cast<std::size_t> (i)];
        SCOPED_TRACE (row.name);
        EXPECT_STREQ (kLfoShapePresets[static_cast<std::size_t> (i)], row.name);
        const auto shape = makePresetShape (i);
        // Sanitising once more must change nothing, so the preset already keeps the rules of the
        // shape.
        EXPECT_EQ (shape, Shape::sanitize (shape));
        EXPECT_EQ (shape.timeGrid, row.timeGrid);
        EXPECT_EQ (shape.valueGrid, 0);
        if (i == 0)
            continue;
        EXPECT_EQ (shape.baselineShape, 0);
        // A mismatch stops here, so no pair of unrelated points is compared.
        ASSERT_EQ (shape.count, row.points.size());
        for (std::size_t k = 0; k < row.points.size(); ++k)
        {
            SCOPED_TRACE (k);
            const auto& got = shape.points[k];
            const auto& want = row.points[k];
            // Equal within a few units in the last place, so a position such as 0.333333333 may
            // also come from a division.
            EXPECT_FLOAT_EQ (got.x, want.x);
            EXPECT_FLOAT_EQ (got.y, want.y);
            EXPECT_FLOAT_EQ (got.curve, want.curve);
            EXPECT_EQ (got.kind, want.kind);
        }
    }
}

TEST (LfoShapePresets, SineIsTheBuiltInSineAndTriangleTheDefaultShape)
{
    EXPECT_EQ (makePresetShape (0), makeBuiltinShape (0, 0.01f, 0.0f));
    EXPECT_EQ (makePresetShape (0).baselineShape, 1);
    // Together with the table's Triangle row this fixes the four points of a default constructed
    // shape.
    EXPECT_EQ (makePresetShape (1), Shape::sanitize (Shape()));
}

TEST (LfoShapePresets, StairsUpHasNineHeldPointsOnAGridOfEight)
{
    // Index 6 is the Stairs Up 8 row of the table.
    const auto stairs = makePresetShape (6);
    EXPECT_EQ (stairs.count, 9u);
    EXPECT_EQ (stairs.timeGrid, 8);
    // The condition k + 1 < count leaves out the ninth point, which sits at time 1 and starts no
    // segment, so eight kinds are checked.
    for (std::uint32_t k = 0; k + 1 < stairs.count; ++k)
        EXPECT_EQ (stairs.points[k].kind, 1) << "segment " << k;
}

TEST (LfoShapePresets, AnIndexOutsideTheTableIsClamped)
{
    // -4 gives the first preset and 99 the last one, 17, as the table has 18 rows.
    EXPECT_EQ (makePresetShape (-4), makePresetShape (0));
    EXPECT_EQ (makePresetShape (99), makePresetShape (17));
}
} // namespace tarvelo::ui044

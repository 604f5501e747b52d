/*
 * Checks snapping to time, value and pitch grids. Time runs from 0 to 1 and value from -1 to 1, so
 * the same grid count gives value steps twice as wide.
 */
#include "editor/lfo/LfoSnapping.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvelo::ui044
{
namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
} // namespace

TEST (LfoSnapping, GridsClampRoundAndTakeNonFiniteAsZero)
{
    struct Case
    {
        float in;
        int grid;
        float time, value;
    };
    // With a grid of 4, 0.3 is 1.2 time steps of 0.25 and rounds to 0.25, but 0.6 value steps of
    // 0.5 and rounds to 0.5. A grid of 0 leaves 0.3 as it is.
    const Case cases[] = {
        { 0.3f, 0, 0.3f, 0.3f },       { 0.3f, 4, 0.25f, 0.5f },   { -0.3f, 4, 0.0f, -0.5f },
        { 1.7f, 8, 1.0f, 1.0f },       { -1.7f, 8, 0.0f, -1.0f },  { kNaN, 4, 0.0f, 0.0f },
        { kInf, 0, 0.0f, 0.0f },       { 0.51f, 1000, 33.0f / 64.0f, 0.5f }, // a grid caps at 64
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (snapToTimeGrid (c.in, c.grid), c.time) << c.in << " " << c.grid;
        EXPECT_EQ (snapToValueGrid (c.in, c.grid), c.value) << c.in << " " << c.grid;
    }
}

TEST (LfoSnapping, PitchSnapsToWholeStepsOnlyWithAScaleAndAStep)
{
    const LfoPitchReadout semitones { 12.0f, 0.0f, 1.0f, {} };
    // 0.37 x 12 = 4.44 semitones, which rounds to 4.
    EXPECT_FLOAT_EQ (snapToPitchGrid (semitones, 0.37f), 4.0f / 12.0f);
    // 0.2 x 12 + 0.5 = 2.9, and the nearest multiple of 2 is 2; the offset is then taken off
    // again.
    EXPECT_FLOAT_EQ (snapToPitchGrid ({ 12.0f, 0.5f, 2.0f, {} }, 0.2f), (2.0f - 0.5f) / 12.0f);
    EXPECT_EQ (snapToPitchGrid ({ 12.0f, 0.0f, 0.0f, {} }, 0.37f), 0.37f);
    EXPECT_EQ (snapToPitchGrid ({ 1.0e-9f, 0.0f, 1.0f, {} }, 0.37f), 0.37f);
    EXPECT_EQ (snapToPitchGrid ({ 48.0f, 0.0f, 1.0f, {} }, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ (snapToPitchGrid ({ -12.0f, 0.0f, 5.0f, {} }, 0.3f), 5.0f / 12.0f); // -3.6 to -5 semitones
    EXPECT_EQ (snapToPitchGrid (semitones, kNaN), 0.0f);

    EXPECT_FLOAT_EQ (snapValue (semitones, 0.37f, 2), 4.0f / 12.0f);
    // Without a pitch scale the value grid of 2 applies: in steps of 1, 0.37 rounds to 0.
    EXPECT_EQ (snapValue ({}, 0.37f, 2), 0.0f);
}
} // namespace tarvelo::ui044

/*
 * Checks the conversion of a peak to a meter level and the way the shown level moves. A rise shows
 * at once and starts a hold of eight ticks, after which the level falls by 1/75 per tick down to
 * the current input. The result of advance tells whether a shown level changed.
 */
#include "editor/artboard/OutputMeters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvelo::ui
{
TEST (OutputMeters, PeaksBecomeLevelsOnASixtyDecibelScale)
{
    struct Case
    {
        float peak, level;
    };
    // 0.001 is -60 dB, the bottom of the scale, and anything lower stays at 0. Infinity also gives
    // 0, not full scale.
    const Case cases[] {
        { 1.0f, 1.0f },
        { 2.0f, 1.0f },
        { 0.5f, 0.89966f },
        { 0.001f, 0.0f },
        { 0.0001f, 0.0f },
        { 0.0f, 0.0f },
        { -0.5f, 0.0f },
        { std::numeric_limits<float>::quiet_NaN(), 0.0f },
        { std::numeric_limits<float>::infinity(), 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (meterLevelForPeak (c.peak), c.level, 1.0e-4f) << c.peak;
}

TEST (OutputMeters, AFullScalePeakHoldsEightTicksThenFallsToZeroInAboutTwoAndAHalfSeconds)
{
    OutputMeters meters;
    EXPECT_TRUE (meters.advance ({ 1.0f, 0.0f }));
    EXPECT_EQ (meters.shown (0), 1.0f);
    for (int tick = 0; tick < 8; ++tick)
    {
        EXPECT_FALSE (meters.advance ({ 0.0f, 0.0f })) << tick;
        EXPECT_EQ (meters.shown (0), 1.0f) << tick;
    }
    EXPECT_TRUE (meters.advance ({ 0.0f, 0.0f }));
    EXPECT_FLOAT_EQ (meters.shown (0), 1.0f - 0.013333334f);

    // Starts at 1 because the fall just checked belongs to the count; the limit of 1000 ends the
    // loop if the level never reaches zero.
    int fallTicks = 1;
    while (meters.shown (0) > 0.0f && fallTicks < 1000)
    {
        meters.advance ({ 0.0f, 0.0f });
        ++fallTicks;
    }
    EXPECT_NEAR (fallTicks, 75, 1); // 2.5 s at 30 Hz
    EXPECT_EQ (meters.shown (0), 0.0f);
    EXPECT_EQ (meters.shown (1), 0.0f);
}

TEST (OutputMeters, AFallStopsAtTheNewLevelAndARiseRestartsTheHold)
{
    OutputMeters meters;
    meters.advance ({ 1.0f, 1.0f });
    for (int tick = 0; tick < 8; ++tick)
        meters.advance ({ 0.99f, 0.0f });
    meters.advance ({ 0.99f, 0.0f });
    // advance takes levels, not peaks. A full step would give 0.98667, below the input, so the
    // fall stops at 0.99.
    EXPECT_FLOAT_EQ (meters.shown (0), 0.99f); // not below the level
    EXPECT_FLOAT_EQ (meters.shown (1), 1.0f - 0.013333334f);

    // A rise from 0.99 by less than one step is enough to start a new hold, so the silent tick
    // after it changes nothing.
    meters.advance ({ 0.995f, 0.0f });
    meters.advance ({ 0.0f, 0.0f });
    EXPECT_FLOAT_EQ (meters.shown (0), 0.995f); // held again

    meters.reset();
    EXPECT_EQ (meters.shown (0), 0.0f);
    EXPECT_FALSE (meters.advance ({ 0.0f, 0.0f }));
}
} // namespace tarvelo::ui

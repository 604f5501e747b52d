/*
 * Checks how a delay time is found, first through the free functions for synced and free times and
 * then through the effect's settings adapter. The adapter takes the synced time only while a valid
 * host tempo is known, and otherwise the free time. Its result is read back with getParams after
 * each applyChainSettings, since a new tempo reaches the time only through that call.
 */
#include "engine/effects/DelayTiming.h"

#include "engine/effects/DelayEffect.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvelo::dsp
{
namespace
{
TEST (DelayTimingTest, SyncedTimesFoldByOctavesIntoRange)
{
    // A quarter note lasts 60000 / bpm ms. Too long a time is halved and too short a one doubled
    // until it lies in 20 to 2000 ms, both ends included. A halved time is still above 1000, so
    // folding can't overshoot the range. Division numbers are not in order of length: 4 is 1/32
    // and 5 is 1/1.
    struct Case
    {
        std::int32_t division;
        double bpm, expectedMs;
        const char* what;
    };
    const Case cases[] = {
        { 2, 120.0, 500.0, "1/4 at 120" },
        { 7, 120.0, 2000.0, "4/1: 8000 ms halved twice" },
        { 8, 300.0, 200.0 / 6.0, "1/32T: 16.67 ms doubled once" },
        { 5, 60.0, 2000.0, "1/1 at 60: 4000 ms halved once" },
        { 3, 60.0, 2000.0, "1/2 at 60: exactly 2000 stays" },
        { 4, 375.0, 20.0, "1/32 at 375: exactly 20 stays" },
        { 4, 400.0, 37.5, "1/32 at 400: 18.75 doubled" },
        { 6, 20.0, 1500.0, "2/1 at 20: 24000 halved four times" },
        { 9, 120.0, 93.75, "1/32D" },
        { 18, 100.0, 1600.0, "1/1T" },
        { -5, 120.0, 125.0, "below 0 counts as 1/16" },
        { 40, 120.0, 1500.0, "above 19 counts as 1/1D: 3000 halved" },
    };
    for (const Case& c : cases)
        EXPECT_NEAR (syncedDelayTimeMs (c.division, c.bpm, 375.0), c.expectedMs, 1e-9) << c.what;

    EXPECT_EQ (kDelayDivisionLabels[static_cast<std::size_t> (kDefaultDelayDivision)], std::string ("1/4"));
}

TEST (DelayTimingTest, UncomputableSyncKeepsTheFreeTime)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The third argument is the free time and must come back unchanged, hence the exact
    // comparison.
    for (double bpm : { 0.0, -120.0, inf, std::numeric_limits<double>::quiet_NaN() })
        EXPECT_EQ (syncedDelayTimeMs (2, bpm, 480.0), 480.0) << bpm;
    EXPECT_EQ (freeDelayTimeMs (std::numeric_limits<float>::quiet_NaN()), 375.0);
    EXPECT_EQ (freeDelayTimeMs (5.0f), 20.0);
    EXPECT_EQ (freeDelayTimeMs (9000.0f), 2000.0);
}

TEST (DelayTimingTest, AdapterUsesTheHostTempoOnlyWhileKnown)
{
    DelayEffect delay;
    DelayChainSettings s;
    s.timeMs = 300.0f;
    s.sync = true;
    s.division = 2;

    delay.applyChainSettings (s);
    EXPECT_EQ (delay.getParams().timeMs, 300.0f) << "no tempo yet";

    // None of these may count as a tempo, so the effect must still report it as unknown
    // afterwards.
    for (double bad : { 0.0, -90.0, std::numeric_limits<double>::quiet_NaN() })
        delay.setHostTempo (bad);
    EXPECT_FALSE (delay.isHostTempoKnown());

    delay.setHostTempo (120.0);
    delay.applyChainSettings (s);
    EXPECT_EQ (delay.getParams().timeMs, 500.0f);

    s.sync = false;
    delay.applyChainSettings (s);
    EXPECT_EQ (delay.getParams().timeMs, 300.0f) << "sync off";

    // Every preparation, reset and release forgets the tempo.
    s.sync = true;
    // The unary plus turns each lambda into a plain function pointer. The lambdas have different
    // types, and the list needs a single one.
    const auto forgetters = { +[] (DelayEffect& d) { d.reset(); },
                              +[] (DelayEffect& d) { ASSERT_TRUE (d.prepareToPlay (48000.0, 64)); },
                              +[] (DelayEffect& d) { d.releaseResources(); } };
    for (auto forget : forgetters)
    {
        // Set again in every round, because the round before has just cleared it.
        delay.setHostTempo (120.0);
        forget (delay);
        EXPECT_FALSE (delay.isHostTempoKnown());
        EXPECT_EQ (delay.hostTempoBpm(), 0.0);
        delay.applyChainSettings (s);
        EXPECT_EQ (delay.getParams().timeMs, 300.0f);
    }
}

TEST (DelayTimingTest, AdapterClampsAndReplacesNonFiniteValues)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    DelayEffect delay;
    // The values go by position: time, feedback, mix, active, sync, division, drift, rate, color.
    // A new field in between would shift them.
    delay.applyChainSettings ({ nan, nan, nan, false, false, 2, nan, nan, nan });
    DelayParams p = delay.getParams();
    EXPECT_EQ (p.timeMs, 375.0f);
    EXPECT_EQ (p.feedbackPercent, 35.0f);
    EXPECT_EQ (p.mixPercent, 20.0f);
    EXPECT_FALSE (p.active);
    EXPECT_EQ (p.driftPercent, 0.0f);
    EXPECT_EQ (p.ratePercent, 60.0f);
    EXPECT_EQ (p.colorPercent, 0.0f);

    delay.applyChainSettings ({ 1.0f, 95.0f, 120.0f, true, false, 2, -4.0f, 1.0f, 400.0f });
    p = delay.getParams();
    EXPECT_EQ (p.timeMs, 20.0f);
    EXPECT_EQ (p.feedbackPercent, 90.0f);
    EXPECT_EQ (p.mixPercent, 100.0f);
    EXPECT_TRUE (p.active);
    EXPECT_EQ (p.driftPercent, 0.0f);
    EXPECT_EQ (p.ratePercent, 15.0f);
    EXPECT_EQ (p.colorPercent, 100.0f);
}

TEST (DelayTimingTest, TailIsFixed)
{
    // Called without an object, so the tail can't depend on the settings.
    EXPECT_NEAR (DelayEffect::tailLengthSeconds(), 222.02, 1e-9);
}
} // namespace
} // namespace tarvelo::dsp

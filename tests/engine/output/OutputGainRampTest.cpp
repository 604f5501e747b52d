/*
 * Checks a stereo gain that moves in a straight line to each new target over 10 ms. The tests feed
 * samples of 1.0, so the output buffer is the gain curve itself. Setting a target only starts a
 * ramp, processing advances it, and reset jumps to its end.
 */
#include "engine/output/OutputGainRamp.h"

#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
// Gains applied to n samples of 1.0 on both channels.
std::vector<float> gains (OutputGainRamp& ramp, std::size_t n)
{
    std::vector<float> left (n, 1.0f), right (n, 1.0f);
    ramp.process (left.data(), right.data(), n);
    EXPECT_EQ (left, right);
    return left;
}
} // namespace

TEST (OutputGainRamp, ReachesANewLevelLinearlyIn10Milliseconds)
{
    OutputGainRamp ramp;
    ASSERT_TRUE (ramp.prepare (48000.0));
    ramp.setTarget (0.5f);
    const auto g = gains (ramp, 600);
    // 10 ms at 48 kHz is 480 samples. The first sample already has one step applied, so index 239
    // has 240 steps and reads 1 - 0.25 = 0.75.
    const float step = -0.5f / 480.0f;
    EXPECT_FLOAT_EQ (g[0], 1.0f + step);
    EXPECT_NEAR (g[239], 0.75f, 1e-5f); // float accumulation of the step
    EXPECT_GT (g[478], 0.5f);
    EXPECT_EQ (g[479], 0.5f); // lands exactly on the target
    EXPECT_EQ (g[599], 0.5f);
    for (std::size_t i = 1; i < 480; ++i)
        EXPECT_LT (g[i], g[i - 1]) << i;
}

TEST (OutputGainRamp, ARetargetMidRampStartsFromTheCurrentValue)
{
    OutputGainRamp ramp;
    ramp.prepare (1000.0); // 10-sample ramps
    ramp.setTarget (0.0f);
    gains (ramp, 5);
    EXPECT_FLOAT_EQ (ramp.getCurrent(), 0.5f);
    ramp.setTarget (1.0f);
    const auto g = gains (ramp, 10);
    // The new ramp takes its full 10 samples for the remaining 0.5, a step of 0.05. Keeping the
    // old slope of 0.1 would give 0.6 here.
    EXPECT_FLOAT_EQ (g[0], 0.55f);
    EXPECT_EQ (g[9], 1.0f);
}

TEST (OutputGainRamp, ClampsTargetsIgnoresTinyChangesAndJumpsOnReset)
{
    struct Case
    {
        float level, expected;
    };
    // Infinity gives 0, not 1: non-finite levels mean silence and are not clamped to the nearer
    // end.
    const Case cases[] = { { 2.0f, 1.0f }, { -1.0f, 0.0f }, { std::numeric_limits<float>::quiet_NaN(), 0.0f },
                           { std::numeric_limits<float>::infinity(), 0.0f }, { 0.25f, 0.25f } };
    for (const auto& c : cases)
    {
        OutputGainRamp ramp;
        ramp.prepare (48000.0);
        ramp.setTarget (c.level);
        EXPECT_EQ (ramp.getTarget(), c.expected) << c.level;
        // Without the reset the four samples below would be the start of a ramp from 1.0.
        ramp.reset();
        EXPECT_EQ (ramp.getCurrent(), c.expected) << c.level;
        EXPECT_EQ (gains (ramp, 4), std::vector<float> (4, c.expected)) << c.level;
    }

    OutputGainRamp ramp;
    ramp.prepare (48000.0);
    ramp.setTarget (1.0f - 1e-8f); // within float tolerance of the target: no ramp
    EXPECT_EQ (gains (ramp, 4), std::vector<float> (4, 1.0f));
}

TEST (OutputGainRamp, BadRatesCountAs48kAndNullBuffersAreSkipped)
{
    OutputGainRamp ramp;
    // The 480-sample ramp below is 10 ms at 48 kHz, which shows the rate that replaced -5.
    ramp.prepare (-5.0);
    ramp.setTarget (0.0f);
    const auto g = gains (ramp, 480);
    EXPECT_GT (g[478], 0.0f);
    EXPECT_EQ (g[479], 0.0f);

    float left[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
    ramp.setTarget (1.0f);
    // With one buffer missing the other is left unscaled too, and the ramp waits at 0 with its
    // target still set.
    ramp.process (left, nullptr, 4);
    EXPECT_EQ (left[3], 1.0f);
    EXPECT_EQ (ramp.getCurrent(), 0.0f); // nothing advanced
}

TEST (OutputGainRamp, ProcessesWithoutAllocatingOrLocking)
{
    OutputGainRamp ramp;
    ramp.prepare (44100.0);
    std::vector<float> left (256, 0.5f), right (256, 0.5f);
    // Created after the buffers, so that their own allocations stay out of the counts.
    test::RealtimeGuard guard;
    ramp.setTarget (0.2f);
    ramp.process (left.data(), right.data(), left.size());
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
}
} // namespace tarvelo::dsp

/*
 * Checks a stereo limiter with a ceiling of 0.979. A pair of samples over the ceiling lowers one
 * shared gain at once, and the gain then climbs back exponentially to 1. Input peak, lowest gain
 * and the number of limited samples build up across process calls until reset. Gain and statistics
 * carry over between calls, so the tests split their buffers to look at the state after a chosen
 * sample.
 */
#include "engine/output/OutputLimiter.h"

#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tarvelo::dsp
{
TEST (OutputLimiter, ASingleOverPeakDropsTheGainAndRecoversWith75MsTimeConstant)
{
    OutputLimiter limiter;
    ASSERT_TRUE (limiter.prepare (48000.0));
    const std::size_t tau = 3600; // 75 ms at 48 kHz
    std::vector<float> left (tau + 1, 0.0f), right (tau + 1, 0.0f);
    left[0] = 2.0f;
    limiter.process (left.data(), right.data(), 1);
    // The gain is ceiling over peak: 0.979 / 2.0 = 0.4895, applied to the very sample that caused
    // it.
    EXPECT_NEAR (limiter.getGain(), 0.4895, 1e-7);
    EXPECT_NEAR (left[0], 0.979f, 1e-6f);

    // Silence releases: 1 - gain falls by e after one time constant.
    limiter.process (left.data() + 1, right.data() + 1, tau);
    // The distance from unity starts at 1 - 0.4895 = 0.5105 and shrinks to about 0.188, a gain
    // near 0.812.
    EXPECT_NEAR (1.0 - limiter.getGain(), 0.5105 * std::exp (-1.0), 1e-4);

    EXPECT_FLOAT_EQ (limiter.getInputPeak(), 2.0f);
    EXPECT_NEAR (limiter.getLowestGain(), 0.4895f, 1e-6f);
    EXPECT_EQ (limiter.getLimitedSamples(), tau + 1); // every sample until the gain is back at 1
}

TEST (OutputLimiter, ReleaseIsGradualAndSnapsBackToUnity)
{
    OutputLimiter limiter;
    limiter.prepare (48000.0);
    // 1.958 needs a gain of 0.5. The right channel is well below the ceiling but is halved as
    // well, which keeps the stereo balance.
    float left = 1.958f, right = -0.5f;
    limiter.process (&left, &right, 1);
    EXPECT_NEAR (right, -0.25f, 1e-6f);
    std::vector<float> l (48000 * 3, 0.5f), r (48000 * 3, 0.5f);
    limiter.process (l.data(), r.data(), l.size());
    EXPECT_LT (l[0], 0.5f);
    EXPECT_GT (l[1], l[0]);
    // Three seconds are 40 time constants. The exact comparison matters: samples pass unchanged
    // again only when the gain is 1 and not merely close to it.
    EXPECT_EQ (limiter.getGain(), 1.0);
    EXPECT_EQ (l.back(), 0.5f);
}

TEST (OutputLimiter, SamplesBelowTheCeilingAreUntouchedAndNonFiniteOnesSkipped)
{
    OutputLimiter limiter;
    limiter.prepare (44100.0);
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    // -0.979 lies exactly on the ceiling and must not count as limited.
    std::vector<float> left { 0.5f, -0.979f, nan, 5.0f, std::numeric_limits<float>::infinity() };
    std::vector<float> right { -0.5f, 0.1f, 10.0f, 0.0f, 0.0f };
    limiter.process (left.data(), right.data(), 2);
    EXPECT_EQ (left[0], 0.5f);
    EXPECT_EQ (left[1], -0.979f);
    EXPECT_EQ (limiter.getGain(), 1.0);
    EXPECT_EQ (limiter.getLimitedSamples(), 0u);

    limiter.process (left.data() + 2, right.data() + 2, 1); // NaN beside 10: nothing moves
    EXPECT_EQ (limiter.getGain(), 1.0);
    EXPECT_EQ (right[2], 10.0f);
    limiter.process (left.data() + 3, right.data() + 3, 2);
    EXPECT_NEAR (left[3], 0.979f, 1e-6f);
    // The infinity passes through as it came, and the input peak stays at the last finite value,
    // 5.
    EXPECT_TRUE (std::isinf (left[4]));
    EXPECT_FLOAT_EQ (limiter.getInputPeak(), 5.0f);
}

TEST (OutputLimiter, PrepareRejectsBadRatesAndResetClearsTheStatistics)
{
    OutputLimiter limiter;
    EXPECT_FALSE (limiter.prepare (0.0));
    EXPECT_FALSE (limiter.prepare (std::numeric_limits<double>::infinity()));
    ASSERT_TRUE (limiter.prepare (96000.0));
    float left = 3.0f, right = 0.0f;
    limiter.process (&left, &right, 1);
    limiter.reset();
    EXPECT_EQ (limiter.getGain(), 1.0);
    EXPECT_EQ (limiter.getInputPeak(), 0.0f);
    EXPECT_EQ (limiter.getLowestGain(), 1.0f);
    EXPECT_EQ (limiter.getLimitedSamples(), 0u);
}

TEST (OutputLimiter, ProcessesWithoutAllocatingOrLocking)
{
    OutputLimiter limiter;
    limiter.prepare (48000.0);
    std::vector<float> left (512, 1.5f), right (512, -1.5f);
    test::RealtimeGuard guard;
    limiter.process (left.data(), right.data(), left.size());
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
}
} // namespace tarvelo::dsp

#include "engine/voice/LadderFilter.h"

#include "engine/voice/VoiceMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvelo::dsp
{
namespace
{
LadderFilter prepared (double rate = 48000.0)
{
    LadderFilter f;
    EXPECT_TRUE (f.prepare (rate));
    return f;
}

TEST (LadderFilterTest, RefusesOutOfRangeParameters)
{
    auto f = prepared (44100.0);
    EXPECT_FALSE (f.setParameters (19900.0, 0.5, 0.0)); // limit 19845 Hz
    EXPECT_TRUE (f.setParameters (19845.0, 0.5, 0.0));
    EXPECT_FALSE (f.setParameters (1000.0, 1.1, 0.0));
    EXPECT_FALSE (f.setParameters (1000.0, 0.5, 37.0));
    EXPECT_FALSE (f.setParameters (std::nan (""), 0.5, 0.0));
    LadderFilter unprepared;
    EXPECT_FALSE (unprepared.setParameters (1000.0, 0.5, 0.0));
    EXPECT_FALSE (unprepared.prepare (7000.0));
}

TEST (LadderFilterTest, DriveAndFeedbackGains)
{
    auto f = prepared();
    ASSERT_TRUE (f.setParameters (1000.0, 1.0, 36.0));
    f.reset();
    EXPECT_DOUBLE_EQ (f.getFeedbackGain(), 4.5);
    EXPECT_NEAR (f.getDriveGain(), std::pow (10.0, 1.8), 1e-9);
    ASSERT_TRUE (f.setParameters (1000.0, 0.0, -12.0));
    f.reset();
    EXPECT_NEAR (f.getDriveGain(), 0.2511886, 1e-6);
}

TEST (LadderFilterTest, SelfOscillationStaysBoundedAndNonFiniteInputLatches)
{
    auto f = prepared();
    ASSERT_TRUE (f.setParameters (800.0, 1.0, 12.0));
    f.reset();
    double peak = 0.0;
    for (int n = 0; n < 48000; ++n)
        peak = std::max (peak, std::abs (f.processSample (n == 0 ? 1.0 : 0.0)));
    EXPECT_TRUE (f.isReady());
    EXPECT_LE (peak, LadderFilter::kMaxMagnitude);
    EXPECT_EQ (f.processSample (std::nan ("")), 0.0);
    EXPECT_FALSE (f.isReady());
    EXPECT_EQ (f.processSample (0.5), 0.0);
    f.reset();
    EXPECT_TRUE (f.isReady());
}

TEST (LadderFilterTest, VintageCrossfadesOverFiveMilliseconds)
{
    auto f = prepared();
    ASSERT_TRUE (f.setParameters (1000.0, 0.3, 0.0));
    f.reset();
    f.setVintage (true, false);
    for (int n = 0; n < 239; ++n)
        f.processSample (0.1);
    EXPECT_LT (f.getVintagePosition(), 1.0);
    f.processSample (0.1);
    EXPECT_NEAR (f.getVintagePosition(), 1.0, 1e-9);
    EXPECT_TRUE (f.isReady());
}

TEST (LadderFilterTest, IdenticalPairIsComputedOnceAndSplitsWithoutJump)
{
    auto a = prepared();
    auto b = prepared();
    double l = 0.0, r = 0.0;
    for (int n = 0; n < 100; ++n)
    {
        const auto x = std::sin (0.05 * n);
        ASSERT_TRUE (processLadderPair (a, b, x, x, l, r));
        EXPECT_EQ (l, r);
    }
    EXPECT_TRUE (a.hasSameCore (b));
    ASSERT_TRUE (processLadderPair (a, b, 0.3, 0.31, l, r));
    EXPECT_NEAR (l, r, 0.01);
}

TEST (LadderFilterTest, SovietDriveMapping)
{
    const std::pair<double, double> cases[] { { -12.0, -12.0 }, { 0.0, 0.0 }, { 36.0, 12.0 }, { 9.0, 3.0 }, { 50.0, 12.0 } };
    for (const auto& [in, out] : cases)
        EXPECT_DOUBLE_EQ (voicemath::sovietDriveDb (in), out) << in;
}
} // namespace
} // namespace tarvelo::dsp

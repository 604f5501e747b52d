#include "engine/voice/VoiceMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvelo::dsp
{
TEST (VoiceMath, CutoffWithEnvelopeSpansSixOctavesWithinItsClamps)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { double cutoff, amount, env, rate, expected; };
    const Case cases[] {
        { 1000.0, 0.0, 0.7, 48000.0, 1000.0 },    // no amount: the cutoff
        { 5000.0, 0.0, 1.0, 8000.0, 3600.0 },     // ... limited to 0.45 x the rate
        { 100.0, 100.0, 1.0, 48000.0, 6400.0 },   // full depth: six octaves
        { 100.0, 50.0, 1.0, 48000.0, 800.0 },     // half depth: three
        { 1000.0, 100.0, 0.5, 48000.0, 8000.0 },  // half the envelope: three
        { 1000.0, -100.0, 1.0, 48000.0, 20.0 },   // 15.6 Hz stops at 20
        { 10000.0, 100.0, 1.0, 48000.0, 20000.0 }, // above the top: the top
        { 1000.0, 100.0, 1.0, 8000.0, 3600.0 },
        { 5.0, 100.0, 1.0, 48000.0, 1280.0 },     // cutoff clamped to 20 first
        { 30000.0, -50.0, 1.0, 48000.0, 2500.0 }, // ... and to 20000
        { nan, 100.0, 0.5, 48000.0, 8000.0 },     // non-finite cutoff: 1000
        { 1000.0, 150.0, 0.5, 48000.0, 8000.0 },  // amount clamped to 100
        { 1000.0, nan, 0.5, 48000.0, 1000.0 },    // non-finite amount: 0
        { 1000.0, 100.0, 1.5, 48000.0, 20000.0 }, // envelope clamped to 1
        { 1000.0, 100.0, nan, 48000.0, 1000.0 },  // non-finite envelope: 0
        { 1000.0, 0.0, 0.0, 0.0, 0.0 },           // no valid rate: no top
    };
    for (const auto& c : cases)
        EXPECT_NEAR (voicemath::EnvelopeCutoff (c.cutoff, c.amount, c.rate).at (c.env), c.expected, 1e-9 * c.expected)
            << c.cutoff << " " << c.amount << " " << c.env << " " << c.rate;
}
} // namespace tarvelo::dsp

namespace tarvelo::dsp
{
TEST (VoiceMath, OnePoleSmoothingSettlesExactlyIntoItsTarget)
{
    // A gain decaying to 0 at the unison smoothing's 10 ms time constant lands on 0 exactly
    // instead of shrinking into subnormal numbers.
    const double coefficient = 1.0 - std::exp (-1.0 / (0.01 * 48000.0));
    double gain = 0.5;
    int steps = 0;
    while (voicemath::approach (gain, 0.0, coefficient))
    {
        ASSERT_TRUE (gain == 0.0 || std::fabs (gain) >= voicemath::kSmoothingSnap) << steps;
        ASSERT_LT (++steps, 48000);
    }
    EXPECT_EQ (gain, 0.0);
    EXPECT_LT (steps, 48000 / 4); // within a quarter of a second
    EXPECT_FALSE (voicemath::approach (gain, 0.0, coefficient));
    double offset = -25.0;
    while (voicemath::approach (offset, 12.5, coefficient))
        ;
    EXPECT_EQ (offset, 12.5);
}
} // namespace tarvelo::dsp

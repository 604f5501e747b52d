/*
 * Checks a stereo saturation effect from its computed gain targets up to processed audio. The
 * signal tests prepare a fresh effect, run a generated buffer through it in blocks of 256 and
 * measure that same buffer, which is changed in place. The crossfade tests step one sample at a
 * time where they must place a type change at an exact sample or count samples. Parameters go in
 * before prepare, because a type change on a prepared effect starts a crossfade.
 */
#include "engine/effects/SaturationEffect.h"

#include "support/RealtimeGuard.h"
#include "tests/engine/effects/EffectTestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvelo::dsp
{
namespace
{
using test::StereoBuffer;

constexpr double kRate = 48000.0;
constexpr std::size_t kBlock = 256;

// The defaults leave the tone flat, the output at 0 dB and the mix fully wet, so a call with only
// type and drive shows the curve by itself.
SaturationParams paramsOf (int type, float drive, float tone = 0.0f, float mix = 100.0f, float outputDb = 0.0f)
{
    return { type, drive, tone, mix, outputDb };
}

// A failed ASSERT in a helper returns from the helper only; the calling test carries on.
void prepareSaturation (SaturationEffect& sat, const SaturationParams& p)
{
    sat.setParams (p);
    ASSERT_TRUE (sat.prepare (kRate, kBlock));
}

TEST (SaturationEffectTest, GainAndCompensationTargets)
{
    struct Case
    {
        SaturationParams params;
        float driveGain, compensation, outputGain, toneHigh, toneLow, tolerance;
    };
    // Drive spans 36 dB: 50 percent gives 18 dB, a gain of 10^0.9 = 7.943, and 100 percent gives
    // 63.1. Tone 100 raises the highs by 6 dB (1.995) and lowers the lows by 6 dB (0.501); tone
    // -100 swaps the two.
    const Case cases[] = {
        { paramsOf (0, 0.0f), 1.0f, 1.00034f, 1.0f, 1.0f, 1.0f, 1e-5f },
        { paramsOf (0, 100.0f), 63.0957f, 0.0958f, 1.0f, 1.0f, 1.0f, 1e-4f },
        { paramsOf (1, 50.0f, 100.0f, 100.0f, -24.0f), 7.94328f, 0.239380f, 0.0630957f, 1.99526f, 0.501187f, 1e-5f },
        { paramsOf (0, 30.0f, -100.0f, 100.0f, 12.0f), 3.46737f, 0.420508f, 3.98107f, 0.501187f, 1.99526f, 1e-5f },
    };
    for (const Case& c : cases)
    {
        const SaturationTargets t = SaturationEffect::targetsFor (c.params);
        // The drive gain runs from 1 to 63, so its tolerance scales with the expected value. The
        // compensation gets an absolute one, ten times the row's figure.
        EXPECT_NEAR (t.driveGain, c.driveGain, c.tolerance * c.driveGain) << c.params.drivePercent;
        EXPECT_NEAR (t.compensation, c.compensation, c.tolerance * 10.0f) << c.params.drivePercent;
        EXPECT_NEAR (t.outputGain, c.outputGain, 1e-5f);
        EXPECT_NEAR (t.toneHigh, c.toneHigh, 1e-5f);
        EXPECT_NEAR (t.toneLow, c.toneLow, 1e-5f);
        EXPECT_FLOAT_EQ (t.amount, c.params.drivePercent * 0.01f);
    }
}

TEST (SaturationEffectTest, ToneTiltsAroundOneKilohertz)
{
    struct Case
    {
        float tone;
        double frequencyHz, expectedDb;
    };
    // The shelves are +-6 dB; the one-pole split at 1 kHz leaves the cut highs at about -4.3 dB.
    const Case cases[] = { { 100.0f, 10000.0, 5.56 }, { 100.0f, 60.0, -5.97 },
                           { -100.0f, 10000.0, -4.27 }, { -100.0f, 60.0, 5.78 },
                           { 0.0f, 1000.0, 0.0 } };
    for (const Case& c : cases)
    {
        SaturationEffect sat;
        prepareSaturation (sat, paramsOf (0, 0.0f, c.tone));
        // At amplitude 0.001 and drive 0 the curve is practically linear, so a level change comes
        // from the tone stage. Both RMS readings start at sample 24000, half a second in, to leave
        // out the settling of the filter.
        StereoBuffer b = test::sine (static_cast<std::size_t> (kRate), c.frequencyHz, kRate, 0.001f);
        const double inRms = test::rms (b.left, 24000, b.size());
        test::processInBlocks (sat, b, kBlock);
        const double gainDb = test::toDb (test::rms (b.left, 24000, b.size()) / inRms);
        EXPECT_NEAR (gainDb, c.expectedDb, 0.2) << "tone " << c.tone << " at " << c.frequencyHz << " Hz";
    }
}

TEST (SaturationEffectTest, MixZeroReturnsTheLimitedInput)
{
    for (int type : { 0, 1 })
    {
        SaturationEffect sat;
        // Drive, tone and output gain are far from neutral on purpose: at mix 0 none of them may
        // reach the output.
        prepareSaturation (sat, paramsOf (type, 100.0f, 50.0f, 0.0f, 12.0f));
        StereoBuffer in = test::noise (4096, 3.0f);
        in.left[5] = 25000.0f;
        in.right[6] = -1e30f;
        in.left[7] = std::numeric_limits<float>::quiet_NaN();
        // The copy must be taken before processing overwrites the buffer. Three samples then
        // differ from the input: values beyond +-10000 are held at that limit and NaN becomes 0.
        // The comparison is exact, so the dry path may not round either.
        StereoBuffer expected = in;
        expected.left[5] = 10000.0f;
        expected.right[6] = -10000.0f;
        expected.left[7] = 0.0f;
        test::processInBlocks (sat, in, kBlock);
        EXPECT_EQ (in.left, expected.left) << "type " << type;
        EXPECT_EQ (in.right, expected.right) << "type " << type;
    }
}

TEST (SaturationEffectTest, FullDriveStaysBoundedAndFinite)
{
    for (int type : { 0, 1 })
    {
        SaturationEffect sat;
        prepareSaturation (sat, paramsOf (type, 100.0f, 100.0f, 100.0f, 12.0f));
        StereoBuffer b = test::sine (48000, 80.0, kRate, 10000.0f);
        // One infinite sample would stay in a recursive filter for good if it got in, so the check
        // covers the samples after it too.
        b.left[100] = std::numeric_limits<float>::infinity();
        test::processInBlocks (sat, b, kBlock);
        for (std::size_t i = 0; i < b.size(); ++i)
        {
            ASSERT_TRUE (std::isfinite (b.left[i])) << i;
            ASSERT_LT (std::fabs (b.left[i]), 100.0f) << i;
        }
    }
}

// Samples of silence until the effect reports silence (drive 0: silence in, silence out).
int samplesUntilSilent (SaturationEffect& sat, int limit = 2000)
{
    float l = 0.0f, r = 0.0f;
    // Counts from 1, so the result is the number of samples processed. The -1 after the limit lies
    // far outside the tolerance of the callers and fails their checks.
    for (int i = 1; i <= limit; ++i)
    {
        sat.process (&l, &r, 1);
        if (sat.isSilent())
            return i;
    }
    return -1;
}

TEST (SaturationEffectTest, TypeChangeCrossfadesOverTenMilliseconds)
{
    SaturationEffect sat;
    prepareSaturation (sat, paramsOf (0, 0.0f));
    EXPECT_TRUE (sat.isSilent());
    sat.setParams (paramsOf (1, 0.0f));
    EXPECT_FALSE (sat.isSilent()) << "a running crossfade is never silent";
    // 10 ms at 48 kHz are 480 samples.
    EXPECT_NEAR (samplesUntilSilent (sat), 480, 1);

    // Back and forth within 10 ms: the running fade turns back from where it is.
    sat.setParams (paramsOf (0, 0.0f));
    float l = 0.0f, r = 0.0f;
    for (int i = 0; i < 240; ++i)
        sat.process (&l, &r, 1);
    // The fade is half done after 240 of 480 samples, so turning back takes the same 240. A
    // restarted fade would need 480.
    sat.setParams (paramsOf (1, 0.0f));
    EXPECT_NEAR (samplesUntilSilent (sat), 240, 1);
}

TEST (SaturationEffectTest, TypeCrossfadeHasNoJump)
{
    SaturationEffect sat;
    prepareSaturation (sat, paramsOf (0, 70.0f));
    StereoBuffer warm = test::sine (9600, 220.0, kRate, 0.5f);
    test::processInBlocks (sat, warm, kBlock);
    // The largest step between neighbouring samples of the settled output is the yardstick for the
    // crossfade. Starting at 4800 skips the first 0.1 s.
    double steadyStep = 0.0;
    for (std::size_t i = 4800; i < warm.size(); ++i)
        steadyStep = std::max (steadyStep, std::fabs (static_cast<double> (warm.left[i]) - warm.left[i - 1]));

    float previous = warm.left.back();
    double worstStep = 0.0;
    for (std::size_t i = 0; i < 9600; ++i)
    {
        if (i == 100)
            sat.setParams (paramsOf (1, 70.0f));
        // Only 200 samples after the first change, so the 480-sample fade is still running when it
        // is reversed.
        if (i == 300)
            sat.setParams (paramsOf (0, 70.0f));
        // Continues the warm-up sine at index 9600 without a phase break; otherwise the input
        // itself would add a step.
        const float in = static_cast<float> (0.5 * std::sin (2.0 * 3.14159265358979 * 220.0 * static_cast<double> (9600 + i) / kRate));
        float l = in, r = in;
        sat.process (&l, &r, 1);
        worstStep = std::max (worstStep, std::fabs (static_cast<double> (l) - previous));
        previous = l;
    }
    EXPECT_LT (worstStep, 2.0 * steadyStep);
}

TEST (SaturationEffectTest, PrepareAcceptsOnlyRatesFrom8000To768000)
{
    for (const test::PrepareCase& c : test::prepareCases (8000.0, 768000.0))
    {
        SaturationEffect sat;
        EXPECT_EQ (sat.prepare (c.rate, c.maxBlock), c.ok) << c.rate;
    }
    SaturationEffect unprepared;
    StereoBuffer b = test::noise (64, 1.0f);
    const StereoBuffer in = b;
    // Without a prepare call, process leaves the samples as they were.
    unprepared.process (b.left.data(), b.right.data(), b.size());
    EXPECT_EQ (b.left, in.left);
    EXPECT_DOUBLE_EQ (SaturationEffect::tailSeconds(), 0.05);
}

TEST (SaturationEffectTest, ProcessNeitherAllocatesNorLocks)
{
    SaturationEffect sat;
    prepareSaturation (sat, paramsOf (0, 60.0f, 30.0f, 70.0f, -3.0f));
    StereoBuffer b = test::noise (kBlock * 8, 1.0f);
    // Created after prepare and the test buffer, so their allocations stay out of the counts.
    // Parameter changes and reset fall inside, as they must be free of allocations and locks too.
    tarvelo::test::RealtimeGuard guard;
    test::processInBlocks (sat, b, kBlock);
    sat.setParams (paramsOf (1, 90.0f, -30.0f, 100.0f, 3.0f));
    test::processInBlocks (sat, b, kBlock);
    sat.reset();
    test::processInBlocks (sat, b, kBlock);
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
}
} // namespace
} // namespace tarvelo::dsp

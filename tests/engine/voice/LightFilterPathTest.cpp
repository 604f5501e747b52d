/*
 * Checks the cheaper filter path against formulas written out again in the test. One test reads
 * the mode code, feedback target and output gain target for each model after a single processed
 * sample. The other renders 4000 stereo samples per case and compares them with a separate
 * MultiModeFilter fed with input that the test shapes itself. The path and the reference carry
 * state from sample to sample, so both get the same sequence from a fresh start in each case.
 */
#include "engine/voice/LightFilterPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
TEST (LightFilterPathTest, ModelCodesAndGainTargets)
{
    EXPECT_EQ (LightFilterPath::modeCode (LightModel::ladder), 2);
    EXPECT_EQ (LightFilterPath::modeCode (LightModel::vintage), 2);
    EXPECT_EQ (LightFilterPath::modeCode (LightModel::sovietLowPass), 1);
    EXPECT_EQ (LightFilterPath::modeCode (LightModel::sovietBandPass), 6);

    struct Case
    {
        LightModel model;
        double resonance, feedback, outputGain;
    };
    // Feedback is resonance squared times a model factor: the ladder at 0.5 gives 0.25 * 4.5 =
    // 1.125. The last two rows take the band-pass gain at both ends: 1 / sqrt(2) at resonance 0,
    // and the ceiling of 4 at resonance 1.
    const Case cases[] { { LightModel::ladder, 0.5, 0.25 * 4.5, 1.0 },
                         { LightModel::vintage, 0.5, 0.25 * 3.6, 1.0 },
                         { LightModel::sovietLowPass, 0.9, 0.0, 1.0 },
                         { LightModel::sovietBandPass, 1.0, 0.0, 4.0 },
                         { LightModel::sovietBandPass, 0.0, 0.0, 1.0 / std::sqrt (2.0) } };
    for (const auto& c : cases)
    {
        LightFilterPath path;
        ASSERT_TRUE (path.prepare (48000.0));
        double l = 0.0, r = 0.0;
        path.process (c.model, 1000.0, c.resonance, 6.0, 0.1, 0.1, l, r);
        EXPECT_NEAR (path.getFeedbackTarget(), c.feedback, 1e-12);
        EXPECT_NEAR (path.getOutputGainTarget(), c.outputGain, 1e-12);
        EXPECT_TRUE (std::isfinite (l) && std::isfinite (r));
    }
}

// The substitute renders exactly as its formulas say: the drive gain, the model's input shaping,
// the multimode filter of the model's code and the output gain, sample by sample.
TEST (LightFilterPathTest, RendersTheShapedInputThroughTheMultimodeFilterTimesTheOutputGain)
{
    constexpr double kRate = 48000.0, kCutoff = 900.0;
    struct Case { LightModel model; double resonance, driveDb; };
    const Case cases[] { { LightModel::ladder, 0.5, 6.0 }, { LightModel::vintage, 0.7, 12.0 },
                         { LightModel::sovietLowPass, 0.9, 36.0 }, { LightModel::sovietBandPass, 0.3, -6.0 },
                         { LightModel::sovietBandPass, 1.0, 0.0 } };
    for (const auto& c : cases)
    {
        const bool soviet = c.model == LightModel::sovietLowPass || c.model == LightModel::sovietBandPass;
        // Positive drive is divided by three for the two Soviet models while cuts pass unchanged:
        // 36 dB becomes 12 dB, but -6 dB stays -6 dB.
        const double driveDb = soviet ? (c.driveDb > 0.0 ? c.driveDb / 3.0 : c.driveDb) : c.driveDb;
        const double drive = std::pow (10.0, driveDb / 20.0);
        const double r2 = c.resonance * c.resonance;
        const double feedback = c.model == LightModel::ladder ? 4.5 * r2 : (c.model == LightModel::vintage ? 3.6 * r2 : 0.0);
        // The 0.05 floor keeps the power away from a division by zero at full resonance. There the
        // quotient is about 99, so the cap of 4 decides.
        const double outputGain = c.model == LightModel::sovietBandPass
                                      ? std::min (4.0, 1.0 / (std::sqrt (2.0) * std::pow (std::max (1.0 - c.resonance, 0.05), 1.65)))
                                      : 1.0;
        const auto shaped = [&] (double x)
        {
            const double a = drive * x;
            switch (c.model)
            {
                // The blend from linear to tanh grows with drive: 12 dB is a gain of about 3.98,
                // so the weight is 2.98 / 3, nearly all tanh.
                case LightModel::vintage: return (a + (std::tanh (a) - a) * std::clamp ((drive - 1.0) / 3.0, 0.0, 1.0)) / (1.0 + feedback);
                // The same constant divides inside tanh and multiplies outside, so small signals
                // keep a slope of 1 and just the ceiling changes.
                case LightModel::ladder: return 0.5662699759614798 * std::tanh (a / (1.0 + feedback) / 0.5662699759614798);
                case LightModel::sovietLowPass:
                case LightModel::sovietBandPass: break;
            }
            return 0.81316 * a;
        };

        LightFilterPath path;
        MultiModeFilter reference;
        ASSERT_TRUE (path.prepare (kRate));
        ASSERT_TRUE (reference.prepare (kRate));
        reference.reset();
        for (int n = 0; n < 4000; ++n)
        {
            const double left = 0.8 * std::sin (0.0287 * n) + 0.3 * std::sin (0.41 * n), right = -0.5 * left;
            double outL = 0.0, outR = 0.0;
            path.process (c.model, kCutoff, c.resonance, c.driveDb, left, right, outL, outR);
            // Drive is 0 here because shaped() has already applied it; passing driveDb as well
            // would drive the signal twice.
            reference.setParameters ({ kCutoff, c.resonance, 0.0, LightFilterPath::modeCode (c.model) });
            double l = shaped (left), r = shaped (right);
            reference.process (l, r);
            ASSERT_NEAR (outL, l * outputGain, 1e-12) << static_cast<int> (c.model) << " at " << n;
            ASSERT_NEAR (outR, r * outputGain, 1e-12) << static_cast<int> (c.model) << " at " << n;
        }
    }
}
} // namespace
} // namespace tarvelo::dsp

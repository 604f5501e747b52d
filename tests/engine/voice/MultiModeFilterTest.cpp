/*
 * Tests the ten-mode filter from its parameter limits to its sound. Measured sine gains are
 * compared with analog prototypes evaluated at the matching frequency, while drive, clamping and
 * mode changes are compared with closed formulas or with parallel filters given the same input.
 * The two helpers carry most of this: one builds a prepared filter and the other runs one value
 * through both channels. Parameters are set before prepare, so a helper-built filter starts in its
 * mode without a blend from the default one.
 */
#include "engine/voice/MultiModeFilter.h"

#include "support/RealtimeGuard.h"
#include "tests/engine/voice/SineResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>

namespace tarvelo::dsp
{
namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.14159265358979323846;

// EXPECT is used since ASSERT cannot stand in a function that returns a value, so a refused rate
// is reported and the unprepared filter is still returned.
MultiModeFilter makeFilter (double rate, const MultiModeParameters& parameters)
{
    MultiModeFilter filter;
    filter.setParameters (parameters);
    EXPECT_TRUE (filter.prepare (rate));
    return filter;
}

// Feeds the same value to both channels and requires identical results, so tests that look at the
// left channel also cover the right.
double processLeft (MultiModeFilter& filter, double x)
{
    double left = x, right = x;
    filter.process (left, right);
    EXPECT_EQ (left, right);
    return left;
}

using Complex = std::complex<double>;

// Analog prototypes, evaluated through the bilinear map the sections realise exactly.
double referenceGain (std::int32_t mode, double resonance, double frequencyHz, double cutoffHz, double rate)
{
    // The tangents undo the frequency warping of the bilinear transform. At the cutoff their ratio
    // is 1 and s is j, so the one-pole low-pass gives |1 / (1 + j)| = 0.7071.
    const Complex s (0.0, std::tan (kPi * frequencyHz / rate) / std::tan (kPi * cutoffHz / rate));
    const auto q = MultiModeFilter::sectionQ (mode, resonance);
    const auto svf = [&s] (double sectionQ, int response) {
        const double k = 1.0 / sectionQ;
        const Complex d = s * s + k * s + 1.0;
        // The order is low-pass, high-pass, band-pass, notch, and response indexes it. At s = j
        // the denominator is jk, so the gains there are Q, Q, 1 and 0.
        const Complex numerators[] = { 1.0, s * s, k * s, s * s + 1.0 };
        return numerators[response] / d;
    };
    switch (mode)
    {
        case 0: return std::abs (1.0 / (1.0 + s));
        case 3: return std::abs (s / (1.0 + s));
        case 1: return std::abs (svf (q[0], 0));
        case 4: return std::abs (svf (q[0], 1));
        case 6: return std::abs (svf (q[0], 2));
        case 8: return std::abs (svf (q[0], 3));
        // The four-pole modes are two sections in series, so their responses multiply, each with
        // its own Q.
        case 2: return std::abs (svf (q[0], 0) * svf (q[1], 0));
        case 5: return std::abs (svf (q[0], 1) * svf (q[1], 1));
        case 7: return std::abs (svf (q[0], 2) * svf (q[1], 2));
        case 9: return std::abs (svf (q[0], 3) * svf (q[1], 3));
        default: return 0.0;
    }
}
} // namespace

TEST (MultiModeFilter, PrepareRefusesRatesAndThenPassesTheClampedInput)
{
    const struct
    {
        double rate;
        bool accepted;
    } cases[] = { { 7999.0, false }, { 8000.0, true }, { 384000.0, true }, { 384001.0, false }, { kNaN, false } };
    for (const auto& c : cases)
    {
        MultiModeFilter filter;
        EXPECT_EQ (filter.prepare (c.rate), c.accepted) << c.rate;
        if (c.accepted)
            continue;
        // A filter whose prepare failed can still be called. It returns its input held to a
        // magnitude of 16, with NaN turned into 0.
        EXPECT_EQ (processLeft (filter, 0.3), 0.3);
        EXPECT_EQ (processLeft (filter, 100.0), 16.0);
        EXPECT_EQ (processLeft (filter, kNaN), 0.0);
    }
}

TEST (MultiModeFilter, ParametersAreClamped)
{
    MultiModeFilter filter; // unprepared: limits at 48 kHz
    // A value that is not a number falls back to its default, such as 1000 Hz for the cutoff. The
    // cutoff limit is 0.45 of the rate, so 30000 Hz becomes 21600 Hz at 48 kHz, and mode numbers
    // are held within 0 to 9.
    const struct
    {
        MultiModeParameters in;
        MultiModeParameters out;
    } cases[] = {
        { { kNaN, kNaN, kNaN, 3 }, { 1000.0, 0.0, 0.0, 3 } },
        { { 30000.0, 2.0, 20.0, 12 }, { 21600.0, 1.0, 12.0, 9 } },
        { { 5.0, -1.0, -3.0, -1 }, { 20.0, 0.0, 0.0, 0 } },
    };
    for (const auto& c : cases)
    {
        filter.setParameters (c.in);
        EXPECT_EQ (filter.getParameters().cutoffHz, c.out.cutoffHz);
        EXPECT_EQ (filter.getParameters().resonance, c.out.resonance);
        EXPECT_EQ (filter.getParameters().driveDb, c.out.driveDb);
        EXPECT_EQ (filter.getParameters().mode, c.out.mode);
    }

    filter.setParameters ({ 30000.0, 0.0, 0.0, 0 });
    ASSERT_TRUE (filter.prepare (44100.0));
    // Preparing at another rate applies the limit again: 0.45 * 44100 = 19845 Hz. The crossfade is
    // 5 ms, or 220.5 samples here, rounded up to 221.
    EXPECT_DOUBLE_EQ (filter.getParameters().cutoffHz, 19845.0);
    EXPECT_EQ (filter.getCrossfadeLength(), 221u);
}

TEST (MultiModeFilter, SectionQFollowsTheModeRules)
{
    // Outside the 24 dB modes both sections share one Q, which rises with the square of resonance.
    // BandPass4 at 0.5 gets 0.7071 + 3.2929 * 0.25 = 1.5303. The 24 dB modes keep the first Q at
    // 0.5412 and raise just the second, from 1.3066 to 4.
    const struct
    {
        MultiModeFilterMode mode;
        double resonance;
        double first;
        double second;
    } cases[] = {
        { MultiModeFilterMode::LowPass12, 1.0, 4.0, 4.0 },
        { MultiModeFilterMode::LowPass12, 0.0, 0.7071067811865476, 0.7071067811865476 },
        { MultiModeFilterMode::BandPass4, 0.5, 0.7071067811865476 + 3.2928932188134524 * 0.25, 0.7071067811865476 + 3.2928932188134524 * 0.25 },
        { MultiModeFilterMode::Notch2, 0.0, 0.5, 0.5 },
        { MultiModeFilterMode::Notch4, 1.0, 4.0, 4.0 },
        { MultiModeFilterMode::LowPass24, 0.0, 0.541196100146197, 1.3065629648763766 },
        { MultiModeFilterMode::HighPass24, 1.0, 0.541196100146197, 4.0 },
    };
    for (const auto& c : cases)
    {
        const auto q = MultiModeFilter::sectionQ (static_cast<std::int32_t> (c.mode), c.resonance);
        EXPECT_DOUBLE_EQ (q[0], c.first) << static_cast<int> (c.mode);
        EXPECT_DOUBLE_EQ (q[1], c.second) << static_cast<int> (c.mode);
    }
    EXPECT_EQ (kMultiModeFilterModeNames[2], "LP 24");
    EXPECT_EQ (kMultiModeFilterModeNames[9], "Notch 4-pole");
}

TEST (MultiModeFilter, EveryModeMatchesItsPrototype)
{
    const struct
    {
        double rate;
        double cutoffHz;
        double resonance;
    } settings[] = { { 48000.0, 300.0, 0.0 }, { 48000.0, 2000.0, 1.0 }, { 44100.0, 8000.0, 0.5 } };
    for (std::int32_t mode = 0; mode < 10; ++mode)
        for (const auto& s : settings)
            for (const double ratio : { 0.5, 1.0, 2.0 })
            {
                // A new filter for each measurement keeps the ringing of one frequency out of the
                // next.
                auto filter = makeFilter (s.rate, { s.cutoffHz, s.resonance, 0.0, mode });
                const double f = s.cutoffHz * ratio;
                const double measured = test::sineGain ([&filter] (double x) { return processLeft (filter, x); }, f, s.rate, 0.5, 0.2, 0.1);
                const double expected = referenceGain (mode, s.resonance, f, s.cutoffHz, s.rate);
                // The fixed part of the tolerance is what counts for a notch at its centre, where
                // the expected gain is practically 0 and a purely relative bound would shrink to
                // nothing.
                EXPECT_NEAR (measured, expected, 1e-5 + 1e-4 * expected) << "mode " << mode << " fc " << s.cutoffHz << " f " << f;
            }
}

TEST (MultiModeFilter, GainAtTheCutoffShowsTheQRules)
{
    const struct
    {
        // For modes 2 and 5 the gains of the sections multiply at the cutoff: 0.5412 * 1.3066 =
        // 0.7071. The single-section modes show their Q directly.
        std::int32_t mode;
        double resonance;
        double gain;
    } cases[] = {
        { 2, 0.0, 1.0 / std::sqrt (2.0) }, // Butterworth pair: -3 dB
        { 5, 0.0, 1.0 / std::sqrt (2.0) },
        { 1, 0.0, 0.7071067811865476 },    // gain Q at the cutoff
        { 1, 1.0, 4.0 },
        { 4, 1.0, 4.0 },
        { 6, 0.7, 1.0 },                   // unity at the centre
        { 7, 0.7, 1.0 },
        { 8, 0.3, 0.0 },
        { 0, 0.0, 1.0 / std::sqrt (2.0) },
        { 3, 0.0, 1.0 / std::sqrt (2.0) },
    };
    for (const auto& c : cases)
    {
        auto filter = makeFilter (48000.0, { 1000.0, c.resonance, 0.0, c.mode });
        const double measured = test::sineGain ([&filter] (double x) { return processLeft (filter, x); }, 1000.0, 48000.0, 0.25, 0.2, 0.1);
        EXPECT_NEAR (measured, c.gain, 1e-4) << "mode " << c.mode << " r " << c.resonance;
    }
}

TEST (MultiModeFilter, DriveSaturatesOnlyWhenSet)
{
    auto clean = makeFilter (48000.0, { 18000.0, 0.0, 0.0, 0 });
    EXPECT_EQ (clean.getTargetDrive(), 0.0);
    auto driven = makeFilter (48000.0, { 18000.0, 0.0, 12.0, 0 });
    // 12 dB is a gain of about 3.981, and half of what exceeds 1 is 1.4905. At 0 dB the same
    // formula gives 0, which means no saturation.
    EXPECT_NEAR (driven.getTargetDrive(), 0.5 * (std::pow (10.0, 0.6) - 1.0), 1e-15);
    EXPECT_NEAR (driven.getTargetDrive(), 1.4905, 1e-4);

    double cleanOut = 0.0, drivenOut = 0.0;
    // A constant input lets the one-pole low-pass settle to a gain of 1, leaving just the shaper
    // visible. The clean filter ends at 4, the driven one at tanh(5.96) / 1.4905, about 0.67.
    for (int n = 0; n < 2000; ++n)
    {
        cleanOut = processLeft (clean, 4.0);
        drivenOut = processLeft (driven, 4.0);
    }
    EXPECT_NEAR (cleanOut, 4.0, 1e-9);
    EXPECT_NEAR (drivenOut, std::tanh (driven.getTargetDrive() * 4.0) / driven.getTargetDrive(), 1e-12);
}

TEST (MultiModeFilter, InputIsClampedAndNonFiniteInputIsSilence)
{
    auto loud = makeFilter (48000.0, { 1000.0, 0.5, 0.0, 1 });
    auto limit = makeFilter (48000.0, { 1000.0, 0.5, 0.0, 1 });
    for (int n = 0; n < 100; ++n)
        EXPECT_EQ (processLeft (loud, 100.0), processLeft (limit, 16.0));

    auto silent = makeFilter (48000.0, { 1000.0, 0.5, 0.0, 4 });
    auto zero = makeFilter (48000.0, { 1000.0, 0.5, 0.0, 4 });
    for (int n = 0; n < 100; ++n)
    {
        // One NaN arrives at sample 10. The remaining samples must still match the filter that was
        // given 0 there, which shows that it did not enter the state.
        const double x = n == 10 ? kNaN : 0.01 * n;
        EXPECT_EQ (processLeft (silent, x), processLeft (zero, n == 10 ? 0.0 : x));
    }
}

TEST (MultiModeFilter, ModeChangeCrossfadesWithASmoothstep)
{
    const MultiModeParameters lp24 { 1500.0, 0.3, 0.0, 2 };
    const MultiModeParameters bp2 { 1500.0, 0.3, 0.0, 6 };
    const MultiModeParameters hp12 { 1500.0, 0.3, 0.0, 4 };
    const auto input = [] (int n) { return std::sin (0.07 * n) + 0.3 * std::sin (0.31 * n); };

    // One filter stays in the old mode and supplies the outgoing side of the blend. The other must
    // match it bit for bit until its mode changes.
    auto stay = makeFilter (48000.0, lp24);
    auto change = makeFilter (48000.0, lp24);
    for (int n = 0; n < 1000; ++n)
        EXPECT_EQ (processLeft (stay, input (n)), processLeft (change, input (n)));

    auto target = makeFilter (48000.0, bp2); // starts clean, like the faded-in slot
    change.setParameters (bp2);
    for (int i = 0; i < 240; ++i)
    {
        // This request arrives during the blend and must not alter it, so the expected mix keeps
        // fading towards the band-pass up to sample 239.
        if (i == 100)
            change.setParameters (hp12); // waits for the running blend
        const double a = processLeft (stay, input (1000 + i));
        const double b = processLeft (target, input (1000 + i));
        const double mixed = processLeft (change, input (1000 + i));
        // The weight starts at 0, so the first blended sample is still entirely the old mode. At i
        // = 60, x is 0.25 and the weight is 2.5 * 0.0625 = 0.15625; at i = 120 it is 0.5.
        const double x = i / 240.0;
        EXPECT_NEAR (mixed, a + (b - a) * (3.0 - 2.0 * x) * x * x, 1e-12) << i;
    }
    // The waiting high-pass request has not begun yet at this point. Its blend starts with the
    // next processed sample, where the loop below expects isCrossfading to be true.
    EXPECT_FALSE (change.isCrossfading());

    // Built fresh here because the slot faded in by the second blend also starts from empty state
    // at this sample.
    auto next = makeFilter (48000.0, hp12);
    for (int i = 240; i < 480; ++i)
    {
        processLeft (next, input (1000 + i));
        processLeft (change, input (1000 + i));
        EXPECT_EQ (change.isCrossfading(), i < 479) << i; // the second blend ends on its 240th sample
    }
    // Once the second blend is over, the output must equal the new mode exactly, with nothing of
    // the earlier modes left in it.
    for (int i = 480; i < 600; ++i)
        EXPECT_EQ (processLeft (change, input (1000 + i)), processLeft (next, input (1000 + i)));
}

TEST (MultiModeFilter, ProcessingAllocatesAndLocksNothing)
{
    auto filter = makeFilter (48000.0, { 900.0, 0.7, 6.0, 9 });
    // The filter is built before the guard exists, so whatever prepare does is not counted.
    tarvelo::test::RealtimeGuard guard;
    for (int n = 0; n < 2000; ++n)
    {
        // The mode change in mid-run brings the crossfade into the guarded part as well; reset is
        // covered by the call after the loop.
        if (n == 300)
            filter.setParameters ({ 3000.0, 0.2, 0.0, 5 });
        double left = std::sin (0.03 * n), right = std::cos (0.05 * n);
        filter.process (left, right);
    }
    filter.reset();
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
}
} // namespace tarvelo::dsp

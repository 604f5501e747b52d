/*
 * Exercises the filter through its public calls and compares the results with closed-form values,
 * a linear model of the core, or a second filter driven in step. Tests that need a running filter
 * get it from one helper, which prepares it, sets its parameters and then resets it, in that
 * order. The checks run from accepted ranges and derived coefficients, through oscillation,
 * frequency response, clamping and mode changes, to the silent state after bad input and stereo
 * batches. The last two cover allocation and locking while processing, and the worst-case gain of
 * down-sampling.
 */
#include "engine/voice/SovietFilter.h"

#include "support/RealtimeGuard.h"
#include "tests/engine/voice/SineResponse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <numeric>

namespace tarvelo::dsp
{
namespace
{
// Every ordered comparison with NaN is false, so a range check refuses it only if it demands that
// the value lies inside the limits.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTwoPi = 6.283185307179586476925;

// The order matters: an unprepared filter refuses parameters, and the reset snaps the smoothers so
// a test starts at its settings instead of gliding towards them. The expectations are not fatal,
// so the filter is returned even if a step failed.
SovietFilter makeFilter (double rate, const SovietParameters& parameters, std::uint32_t factor = 4)
{
    SovietFilter filter;
    EXPECT_TRUE (filter.prepare (rate, factor));
    EXPECT_TRUE (filter.setParameters (parameters));
    filter.reset();
    return filter;
}

// Small-signal model of the core: two leaky integrators in a loop with damping, input gain 0.4.
double linearReference (const SovietCoefficients& c, double frequencyHz, bool bandpass)
{
    const std::complex<double> s (0.0, kTwoPi * frequencyHz);
    // The leak of omega / 2000 limits each integrator to a gain of 2000 at 0 Hz.
    const auto integrator1 = c.omega1 / (s + c.omega1 / 2000.0);
    const auto integrator2 = c.omega2 / (s + c.omega2 / 2000.0);
    // Solves the loop bp = integrator1 * (in - damping * bp - lp) with lp = integrator2 * bp. At 0
    // Hz with damping 1.414, the low-pass is 4e6 / (1 + 2000 * 2001.414), about 0.9993, so the
    // function returns about 0.3997.
    const auto bp = integrator1 / (1.0 + integrator1 * (integrator2 + c.damping));
    return 0.4 * std::abs (bandpass ? bp : bp * integrator2);
}
} // namespace

TEST (SovietFilter, PrepareAcceptsRatesAndFactors)
{
    // The rate limits are tested on both sides: 8000 and 384000 pass, while 7999 and 384001 fail.
    // Factors 1, 3 and 6 fail at a rate that works with 8.
    const struct
    {
        double rate;
        std::uint32_t factor;
        bool accepted;
    } cases[] = { { 48000.0, 3, false }, { 48000.0, 6, false }, { 48000.0, 1, false }, { 384000.0, 4, true },
                  { 384001.0, 4, false }, { 8000.0, 2, true }, { 7999.0, 2, false }, { 48000.0, 8, true },
                  { kNaN, 4, false } };
    for (const auto& c : cases)
    {
        SovietFilter filter;
        EXPECT_EQ (filter.prepare (c.rate, c.factor), c.accepted) << c.rate << " x" << c.factor;
        EXPECT_EQ (filter.isReady(), c.accepted);
        if (! c.accepted)
        {
            // A filter whose preparation was refused gives silence, not its input.
            EXPECT_EQ (filter.processSample (1.0), 0.0);
        }
    }
}

TEST (SovietFilter, PreparedConstantsAndCoefficients)
{
    auto filter = makeFilter (48000.0, { 1000.0, 0.0, 0.0, false });
    filter.processSample (0.0);
    EXPECT_DOUBLE_EQ (filter.getInputScale(), 2.4770950728625656);
    EXPECT_NEAR (filter.getInputLow(), -135.936, 1e-12);
    EXPECT_NEAR (filter.getInputHigh(), 149.76, 1e-12);

    const auto& c = filter.getCoefficients();
    EXPECT_NEAR (c.omega1 / kTwoPi, 1087.9, 0.05);
    EXPECT_NEAR (c.omega2 / kTwoPi, 919.2, 0.05);
    EXPECT_NEAR (std::sqrt (c.omega1 * c.omega2) / kTwoPi, 1000.0, 1e-9); // geometric mean at the cutoff
    EXPECT_NEAR (c.slew1, 13654.6, 0.05);
    EXPECT_NEAR (c.slew2, 13171.8, 0.05);
    EXPECT_EQ (c.slew1Negative, c.slew1);

    // Damping falls from the square root of 2 to below zero, and is still positive at 0.94. The
    // negative value at full resonance is what lets the loop sustain itself in the oscillation
    // test.
    const struct
    {
        double resonance;
        double damping;
    } damping[] = { { 0.0, 1.4142135623730951 }, { 0.5, 0.4506 }, { 0.94, 0.0136 }, { 1.0, -0.08 } };
    for (const auto& d : damping)
    {
        auto resonant = makeFilter (48000.0, { 1000.0, d.resonance, 0.0, false });
        resonant.processSample (0.0);
        EXPECT_NEAR (resonant.getCoefficients().damping, d.damping, 1e-4) << d.resonance;
        EXPECT_DOUBLE_EQ (resonant.getCoefficients().resonanceFeedback, 0.35 * d.resonance * d.resonance);
    }
}

TEST (SovietFilter, SetParametersRefusesOutOfRangeValuesAndKeepsTheOldOnes)
{
    const SovietParameters held { 700.0, 0.3, -3.0, false };
    // Each set has one bad field, so a refusal can be traced to it. Each drive also differs from
    // the held -3 dB, so a set stored in part before the refusal would show.
    const SovietParameters refused[] = { { 19.9, 0.3, 0.0, false }, { 700.0, 1.01, 0.0, false },
                                         { 700.0, -0.01, 0.0, false }, { 700.0, 0.3, 12.5, false },
                                         { 700.0, 0.3, -24.5, false }, { kNaN, 0.3, 0.0, false },
                                         { 700.0, kNaN, 0.0, true }, { 20001.0, 0.3, 0.0, false } };
    for (const auto& p : refused)
    {
        auto filter = makeFilter (48000.0, held);
        EXPECT_FALSE (filter.setParameters (p)) << p.cutoffHz << " " << p.resonance << " " << p.driveDb;
        EXPECT_EQ (filter.getParameters().cutoffHz, held.cutoffHz);
        EXPECT_EQ (filter.getParameters().resonance, held.resonance);
        EXPECT_EQ (filter.getParameters().driveDb, held.driveDb);
    }
    // The cutoff limit depends on the rate: 3600 Hz is 0.45 * 8000. At 48000 Hz that share would
    // be 21600, yet 20001 is refused above, so a fixed ceiling applies as well. Resonance 1 and
    // drive 12 dB are themselves allowed.
    auto lowRate = makeFilter (8000.0, held);
    EXPECT_FALSE (lowRate.setParameters ({ 3601.0, 0.0, 0.0, false }));
    EXPECT_TRUE (lowRate.setParameters ({ 3600.0, 1.0, 12.0, true }));

    SovietFilter unprepared;
    EXPECT_FALSE (unprepared.setParameters (held));
}

TEST (SovietFilter, PrepareClampsTheStoredCutoff)
{
    auto filter = makeFilter (96000.0, { 20000.0, 0.5, 0.0, false });
    // Preparing again keeps the stored parameters but pulls the cutoff down to what the new rate
    // allows. The smoothed cutoff must land there too, without a reset, or the filter would run
    // above its limit while gliding.
    ASSERT_TRUE (filter.prepare (8000.0, 4));
    EXPECT_EQ (filter.getParameters().cutoffHz, 3600.0);
    EXPECT_EQ (filter.getSmoothedCutoffHz(), 3600.0);
}

TEST (SovietFilter, FullResonanceSelfOscillatesWithinBounds)
{
    for (const double rate : { 48000.0, 96000.0 })
    {
        auto ringing = makeFilter (rate, { 1000.0, 1.0, 0.0, false });
        auto damped = makeFilter (rate, { 1000.0, 0.9, 0.0, false });
        // One unit sample is the only excitation. All later input is zero, so what is left at the
        // end comes from the loop alone.
        ringing.processSample (1.0);
        damped.processSample (1.0);
        double ringingPeak = 0.0, corePeak = 0.0, dampedPeak = 0.0;
        const auto total = static_cast<int> (2.0 * rate);
        for (int n = 1; n < total; ++n)
        {
            const double out = ringing.processSample (0.0);
            const double quiet = damped.processSample (0.0);
            // Only the last half second of two is measured, after the start has settled: at 48000
            // Hz that is n above 72000.
            if (n > total - static_cast<int> (rate / 2))
            {
                ringingPeak = std::max (ringingPeak, std::fabs (out));
                corePeak = std::max (corePeak, std::fabs (ringing.getCoreLowpass()));
                dampedPeak = std::max (dampedPeak, std::fabs (quiet));
            }
        }
        EXPECT_TRUE (ringing.isReady());
        EXPECT_NEAR (corePeak, 1.25, 0.03) << rate; // sustained, below the rail of 1.3
        EXPECT_GT (ringingPeak, 1.1);
        EXPECT_LT (dampedPeak, 1e-12);
    }
}

TEST (SovietFilter, SmallSignalResponseFollowsTheLinearCore)
{
    for (const double rate : { 48000.0, 96000.0 })
        for (const double resonance : { 0.0, 0.5 })
            for (const double cutoffHz : { 200.0, 1000.0, 5000.0 })
                for (const double ratio : { 0.25, 0.5, 1.0, 2.0 })
                    for (const bool bandpass : { false, true })
                    {
                        // A new filter for each point keeps the tail of one tone out of the next
                        // measurement.
                        auto filter = makeFilter (rate, { cutoffHz, resonance, 0.0, bandpass });
                        const double f = cutoffHz * ratio;
                        // Every tone is a multiple of 10 Hz: a 0.1 s window holds whole cycles.
                        const double measured = test::sineGain ([&filter] (double x) { return filter.processSample (x); },
                                                                f, rate, 0.001, 0.1, 0.1);
                        // The model takes the filter's own coefficients, so this checks the
                        // response of the core and not how the coefficients were derived.
                        const double expected = linearReference (filter.getCoefficients(), f, bandpass);
                        // Forward Euler at 4x the rate bends the response as the frequency rises.
                        const double tolerance = 1e-3 + 3.14159265 * f / (4.0 * rate);
                        // The ratio makes the tolerance relative. At 48000 Hz it is about 0.0018
                        // for a 50 Hz tone and 0.165 for 10000 Hz.
                        EXPECT_NEAR (measured / expected, 1.0, tolerance)
                            << rate << " r " << resonance << " fc " << cutoffHz << " f " << f << " bp " << bandpass;
                    }
}

TEST (SovietFilter, LoudInputIsClampedBeforeUpsampling)
{
    auto clamped = makeFilter (48000.0, { 1000.0, 0.3, 0.0, false });
    auto atLimit = makeFilter (48000.0, { 1000.0, 0.3, 0.0, false });
    for (int n = 0; n < 200; ++n)
    {
        const double sign = (n / 50) % 2 == 0 ? 1.0 : -1.0;
        // 200 lies beyond both limits, so the two filters must agree exactly. Clamping after the
        // interpolator would let its ringing at each change of sign, every 50 samples, differ
        // between them.
        EXPECT_EQ (clamped.processSample (sign * 200.0), atLimit.processSample (sign > 0 ? atLimit.getInputHigh() : atLimit.getInputLow())) << n;
    }
}

TEST (SovietFilter, ModeChangeGlidesWithA5MsSmoother)
{
    const SovietParameters lowpass { 800.0, 0.4, 0.0, false };
    auto lp = makeFilter (48000.0, lowpass);
    auto bp = makeFilter (48000.0, { 800.0, 0.4, 0.0, true });
    auto switching = makeFilter (48000.0, lowpass);
    const auto input = [] (int n) { return 0.2 * std::sin (kTwoPi * 300.0 * n / 48000.0); };
    // The three filters share input and settings up to the switch, so afterwards the fixed two
    // give the pure outputs between which the third moves.
    for (int n = 0; n < 2000; ++n)
    {
        lp.processSample (input (n));
        bp.processSample (input (n));
        switching.processSample (input (n));
    }
    ASSERT_TRUE (switching.setParameters ({ 800.0, 0.4, 0.0, true }));
    // 5 ms at 48000 Hz is 240 samples.
    const double coefficient = 1.0 - std::exp (-1.0 / 240.0);
    for (int n = 2000; n < 2480; ++n)
    {
        const double a = lp.processSample (input (n));
        const double b = bp.processSample (input (n));
        const double mixed = switching.processSample (input (n));
        // Near a crossing of the two outputs the division would magnify rounding errors, so those
        // samples are skipped.
        if (std::fabs (b - a) > 1e-3)
        {
            // The quotient recovers the band-pass weight. The first sample after the switch, n =
            // 2000, has already moved one step, to about 0.0042; at n = 2239, after 240 steps, it
            // is 0.632.
            EXPECT_NEAR ((mixed - a) / (b - a), 1.0 - std::pow (1.0 - coefficient, n - 1999), 1e-9) << n;
        }
    }
}

TEST (SovietFilter, NonFiniteInputLatchesSilenceUntilReset)
{
    auto filter = makeFilter (48000.0, { 1000.0, 0.5, 0.0, false });
    for (int n = 0; n < 100; ++n)
        filter.processSample (0.5);
    EXPECT_EQ (filter.processSample (kNaN), 0.0);
    EXPECT_FALSE (filter.isReady());
    // A silenced filter still accepts parameters, unlike an unprepared one, but accepting them
    // does not bring the sound back.
    EXPECT_TRUE (filter.setParameters ({ 500.0, 0.5, 0.0, false }));
    for (int n = 0; n < 100; ++n)
        EXPECT_EQ (filter.processSample (0.5), 0.0);
    filter.reset();
    EXPECT_TRUE (filter.isReady());
    EXPECT_EQ (filter.getSmoothedCutoffHz(), 500.0); // reset snaps the smoothers
    double out = 0.0;
    for (int n = 0; n < 100; ++n)
        out = filter.processSample (0.5);
    EXPECT_NE (out, 0.0);
}

TEST (SovietFilter, BatchMatchesSingleFiltersAndReportsFailures)
{
    constexpr std::uint32_t kPairs = 3;
    std::array<SovietFilter, kPairs> left, right, singleLeft, singleRight;
    std::array<SovietFilter*, kPairs> leftPointers {}, rightPointers {};
    for (std::uint32_t i = 0; i < kPairs; ++i)
    {
        const SovietParameters p { 300.0 + 700.0 * i, 0.3 * i, -6.0 + 6.0 * i, i == 1 };
        // All four are copies of one prepared filter, so they start in the same state and the
        // outputs can be compared for equality.
        left[i] = right[i] = singleLeft[i] = singleRight[i] = makeFilter (48000.0, p);
        leftPointers[i] = &left[i];
        rightPointers[i] = &right[i];
    }
    double inL[kPairs], inR[kPairs], outL[kPairs], outR[kPairs];
    for (int n = 0; n < 500; ++n)
    {
        for (std::uint32_t i = 0; i < kPairs; ++i)
        {
            inL[i] = std::sin (0.01 * n * (i + 1));
            inR[i] = std::cos (0.013 * n * (i + 1));
        }
        ASSERT_TRUE (SovietFilter::processStereo (leftPointers.data(), rightPointers.data(), inL, inR, outL, outR, kPairs));
        for (std::uint32_t i = 0; i < kPairs; ++i)
        {
            EXPECT_EQ (outL[i], singleLeft[i].processSample (inL[i]));
            EXPECT_EQ (outR[i], singleRight[i].processSample (inR[i]));
        }
    }

    EXPECT_FALSE (SovietFilter::processStereo (leftPointers.data(), rightPointers.data(), inL, inR, outL, outR, 0));
    // Nine exceeds the three pointers held here, so the call has to refuse the count before it
    // reads any of them.
    EXPECT_FALSE (SovietFilter::processStereo (leftPointers.data(), rightPointers.data(), inL, inR, outL, outR, 9));
    EXPECT_FALSE (SovietFilter::processStereo (leftPointers.data(), nullptr, inL, inR, outL, outR, kPairs));
    SovietFilter unprepared;
    std::array<SovietFilter*, kPairs> withUnprepared = rightPointers;
    withUnprepared[2] = &unprepared;
    EXPECT_FALSE (SovietFilter::processStereo (leftPointers.data(), withUnprepared.data(), inL, inR, outL, outR, kPairs));

    // The bad sample silences just the filter that received it, while its partner and the next
    // pair stay ready. The call as a whole still reports failure, and the output of the unaffected
    // left[0] is 0 as well.
    inR[1] = kNaN;
    EXPECT_FALSE (SovietFilter::processStereo (leftPointers.data(), rightPointers.data(), inL, inR, outL, outR, kPairs));
    EXPECT_FALSE (right[1].isReady());
    EXPECT_TRUE (left[1].isReady());
    EXPECT_TRUE (right[2].isReady());
    EXPECT_EQ (outL[0], 0.0);
    EXPECT_EQ (outR[1], 0.0);
}

TEST (SovietFilter, ProcessingAllocatesAndLocksNothing)
{
    std::array<SovietFilter, 2> filters { makeFilter (48000.0, { 900.0, 1.0, 6.0, false }),
                                          makeFilter (48000.0, { 900.0, 1.0, 6.0, false }) };
    SovietFilter* left = &filters[0];
    SovietFilter* right = &filters[1];
    // Created once the filters are built and prepared, so the counts concern the parameter change,
    // both processing paths and the reset.
    test::RealtimeGuard guard;
    for (int n = 0; n < 2000; ++n)
    {
        if (n == 700)
            filters[0].setParameters ({ 4000.0, 0.2, -6.0, true });
        const double inL = std::sin (0.03 * n), inR = std::sin (0.05 * n);
        double outL = 0.0, outR = 0.0;
        SovietFilter::processStereo (&left, &right, &inL, &inR, &outL, &outR, 1);
        filters[0].processSample (inL);
    }
    filters[1].reset();
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
}

// The filter leaves the band-pass output unchecked while it weighs 0: down-sampled from the
// core's outputs, within the rails, it must stay inside the output bound at any factor.
TEST (SovietFilter, DownsamplingKeepsRailBoundedCoreOutputsInsideTheOutputBound)
{
    // The largest factor by which a stage can raise a bounded signal: the centre tap of 0.5 plus
    // the magnitudes of the others. The long taps sum to 0.5 with their signs, but their
    // magnitudes add up to 1.375, hence 1.875.
    const auto stageGain = [] (const auto& taps) {
        return std::accumulate (taps.begin(), taps.end(), 0.5, [] (double sum, double t) { return sum + std::fabs (t); });
    };
    const double longGain = stageGain (SovietResampler::longTaps());
    const double shortGain = stageGain (SovietResampler::shortTaps());
    constexpr double kRail = std::max (SovietCoreLanes::kRailPositive, SovietCoreLanes::kRailNegative);
    EXPECT_NEAR (longGain, 1.875, 0.001);
    EXPECT_NEAR (shortGain, 1.578, 0.001);
    // With a rail of 1.3 the product is about 6.07. Both gains exceed 1, so lower factors, with
    // fewer short stages, stay below this.
    EXPECT_LT (kRail * longGain * shortGain * shortGain, 0.8 * SovietFilter::kOutputBound); // factor 8: two short stages
}
} // namespace tarvelo::dsp

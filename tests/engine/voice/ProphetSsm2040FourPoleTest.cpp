/*
 * Drives a four-pole low-pass engine through its public calls and checks accepted ranges,
 * identity, gain, cutoff smoothing, the fault latch and behaviour under a real-time guard. Tests
 * of the sound take a settled engine from makeEngine, while those of ranges call prepare and
 * setParameters themselves. Measured sine gain is compared with referenceGain, a closed formula
 * that never touches the engine. Tests share no engine, so none depends on the order they run in.
 */
#include "engine/voice/ProphetSsm2040FourPole.h"

#include "support/RealtimeGuard.h"
#include "tests/engine/voice/SineResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>

namespace orvin::morlan_filters
{
namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.14159265358979323846;

// Order matters: setParameters is refused before prepare has succeeded. The checks are EXPECT
// because ASSERT returns without a value and cannot compile in a function that returns one.
ProphetSsm2040FourPole makeEngine (double rate, double cutoffHz, double resonance)
{
    ProphetSsm2040FourPole engine;
    EXPECT_TRUE (engine.prepare (rate));
    EXPECT_TRUE (engine.setParameters ({ cutoffHz, resonance, 0.0 }));
    engine.reset(); // smoothers jump to the new values
    return engine;
}

// Analog prototype through the bilinear map the zero-delay structure realises exactly.
double referenceGain (double frequencyHz, double cutoffHz, double resonance, double rate)
{
    // Frequency normalised to the cutoff, with both sides warped by the tangent, so s is exactly j
    // at the cutoff for any rate. At 48000 Hz with a 1000 Hz cutoff, 4000 Hz gives about 4.09
    // rather than 4. The frequency must stay below half the rate.
    const std::complex<double> s (0.0, std::tan (kPi * frequencyHz / rate) / std::tan (kPi * cutoffHz / rate));
    const std::complex<double> stage = 1.0 / (1.0 + s);
    // Feedback grows with the square of resonance: 0.9 at 0.5 and 3.6 at 1. It stays below 4,
    // where the denominator below would reach zero at the cutoff.
    const double k = 3.6 * resonance * resonance;
    const auto cascade = stage * stage * stage * stage;
    return std::abs (cascade / (1.0 + k * cascade));
}
} // namespace

TEST (ProphetSsm2040FourPole, PrepareAcceptsAndRefusesRates)
{
    const struct
    {
        double rate;
        bool accepted;
    } cases[] = { { 7999.0, false }, { 8000.0, true }, { 44100.0, true }, { 768000.0, true },
                  { 768001.0, false }, { kNaN, false }, { kInf, false }, { -48000.0, false } };
    for (const auto& c : cases)
    {
        ProphetSsm2040FourPole engine;
        EXPECT_EQ (engine.prepare (c.rate), c.accepted) << c.rate;
        EXPECT_EQ (engine.isReady(), c.accepted) << c.rate;
        // A refused engine must still be callable and give exact silence; for accepted rates the
        // output is not checked.
        const double out = engine.processSample (1.0);
        if (! c.accepted)
        {
            EXPECT_EQ (out, 0.0) << c.rate;
        }
    }
}

TEST (ProphetSsm2040FourPole, SetParametersRefusesOutOfRangeValuesAndKeepsTheOldOnes)
{
    // The highest cutoff depends on the rate: 20000 Hz passes at 48000, but at 8000 the edge lies
    // between 3600 and 3601. Rows sit on both sides of each limit, so the limits themselves count
    // as valid.
    const struct
    {
        double rate;
        FilterEngineParameters p;
        bool accepted;
    } cases[] = {
        { 48000.0, { 20000.0, 0.5, 0.0 }, true },
        { 48000.0, { 20001.0, 0.5, 0.0 }, false },
        { 48000.0, { 20.0, 0.0, 0.0 }, true },
        { 48000.0, { 19.99, 0.0, 0.0 }, false },
        { 8000.0, { 3600.0, 1.0, 0.0 }, true },
        { 8000.0, { 3601.0, 1.0, 0.0 }, false },
        { 8000.0, { 19.99, 1.0, 0.0 }, false },
        { 48000.0, { 500.0, 1.0001, 0.0 }, false },
        { 48000.0, { 500.0, -0.0001, 0.0 }, false },
        { 48000.0, { 500.0, 0.2, 0.1 }, false },
        { 48000.0, { kNaN, 0.2, 0.0 }, false },
        { 48000.0, { 500.0, kInf, 0.0 }, false },
        { 48000.0, { 500.0, 0.2, kNaN }, false },
    };
    for (const auto& c : cases)
    {
        ProphetSsm2040FourPole engine;
        ASSERT_TRUE (engine.prepare (c.rate));
        // A valid baseline unlike any row, so a refused call that stored even one of its values
        // would show below.
        ASSERT_TRUE (engine.setParameters ({ 700.0, 0.3, 0.0 }));
        EXPECT_EQ (engine.setParameters (c.p), c.accepted) << c.rate << " " << c.p.cutoffHz << " " << c.p.resonance;
        const auto& held = engine.getParameters();
        EXPECT_EQ (held.cutoffHz, c.accepted ? c.p.cutoffHz : 700.0);
        EXPECT_EQ (held.resonance, c.accepted ? c.p.resonance : 0.3);
    }
    ProphetSsm2040FourPole unprepared;
    EXPECT_FALSE (unprepared.setParameters ({ 500.0, 0.0, 0.0 }));
}

TEST (ProphetSsm2040FourPole, PrepareAtALowerRateReplacesACutoffOutOfRange)
{
    ProphetSsm2040FourPole engine;
    ASSERT_TRUE (engine.prepare (96000.0));
    ASSERT_TRUE (engine.setParameters ({ 20000.0, 0.0, 0.0 }));
    ASSERT_TRUE (engine.prepare (8000.0));
    // The cutoff falls back to 1000 Hz and is not clamped to the highest value the new rate
    // allows.
    EXPECT_EQ (engine.getParameters().cutoffHz, 1000.0);
    ASSERT_TRUE (engine.prepare (96000.0));
    // The earlier 20000 Hz is not remembered: 1000 is valid at both rates, so it stays.
    EXPECT_EQ (engine.getParameters().cutoffHz, 1000.0);
}

TEST (ProphetSsm2040FourPole, IdentifiesItself)
{
    const ProphetSsm2040FourPole engine;
    const IFilterEngine& asInterface = engine;
    EXPECT_EQ (asInterface.engineId(), "orvin.morlan.filter.audition.prophet5_rev12_ssm2040_four_pole_lp.v1");
    EXPECT_EQ (asInterface.engineId().size(), 67u);
    EXPECT_EQ (asInterface.description(), "Prophet-5 Rev 1/2 SSM2040 topology-informed candidate \xE2\x80\x94 uncalibrated");
    // The size counts bytes: the dash takes three in UTF-8, so 68 characters make 70.
    EXPECT_EQ (asInterface.description().size(), 70u);
    EXPECT_FALSE (asInterface.isCalibrated());
    EXPECT_EQ (asInterface.version().major, 0);
    EXPECT_EQ (asInterface.version().minor, 1u);
    EXPECT_EQ (asInterface.calibrationData(), nullptr);
    EXPECT_EQ (asInterface.referenceLevel(), 10.0);
}

TEST (ProphetSsm2040FourPole, SteadyInputSettlesAtThePassbandGain)
{
    for (const double r : { 0.0, 0.5, 0.8, 1.0 })
    {
        auto engine = makeEngine (48000.0, 1000.0, r);
        double out = 0.0;
        for (int i = 0; i < 48000; ++i)
            out = engine.processSample (0.5);
        // At zero frequency each stage passes 1, leaving only the feedback: for r = 0.5, 0.5 / 1.9
        // is about 0.263. One second of input lets even the slow ringing at r = 1 die away.
        EXPECT_NEAR (out, 0.5 / (1.0 + 3.6 * r * r), 1e-9) << r;
    }
}

TEST (ProphetSsm2040FourPole, SineResponseMatchesTheFourPolePrototype)
{
    const struct
    {
        double rate;
        double cutoffHz;
        double resonance;
    } settings[] = { { 48000.0, 200.0, 0.0 }, { 48000.0, 1000.0, 0.7 }, { 44100.0, 5000.0, 1.0 }, { 96000.0, 9000.0, 0.4 } };
    for (const auto& s : settings)
        for (const double ratio : { 0.25, 0.5, 1.0, 2.0, 4.0 })
        {
            auto engine = makeEngine (s.rate, s.cutoffHz, s.resonance);
            // A new setting needs four times its cutoff below half its rate; here the tightest is
            // 20000 Hz against 22050.
            const double f = std::round (s.cutoffHz * ratio);
            const double measured = tarvelo::test::sineGain ([&engine] (double x) { return engine.processSample (x); }, f, s.rate, 0.25);
            const double expected = referenceGain (f, s.cutoffHz, s.resonance, s.rate);
            // Dividing makes the tolerance relative, so deep stopband gains near 1/289 are held as
            // tightly as the passband.
            EXPECT_NEAR (measured / expected, 1.0, 1e-4) << s.cutoffHz << " Hz r " << s.resonance << " at " << f;
        }
    // At the cutoff every section is 1 / (1 + j): the cascade is -1/4 and the loop gives 1 / (4 - k).
    EXPECT_NEAR (referenceGain (1000.0, 1000.0, 1.0, 48000.0), 2.5, 1e-12);
}

TEST (ProphetSsm2040FourPole, CutoffGlidesExponentiallyAndResetJumps)
{
    auto engine = makeEngine (48000.0, 100.0, 0.0);
    ASSERT_TRUE (engine.setParameters ({ 10000.0, 0.0, 0.0 }));
    engine.processSample (0.0);
    // One step covers about 0.4 % of the log distance and lands near 102 Hz; a jump would read
    // 10000.
    EXPECT_LT (engine.getSmoothedCutoffHz(), 110.0);

    // Starts at 1 because one sample has already run, making 240 in all, which is 5 ms at 48 kHz.
    for (int i = 1; i < 240; ++i)
        engine.processSample (0.0);
    // After one 5 ms time constant the log-cutoff has covered 1 - 1/e of the way.
    const double coefficient = 1.0 - std::exp (-1.0 / 240.0);
    const double covered = 1.0 - std::pow (1.0 - coefficient, 240.0);
    // The glide is linear in log frequency, so progress is the log ratio over log (10000 / 100).
    // About 0.632 covered puts the cutoff near 1840 Hz.
    EXPECT_NEAR (std::log (engine.getSmoothedCutoffHz() / 100.0) / std::log (100.0), covered, 1e-9);
    EXPECT_NEAR (covered, 1.0 - std::exp (-1.0), 2e-3);

    ASSERT_TRUE (engine.setParameters ({ 300.0, 0.0, 0.0 }));
    engine.reset();
    EXPECT_NEAR (engine.getSmoothedCutoffHz(), 300.0, 1e-9);
}

TEST (ProphetSsm2040FourPole, NonFiniteInputOrRunawayLatchesSilenceUntilReset)
{
    // The last value is finite, so it tests the runaway limit and not the check for non-finite
    // input.
    for (const double bad : { kNaN, kInf, 1e9 })
    {
        auto engine = makeEngine (48000.0, 1000.0, 0.5);
        for (int i = 0; i < 100; ++i)
            engine.processSample (0.3);
        EXPECT_EQ (engine.processSample (bad), 0.0) << bad;
        EXPECT_FALSE (engine.isReady());
        EXPECT_TRUE (engine.setParameters ({ 800.0, 0.5, 0.0 }));
        EXPECT_FALSE (engine.isReady()); // setParameters does not clear the fault
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ (engine.processSample (0.3), 0.0);

        engine.reset();
        EXPECT_TRUE (engine.isReady());
        engine.processSample (0.3);
        // Only the second sample after the reset is checked, which shows that sound returns and
        // not just the ready flag.
        EXPECT_NE (engine.processSample (0.3), 0.0);
    }
}

TEST (ProphetSsm2040FourPole, ProcessingAllocatesAndLocksNothing)
{
    auto engine = makeEngine (48000.0, 1000.0, 0.9);
    // Created after makeEngine, so preparing the engine falls outside the guard's lifetime.
    tarvelo::test::RealtimeGuard guard;
    for (int i = 0; i < 2000; ++i)
    {
        // Changing parameters mid-run brings the call itself and the smoothing that follows under
        // the guard.
        if (i == 500)
            engine.setParameters ({ 3000.0, 1.0, 0.0 });
        engine.processSample (std::sin (i * 0.05));
    }
    engine.reset();
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
}
} // namespace orvin::morlan_filters

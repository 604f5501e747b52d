/*
 * Measures the saturation stage from outside: exact pass-through at amount 0, and level,
 * harmonics, wobble and bounds at higher amounts. Most tests follow one order: prepare for a rate,
 * set the amount, then reset so that the smoothed amount starts at its target. Without that reset
 * the amount glides with a 60 ms time constant, which some tests use on purpose. The stage works
 * in place, so the helpers keep a copy of the input to compare with.
 */
#include "engine/output/OutputSaturation.h"

#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
constexpr double kPi = 3.14159265358979323846;

// The phase starts at zero on every call, so successive blocks join smoothly only if each holds
// whole cycles.
std::vector<float> sine (double frequencyHz, double sampleRate, std::size_t n, double amplitude = 0.5)
{
    std::vector<float> x (n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = static_cast<float> (amplitude * std::sin (2.0 * kPi * frequencyHz * static_cast<double> (i) / sampleRate));
    return x;
}

// Amplitude of one frequency over x[start..end) by projection.
double amplitudeAt (const std::vector<float>& x, double frequencyHz, double sampleRate, std::size_t start)
{
    // Multiplying by cosine and sine and summing gives A * N / 2 for a tone of amplitude A,
    // whatever its phase, hence the factor 2 / N. The range must hold whole cycles for other
    // harmonics to cancel: 24000 samples of 1 kHz at 48 kHz are 500 cycles.
    double re = 0.0, im = 0.0;
    for (std::size_t i = start; i < x.size(); ++i)
    {
        const auto phase = 2.0 * kPi * frequencyHz * static_cast<double> (i) / sampleRate;
        re += x[i] * std::cos (phase);
        im += x[i] * std::sin (phase);
    }
    return 2.0 * std::hypot (re, im) / static_cast<double> (x.size() - start);
}

// Compares sample by sample, so a delay counts as change even when the level is equal. The input
// must not be silent over the range, or this divides by zero.
double relativeRmsChange (const std::vector<float>& out, const std::vector<float>& in, std::size_t start)
{
    double diff = 0.0, ref = 0.0;
    for (std::size_t i = start; i < in.size(); ++i)
    {
        diff += (out[i] - in[i]) * (out[i] - in[i]);
        ref += in[i] * in[i];
    }
    return std::sqrt (diff / ref);
}

struct Run
{
    std::vector<float> in, left, right;
};

// One second of a 0.5 sine on both channels at a settled amount.
Run runSine (double amount, double frequencyHz, double sampleRate = 48000.0)
{
    OutputSaturation stage;
    stage.prepare (sampleRate);
    stage.setAmount (static_cast<float> (amount));
    stage.reset();
    Run run;
    run.in = sine (frequencyHz, sampleRate, static_cast<std::size_t> (sampleRate));
    run.left = run.right = run.in;
    stage.process (run.left.data(), run.right.data(), run.in.size());
    return run;
}

// A plain comparison would reject a NaN that passed unchanged and would accept -0 in place of +0.
bool bitwiseEqual (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; }
} // namespace

TEST (OutputSaturation, AgeZeroPassesEverySampleBitForBit)
{
    OutputSaturation stage;
    stage.prepare (48000.0);
    const float samples[] = { 0.0f, -0.0f, 1e-30f, 0.25f, -1.5f, 40.0f, std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity() };
    // No amount has been set, so this also checks that a prepared stage starts at 0. NaN and
    // infinity must pass too; nothing is cleaned up while the stage is off.
    for (const auto x : samples)
    {
        auto left = x, right = -x;
        stage.processSample (left, right);
        EXPECT_TRUE (bitwiseEqual (left, x)) << x;
        EXPECT_TRUE (bitwiseEqual (right, -x)) << x;
    }
}

TEST (OutputSaturation, PassThroughReturnsOnceTheAmountHasDecayedToZero)
{
    OutputSaturation stage;
    stage.prepare (48000.0);
    stage.setAmount (0.5f);
    stage.reset();
    // No reset follows, so the amount starts its decay from 0.5.
    stage.setAmount (0.0f);

    // The 60 ms smoothing takes ~1.2 s to fall below 1e-9; before that the stage still acts.
    const auto block = sine (440.0, 48000.0, 4800);
    std::vector<float> left, right;
    auto processBlock = [&] {
        left.assign (block.begin(), block.end());
        right.assign (block.begin(), block.end());
        stage.process (left.data(), right.data(), block.size());
    };
    processBlock();
    EXPECT_NE (left, block);
    EXPECT_GT (stage.getAmount(), 0.0);

    // Each block is 0.1 s, so 13 blocks make 1.3 s. Falling from 0.5 to 1e-9 takes ln(5e8), about
    // 20 time constants of 60 ms, or 1.2 s, after which the amount must be exactly 0.
    for (int i = 0; i < 12; ++i)
        processBlock();
    EXPECT_EQ (stage.getAmount(), 0.0);
    // One more block is needed, because the pass-through can be judged only on a block that begins
    // with the amount at 0.
    processBlock();
    EXPECT_EQ (left, block);
    EXPECT_EQ (right, block);
}

TEST (OutputSaturation, AgeChangesASineByAMeasuredBoundedAmount)
{
    struct Case
    {
        double amount, minChange, maxChange, minGain, maxGain;
    };
    // Relative RMS change and fundamental gain of a 1 kHz sine at 0.5, 48 kHz. Below 80 % only the
    // soft blend acts (fractions of a percent); above it the band limit and the table shaper engage.
    const Case cases[] = {
        { 0.25, 1e-4, 1e-3, 0.999, 1.0 },
        { 0.5, 5e-4, 5e-3, 0.995, 1.0 },
        { 0.8, 1e-3, 1e-2, 0.99, 1.0 },
        { 0.9, 0.1, 0.6, 0.9, 0.97 },
        { 1.0, 1.0, 2.0, 0.75, 0.88 },
    };
    for (const auto& c : cases)
    {
        const auto run = runSine (c.amount, 1000.0);
        // Skips the first half second, so that the start of the stage does not count. At amount
        // 1.0 the change exceeds 1 although the gain is about 0.8. A pure drop to 0.8 would give
        // only 0.2; the rest comes from the shift in phase.
        const auto change = relativeRmsChange (run.left, run.in, 24000);
        const auto gain = amplitudeAt (run.left, 1000.0, 48000.0, 24000) / 0.5;
        EXPECT_GT (change, c.minChange) << c.amount;
        EXPECT_LT (change, c.maxChange) << c.amount;
        EXPECT_GT (gain, c.minGain) << c.amount;
        EXPECT_LT (gain, c.maxGain) << c.amount;
        EXPECT_EQ (run.left, run.right) << c.amount;
        // The search compares magnitudes but returns the sample with its sign, hence the outer
        // abs. The bound leaves the 0.5 input a fifth of headroom.
        const auto peak = std::abs (*std::max_element (run.left.begin(), run.left.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); }));
        EXPECT_LT (peak, 0.6f) << c.amount;
    }
}

TEST (OutputSaturation, FullAgeBandLimitsAndAddsOddHarmonics)
{
    const auto high = runSine (1.0, 10000.0);
    EXPECT_LT (amplitudeAt (high.left, 10000.0, 48000.0, 24000), 0.5e-3); // below -60 dB
    const auto gentle = runSine (0.5, 10000.0);
    EXPECT_GT (amplitudeAt (gentle.left, 10000.0, 48000.0, 24000), 0.49);

    const auto full = runSine (1.0, 1000.0);
    // The ratio to the fundamental has to lie between -80 dB and -40 dB: present, but faint.
    const auto third = amplitudeAt (full.left, 3000.0, 48000.0, 24000) / amplitudeAt (full.left, 1000.0, 48000.0, 24000);
    EXPECT_GT (third, 1e-4);
    EXPECT_LT (third, 1e-2);
}

TEST (OutputSaturation, LevelWobblesSlowlyWithinAFractionOfADecibel)
{
    OutputSaturation stage;
    stage.prepare (48000.0);
    stage.setAmount (0.5f);
    stage.reset();
    double lowDb = 1e9, highDb = -1e9;
    for (int window = 0; window < 100; ++window) // ten seconds in 100 ms windows
    {
        // Every window starts the sine afresh, yet 4800 samples hold exactly 100 cycles, so the
        // stage sees one unbroken tone. Its own state runs on between windows, which is what lets
        // a slow wobble show.
        auto left = sine (1000.0, 48000.0, 4800);
        const auto in = left;
        auto right = left;
        stage.process (left.data(), right.data(), left.size());
        double energyOut = 0.0, energyIn = 0.0;
        for (std::size_t i = 0; i < in.size(); ++i)
        {
            energyOut += left[i] * left[i];
            energyIn += in[i] * in[i];
        }
        const auto db = 10.0 * std::log10 (energyOut / energyIn);
        lowDb = std::min (lowDb, db);
        highDb = std::max (highDb, db);
    }
    // The lower bound proves that the level moves at all; a constant gain, whatever its size,
    // would give a spread near zero.
    EXPECT_GT (highDb - lowDb, 0.005);
    EXPECT_LT (highDb - lowDb, 0.12);
}

TEST (OutputSaturation, ModulationPeriodFollowsTheSampleRate)
{
    struct Case
    {
        double sampleRate;
        int period;
        double modulationRateHz;
    };
    // In these cases the period is the smallest whole divisor that brings the rate to 192 kHz or
    // less: 200000 needs 2 and gives 100000. Rates outside 8000 to 768000 act like the nearer end,
    // so 1.0e6 gives the same result as 768000. NaN counts as 48000.
    const Case cases[] = {
        { 44100.0, 1, 44100.0 }, { 48000.0, 1, 48000.0 }, { 192000.0, 1, 192000.0 },
        { 200000.0, 2, 100000.0 }, { 384000.0, 2, 192000.0 }, { 768000.0, 4, 192000.0 },
        { 1.0e6, 4, 192000.0 }, { 7000.0, 1, 8000.0 }, { std::numeric_limits<double>::quiet_NaN(), 1, 48000.0 },
    };
    for (const auto& c : cases)
    {
        OutputSaturation stage;
        EXPECT_TRUE (stage.prepare (c.sampleRate));
        EXPECT_EQ (stage.getModulationPeriod(), c.period) << c.sampleRate;
        EXPECT_DOUBLE_EQ (stage.getModulationRateHz(), c.modulationRateHz) << c.sampleRate;
    }
}

TEST (OutputSaturation, ResetReplaysTheSameOutput)
{
    OutputSaturation stage;
    stage.prepare (96000.0);
    // Above 0.8 the band limit and the shaper act as well, so their state has to be restored by
    // the reset too.
    stage.setAmount (0.95f);
    stage.reset();
    auto first = sine (330.0, 96000.0, 9600);
    auto firstRight = first;
    stage.process (first.data(), firstRight.data(), first.size());
    // Must bring back the modulation along with the signal history, or the second run would drift
    // from the first.
    stage.reset();
    auto second = sine (330.0, 96000.0, 9600);
    auto secondRight = second;
    stage.process (second.data(), secondRight.data(), second.size());
    EXPECT_EQ (first, second);
}

TEST (OutputSaturation, ChannelsAreIndependentAndBadInputStaysBounded)
{
    OutputSaturation stage;
    stage.prepare (48000.0);
    stage.setAmount (1.0f);
    stage.reset();
    auto left = sine (200.0, 48000.0, 4800, 0.9);
    std::vector<float> right (left.size(), 0.0f);
    // A NaN that entered a filter's memory would spoil everything after it, so the loop below
    // checks all later samples and not just these three.
    left[100] = std::numeric_limits<float>::quiet_NaN();
    left[200] = std::numeric_limits<float>::infinity();
    // Finite, but its square overflows a float, so a check for finite input alone is not enough.
    left[300] = 1e30f;
    stage.process (left.data(), right.data(), left.size());
    for (std::size_t i = 0; i < left.size(); ++i)
    {
        ASSERT_TRUE (std::isfinite (left[i])) << i;
        ASSERT_LT (std::abs (left[i]), 16.0f) << i;
        // Silence on the right must stay exactly zero while the left misbehaves; any shared signal
        // state would show here.
        ASSERT_EQ (right[i], 0.0f) << i;
    }
}

TEST (OutputSaturation, AmountIsClampedAndNonFiniteCountsAsZero)
{
    OutputSaturation stage;
    stage.prepare (48000.0);
    stage.setAmount (7.0f);
    stage.reset();
    // The getter returns the smoothed amount, not the target, so each reading needs the reset
    // before it.
    EXPECT_EQ (stage.getAmount(), 1.0);
    stage.setAmount (std::numeric_limits<float>::quiet_NaN());
    stage.reset();
    EXPECT_EQ (stage.getAmount(), 0.0);
    stage.setAmount (-1.0f);
    stage.reset();
    EXPECT_EQ (stage.getAmount(), 0.0);
}

TEST (OutputSaturation, ProcessesWithoutAllocatingOrLocking)
{
    OutputSaturation stage;
    stage.prepare (48000.0);
    // Left without a reset, so both calls run while the amount is still gliding, first towards 1
    // and then towards 0.3.
    stage.setAmount (1.0f);
    auto left = sine (1000.0, 48000.0, 512);
    auto right = left;
    test::RealtimeGuard guard;
    stage.process (left.data(), right.data(), left.size());
    stage.setAmount (0.3f);
    stage.process (left.data(), right.data(), left.size());
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
}
} // namespace tarvelo::dsp

/*
 * Checks the drift stage as a whole and its LFO bank alone. Whole-stage tests compare samples
 * exactly where the stage must pass them through, and otherwise measure read delay with a sawtooth
 * or filter gain with a sine. The bank tests step it sample by sample and look at phases, offsets,
 * delays and the blend of the far read. The last test runs one stage against another on the
 * reference loop with changing settings, where the state left by one phase is part of what the
 * next one tests.
 */
#include "engine/effects/DriftStage.h"

#include "support/RealtimeGuard.h"
#include "tests/engine/effects/EffectTestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace tarvelo::dsp
{
namespace
{
using test::StereoBuffer;

constexpr double kRate = 48000.0;
constexpr std::size_t kBlock = 256;

// Settings in braces run in the order drift, rate, mix, spread, color, all in percent.
void prepareStage (DriftStage& stage, const DriftSettings& s)
{
    stage.setSettings (s);
    ASSERT_TRUE (stage.prepare (kRate, kBlock));
}

// A sawtooth of exact float steps: the stage's linear read of it gives back the read delay.
constexpr std::size_t kSawPeriod = 8192;
// A power of two, so every value of the sawtooth is exact in a float and dividing by the step
// gives back a whole phase.
constexpr float kSawStep = 1.0f / static_cast<float> (kSawPeriod);

StereoBuffer saw (std::size_t n)
{
    StereoBuffer b (n);
    for (std::size_t i = 0; i < n; ++i)
        b.left[i] = b.right[i] = static_cast<float> (i % kSawPeriod) * kSawStep;
    return b;
}

struct LagStats
{
    double meanLeft = 0, meanRight = 0, minLeft = 1e9, maxLeft = -1e9;
    bool channelsEqual = true;
};

// Mean read delay in samples, from the stage's output of a sawtooth (edges skipped).
LagStats measureLag (DriftStage& stage, double seconds)
{
    // The stage must be at mix 100 and color 0 here. A dry part or a filter would change the slope
    // the delay is read from.
    StereoBuffer b = saw (static_cast<std::size_t> (seconds * kRate));
    test::processInBlocks (stage, b, kBlock);
    LagStats st;
    std::size_t count = 0;
    // Leaves out the first 4800 samples, where the reads can still reach back to before the signal
    // began.
    for (std::size_t i = static_cast<std::size_t> (0.1 * kRate); i < b.size(); ++i)
    {
        const std::size_t phase = i % kSawPeriod;
        // Just after a tooth starts, the read still lies in the tooth before. Skipping 400 samples
        // allows for delays up to 400, about 8 ms.
        if (phase < 400)
            continue;
        // At phase 1000 an output of 952 / 8192 means a delay of 48 samples.
        const double lagL = static_cast<double> (phase) - b.left[i] / kSawStep;
        const double lagR = static_cast<double> (phase) - b.right[i] / kSawStep;
        st.meanLeft += lagL;
        st.meanRight += lagR;
        st.minLeft = std::min (st.minLeft, lagL);
        st.maxLeft = std::max (st.maxLeft, lagL);
        st.channelsEqual = st.channelsEqual && b.left[i] == b.right[i];
        ++count;
    }
    st.meanLeft /= static_cast<double> (count);
    st.meanRight /= static_cast<double> (count);
    return st;
}

TEST (DriftStageTest, PassesSamplesBitForBitAtDriftAndColourZero)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With drift and color at 0 there is nothing to mix in, so no mix value may change the
    // samples.
    for (float mix : { 0.0f, 35.0f, 100.0f })
    {
        DriftStage stage;
    prepareStage (stage, { 0.0f, 80.0f, mix, 100.0f, 0.0f });
        StereoBuffer in = test::noise (4096, 2.0f);
        in.left[17] = 1e-30f; // tiny values are not flushed on the bypass
        // The stage works in place, so the input is kept for the comparison.
        StereoBuffer out = in;
        test::processInBlocks (stage, out, kBlock);
        EXPECT_EQ (out.left, in.left) << "mix " << mix;
        EXPECT_EQ (out.right, in.right) << "mix " << mix;

        // A non-finite sample is processed as 0; its neighbours still pass unchanged.
        StereoBuffer withNan = test::noise (64, 1.0f, 7);
        StereoBuffer expected = withNan;
        withNan.left[10] = nan;
        // The stage replaces the NaN by 0, and the comparison would fail on a NaN even if both
        // sides had one.
        expected.left[10] = 0.0f;
        stage.process (withNan.left.data(), withNan.right.data(), withNan.size());
        EXPECT_EQ (withNan.left, expected.left);
        EXPECT_EQ (withNan.right, expected.right);
    }
}

TEST (DriftStageTest, ReturnsToBitExactBypassOnceRampsReachZero)
{
    DriftStage stage;
    // Starts with drift and color both on, so the ring, the LFOs and the filter are all in use
    // before they are faded out.
    prepareStage (stage, { 60.0f, 50.0f, 100.0f, 30.0f, 70.0f });
    StereoBuffer warm = test::noise (8192, 0.5f);
    test::processInBlocks (stage, warm, kBlock);

    // Only drift and color go to 0. Mix and spread stay up, as they must not keep the stage out of
    // its bypass.
    stage.setSettings ({ 0.0f, 50.0f, 100.0f, 30.0f, 0.0f });
    StereoBuffer fading = test::noise (2400, 0.5f, 3); // exactly the 50 ms ramps
    StereoBuffer fadingIn = fading;
    // Ten blocks of 240 samples end exactly with the 2400 sample ramps, so the very next sample
    // has to pass unchanged.
    test::processInBlocks (stage, fading, 240);
    EXPECT_NE (fading.left, fadingIn.left);

    StereoBuffer in = test::noise (4096, 0.5f, 5);
    StereoBuffer out = in;
    test::processInBlocks (stage, out, kBlock);
    EXPECT_EQ (out.left, in.left);
    EXPECT_EQ (out.right, in.right);
}

TEST (DriftStageTest, DriftedSignalLagsOneMillisecondOnAverage)
{
    DriftStage stage;
    prepareStage (stage, { 30.0f, 100.0f, 100.0f, 0.0f, 0.0f });
    // 30 seconds give the slow LFOs time to go round, so their swings nearly cancel in the mean
    // and the base delay of 48 samples is left.
    const LagStats st = measureLag (stage, 30.0);
    EXPECT_NEAR (st.meanLeft, 0.001 * kRate, 1.0);
    EXPECT_LT (st.minLeft, 0.001 * kRate - 5.0); // the read position really moves
    EXPECT_GT (st.maxLeft, 0.001 * kRate + 5.0);
    EXPECT_TRUE (st.channelsEqual) << "spread 0 modulates both channels alike";
}

TEST (DriftStageTest, SpreadOffsetsTheRightChannelOnly)
{
    DriftStage spreadStage;
    prepareStage (spreadStage, { 30.0f, 100.0f, 100.0f, 100.0f, 0.0f });
    const LagStats spread = measureLag (spreadStage, 30.0);
    DriftStage plainStage;
    prepareStage (plainStage, { 30.0f, 100.0f, 100.0f, 0.0f, 0.0f });
    const LagStats plain = measureLag (plainStage, 30.0);

    EXPECT_FALSE (spread.channelsEqual);
    // Both stages have the same seed and settings apart from spread, so the left delays agree
    // exactly and not just closely.
    EXPECT_EQ (spread.meanLeft, plain.meanLeft) << "the left channel ignores spread";
    // The offsets shift the phases of the right channel but not its base delay, so the mean stays
    // at 1 ms.
    EXPECT_NEAR (spread.meanRight, 0.001 * kRate, 1.0);
}

TEST (DriftStageTest, SeedDrawsTheRightChannelOffsets)
{
    // One SplitMix64 output per LFO from the state seed + k, mapped to -1.5 pi..1.5 pi.
    constexpr double kOffsets65521[6] = { 2.3340974955374367, 1.4260559935183523, 1.2433832547027357,
                                          0.9116554027148294, 4.095738282012696, -0.18110617054528663 };
    DriftLfoBank bank;
    bank.setSampleRate (kRate);
    bank.reset (65521);
    for (std::size_t k = 0; k < 6; ++k)
    {
        EXPECT_NEAR (bank.offsets()[k], kOffsets65521[k], 1e-12) << "LFO " << k;
        EXPECT_EQ (bank.phases()[k], DriftLfoBank::kResetPhases[k]);
    }

    // At full spread the right channel reads at the offset phases.
    const double amp = 0.5 * 0.033 * DriftLfoBank::depthFactor (60.0) / 3.0;
    double wow = 0.0;
    double flutter = 0.0;
    // Of the six LFOs the first three make the wow and the last three the flutter, which has a
    // third of the amplitude.
    for (std::size_t k = 0; k < 3; ++k)
    {
        wow += std::sin (DriftLfoBank::kResetPhases[k] + kOffsets65521[k]);
        flutter += std::sin (DriftLfoBank::kResetPhases[k + 3] + kOffsets65521[k + 3]);
    }
    // 0.03 s scales the modulation to samples, and the 1 ms base delay is added on top.
    const double expectedRight = (amp * wow + amp / 3.0 * flutter) * kRate * 0.03 + kRate * 0.001;
    // Must be the first step after the reset: it reads at the reset phases, and a second one would
    // already have moved on.
    const DriftLfoBank::Step step = bank.step (50.0, 60.0, 100.0);
    EXPECT_NEAR (step[1].delay, expectedRight, 1e-9);

    DriftLfoBank other;
    other.reset (65522);
    EXPECT_NE (other.offsets()[0], bank.offsets()[0]);
}

TEST (DriftStageTest, RateCurvesAndDepthFactor)
{
    struct Case
    {
        bool lofi;
        double ratePct, multiplier, depth;
    };
    // The depth factor is 1 + 1.75 * ((100 - rate) / 85)^1.6, so slow rates swing wider: 1 at rate
    // 100, about 1.17 at 80 and 2.75 at 15. The lo-fi multiplier reaches 1 at rate 80, and 0.1875
    // is 15 / 80.
    const Case cases[] = {
        { false, 15.0, 0.05, 2.75 },
        { false, 100.0, 0.4, 1.0 },
        { true, 100.0, 1.2, 1.0 },
        { true, 80.0, 1.0, 1.0 + 1.75 * std::pow (20.0 / 85.0, 1.6) },
        { true, 15.0, 0.2 + 0.8 * std::pow (0.1875, 1.35), 2.75 },
    };
    for (const Case& c : cases)
    {
        DriftLfoBank bank;
        bank.setLofiRateCurve (c.lofi);
        EXPECT_NEAR (bank.rateMultiplier (c.ratePct), c.multiplier, 1e-12) << c.ratePct << (c.lofi ? " lo-fi" : "");
        EXPECT_NEAR (DriftLfoBank::depthFactor (c.ratePct), c.depth, 1e-12) << c.ratePct;
    }
}

TEST (DriftStageTest, FarReadCrossfadesWhereTheDelayWouldFallBelowZero)
{
    constexpr double rate = 8000.0;
    constexpr int fadeSamples = 80; // 10 ms
    // The two values lie on either side of the point from which the far read may open. Both drive
    // the delay below 0, but only 99.0 may blend.
    for (double drift : { 99.0, 98.9 })
    {
        DriftLfoBank bank;
        // At 8 kHz the base delay is 8 samples. Drift 99 at rate 16 can swing it by about 28
        // samples, so it does fall below 0.
        bank.setSampleRate (rate);
        bank.reset (65521);
        int negativeRun = 0, positiveRun = 0, negatives = 0;
        bool blendSeen = false;
        for (int i = 0; i < static_cast<int> (rate * 120.0); ++i)
        {
            const DriftLfoBank::Step s = bank.step (drift, 16.0, 0.0);
            const DriftLfoBank::ChannelDelay& d = s[0];
            // Counts the steps in a row with the same sign. The blend is judged only after more
            // than 80 of them, when a fade of 10 ms must be complete.
            negativeRun = d.delay < 0.0 ? negativeRun + 1 : 0;
            positiveRun = d.delay < 0.0 ? 0 : positiveRun + 1;
            negatives += d.delay < 0.0 ? 1 : 0;
            blendSeen = blendSeen || d.blend > 0.0;
            // Near and far are kept apart at all times, even while the far read is silent: near
            // never goes below 0 and far never reaches it.
            ASSERT_GE (d.nearDelay, 0.0);
            ASSERT_LE (d.farDelay, -1e-9);
            // The first 80 steps are left out as well, and at drift 98.9 a long negative stretch
            // must not open the blend at all.
            if (drift >= 99.0 && i > fadeSamples && negativeRun > fadeSamples)
            {
                ASSERT_DOUBLE_EQ (d.blend, 1.0) << i;
            }
            if (positiveRun > fadeSamples)
            {
                ASSERT_EQ (d.blend, 0.0) << i;
            }
        }
        // Without this the test could pass at 98.9 merely because the delay never fell below 0.
        EXPECT_GT (negatives, 0) << "drift " << drift;
        EXPECT_EQ (blendSeen, drift >= 99.0) << "drift " << drift;
    }
}

TEST (DriftStageTest, ColourLowPassCornerFollowsColour)
{
    struct Case
    {
        float colorPct;
        double frequencyHz, expectedDb, toleranceDb;
    };
    // The corner falls by 160 Hz per percent of color: 20000 - 50 * 160 = 12000. At 8 kHz over a 4
    // kHz corner, the ratio of the tangents of pi * f / 48000 is 2.155, and 10 * log10 (1 +
    // 2.155^4) = 13.53 dB, as for a second-order Butterworth low-pass.
    const Case cases[] = {
        { 100.0f, 4000.0, -3.01, 0.1 },   // corner 20000 - 16000
        { 100.0f, 200.0, 0.0, 0.05 },
        { 100.0f, 8000.0, -13.53, 0.1 },  // one octave above, bilinear response at 48 kHz
        { 50.0f, 12000.0, -3.01, 0.1 },
    };
    EXPECT_EQ (DriftColorFilter::cornerHz (100.0f), 4000.0f);
    for (const Case& c : cases)
    {
        DriftStage stage;
    prepareStage (stage, { 0.0f, 80.0f, 100.0f, 0.0f, c.colorPct });
        StereoBuffer b = test::sine (static_cast<std::size_t> (0.3 * kRate), c.frequencyHz, kRate, 0.001f);
        // Measured before the stage overwrites the buffer. Both levels skip the first 4800
        // samples, where the filter is still settling, and cover whole periods of each sine.
        const double inRms = test::rms (b.left, 4800, b.size());
        test::processInBlocks (stage, b, kBlock);
        const double gainDb = test::toDb (test::rms (b.left, 4800, b.size()) / inRms);
        EXPECT_NEAR (gainDb, c.expectedDb, c.toleranceDb) << c.colorPct << " % at " << c.frequencyHz << " Hz";
    }
}

TEST (DriftStageTest, SameSeedAndInputGiveSameOutputAndResetRepeatsIt)
{
    const DriftSettings s { 70.0f, 40.0f, 80.0f, 60.0f, 40.0f };
    DriftStage a;
    prepareStage (a, s);
    DriftStage b;
    prepareStage (b, s);
    const StereoBuffer in = test::noise (9600, 0.7f);
    StereoBuffer outA = in;
    StereoBuffer outB = in;
    test::processInBlocks (a, outA, kBlock);
    // The other stage ran in blocks of 256. Equal output shows that the result doesn't depend on
    // how the signal is cut into blocks.
    test::processInBlocks (b, outB, 100);
    EXPECT_EQ (outA.left, outB.left);
    EXPECT_EQ (outA.right, outB.right);

    // Takes effect in the processing that follows, where the LFOs and the empty ring must start
    // over for the output to repeat.
    a.requestReset();
    StereoBuffer again = in;
    test::processInBlocks (a, again, kBlock);
    EXPECT_EQ (again.left, outA.left);
    EXPECT_EQ (again.right, outA.right);

    DriftStage reseeded;
    prepareStage (reseeded, s);
    // Set after preparing and before the first block, so the new offsets must already hold from
    // the first sample.
    reseeded.setSeed (12345);
    StereoBuffer other = in;
    test::processInBlocks (reseeded, other, kBlock);
    EXPECT_EQ (other.left, outA.left) << "the left channel has no offsets";
    // This needs the spread of 60 in the settings. At spread 0 the offsets would have no effect on
    // the right channel.
    EXPECT_NE (other.right, outA.right);
}

// A reset while the far read is open (full drift, slowest rate) shuts its gates, as in a fresh bank.
TEST (DriftStageTest, ResetWhileTheFarReadIsOpenStepsAsAFreshBank)
{
    const auto freshBank = [] {
        DriftLfoBank bank;
        bank.setSampleRate (kRate);
        bank.reset (DriftStage::kDefaultSeed);
        return bank;
    };
    DriftLfoBank played = freshBank();
    int steps = 0;
    // Steps the bank until the left far read is fully open. The limit of 60 seconds of steps turns
    // a gate that never opens into a failure instead of an endless loop.
    while (played.step (100.0, 15.0, 30.0)[0].blend < 1.0)
        ASSERT_LT (++steps, static_cast<int> (kRate * 60.0)) << "the far read never opened";
    // The same seed as the fresh bank, as otherwise the right channel would differ by its offsets
    // and not by its gates.
    played.reset (DriftStage::kDefaultSeed);
    DriftLfoBank fresh = freshBank();
    for (int i = 0; i < static_cast<int> (kRate); ++i)
    {
        const auto a = played.step (100.0, 15.0, 30.0), b = fresh.step (100.0, 15.0, 30.0);
        for (std::size_t c = 0; c < 2; ++c)
            ASSERT_EQ (a[c].blend, b[c].blend) << "sample " << i << ", channel " << c;
    }
}

TEST (DriftStageTest, PrepareAcceptsOnlyRatesFrom1000To768000)
{
    for (const test::PrepareCase& c : test::prepareCases (1000.0, 768000.0))
    {
        DriftStage stage;
        EXPECT_EQ (stage.prepare (c.rate, c.maxBlock), c.ok) << c.rate << " / " << c.maxBlock;
        EXPECT_EQ (stage.isPrepared(), c.ok);
    }

    // Unprepared or released: process leaves the samples alone.
    DriftStage stage;
    // Full drift and color would visibly change the noise, so equal samples after the release mean
    // that nothing was processed.
    prepareStage (stage, { 100.0f, 15.0f, 100.0f, 0.0f, 100.0f });
    stage.release();
    StereoBuffer b = test::noise (64, 1.0f);
    const StereoBuffer in = b;
    stage.process (b.left.data(), b.right.data(), b.size());
    EXPECT_EQ (b.left, in.left);
    EXPECT_FALSE (stage.isPrepared());
}

TEST (DriftStageTest, SettingsAreClampedAndNonFiniteTakeDefaults)
{
    DriftStage stage;
    // One value per rule: above the range, below it twice, and two that are not finite. The stage
    // is not prepared, so limiting doesn't depend on that.
    stage.setSettings ({ 150.0f, 5.0f, -3.0f, std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN() });
    const DriftSettings& s = stage.getSettings();
    EXPECT_EQ (s.drift, 100.0f);
    EXPECT_EQ (s.rate, 15.0f);
    EXPECT_EQ (s.mix, 0.0f);
    EXPECT_EQ (s.spread, 0.0f);
    EXPECT_EQ (s.color, 0.0f);
}

TEST (DriftStageTest, ProcessNeitherAllocatesNorLocks)
{
    DriftStage stage;
    prepareStage (stage, { 100.0f, 15.0f, 60.0f, 100.0f, 80.0f });
    StereoBuffer b = test::noise (kBlock * 8, 1.0f);
    // Starts counting after preparation, which is free to allocate the ring.
    tarvelo::test::RealtimeGuard guard;
    test::processInBlocks (stage, b, kBlock);
    // The reset and the new settings come between two renders, so the work they leave for the next
    // block is counted too.
    stage.requestReset();
    stage.setSettings ({ 10.0f, 90.0f, 100.0f, 0.0f, 0.0f });
    test::processInBlocks (stage, b, kBlock);
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
}
} // namespace

// The settled pass-through against the sample loop, bit for bit: through drift and colour at 0
// (odd block lengths, a ring wrap, non-finite and negative-zero input), colour and drift
// switched on and off again, and the far read at full drift and slowest rate, whose shut-down
// gates hold the pass-through back until they close.
TEST (DriftStageTest, SettledPassThroughMatchesTheSampleLoopBitForBit)
{
    struct Phase
    {
        DriftSettings settings;
        std::size_t samples;
    };
    // Drift goes to 0 in the fifth phase while the rate stays at 15, so a far read opened by the
    // phase before has to close on its own.
    const Phase phases[] { { { 0.0f, 80.0f, 100.0f, 0.0f, 0.0f }, 30000 },  { { 0.0f, 80.0f, 100.0f, 0.0f, 40.0f }, 9000 },
                           { { 0.0f, 60.0f, 70.0f, 30.0f, 0.0f }, 12000 },  { { 100.0f, 15.0f, 100.0f, 50.0f, 0.0f }, 20000 },
                           { { 0.0f, 15.0f, 100.0f, 50.0f, 0.0f }, 20000 }, { { 35.0f, 50.0f, 100.0f, 0.0f, 20.0f }, 8000 },
                           { { 0.0f, 50.0f, 100.0f, 0.0f, 0.0f }, 15000 } };
    DriftStage fast, reference;
    reference.setReferenceLoop (true);
    for (auto* stage : { &fast, &reference })
        prepareStage (*stage, phases[0].settings);

    const std::size_t blocks[] { 256, 1, 77, 300, 64, 129 };
    std::size_t at = 0, b = 0;
    for (const auto& phase : phases)
    {
        for (auto* stage : { &fast, &reference })
            stage->setSettings (phase.settings);
        // b runs on across the phases, so neither the block lengths nor the special samples start
        // over with new settings.
        for (std::size_t done = 0; done < phase.samples; ++b)
        {
            const auto n = std::min (blocks[b % std::size (blocks)], phase.samples - done);
            auto in = test::noise (n, 0.5f, static_cast<std::uint32_t> (at + 1));
            // 5 and 7 share no factor with the 6 block lengths, so over time the special samples
            // meet every length, the single-sample block included.
            if (b % 5 == 0)
            {
                in.left[0] = std::numeric_limits<float>::quiet_NaN();
                // A pass-through that added 0 to each sample would turn -0 into +0. Only a
                // comparison of bytes can see that.
                in.right[n - 1] = -0.0f;
            }
            if (b % 7 == 0)
                in.right[0] = std::numeric_limits<float>::infinity();
            auto out = in;
            // in is overwritten by the reference, so the fast stage needs its own copy, made after
            // the special samples are in place.
            fast.process (out.left.data(), out.right.data(), n);
            reference.process (in.left.data(), in.right.data(), n);
            for (std::size_t i = 0; i < n; ++i)
            {
                ASSERT_EQ (std::memcmp (&out.left[i], &in.left[i], sizeof (float)), 0) << "left, sample " << at + i;
                ASSERT_EQ (std::memcmp (&out.right[i], &in.right[i], sizeof (float)), 0) << "right, sample " << at + i;
            }
            done += n;
            // at counts over all phases. It gives each block its own noise and failure messages a
            // sample number in the whole render.
            at += n;
        }
    }
}
} // namespace tarvelo::dsp

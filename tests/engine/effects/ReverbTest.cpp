/*
 * Tests the reverb from prepare to silence, mostly fully wet and without predelay so that timing
 * and level come from the reverb alone. Settings are applied before prepare, audio is processed in
 * place in blocks, and results are read from the output or from getters such as the tank scale and
 * tail length. Impulse responses give the arrival time of the first reflection and the decay time.
 * Pairs of reverbs with equal settings are compared sample for sample to check clearing and the
 * splitting of long blocks.
 */
#include "engine/effects/ReverbEffect.h"
#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
constexpr double kRate = 48000.0;
constexpr std::uint64_t kBlock = 256;

struct Stereo
{
    std::vector<float> left, right;
    explicit Stereo (std::size_t n, float value = 0.0f) : left (n, value), right (n, value) {}
};

// Decay, size, tone and damping keep the struct's defaults, which several expected numbers below
// depend on.
ReverbParams wetParams (int mode)
{
    ReverbParams p;
    p.mode = mode;
    p.mixPercent = 100.0f;
    p.predelayMs = 0.0f;
    return p;
}

// A prepared reverb with the given settings snapped in.
struct PreparedReverb
{
    ReverbEffect reverb;
    explicit PreparedReverb (const ReverbParams& p, double rate = kRate)
    {
        // Set before prepare so that the reverb starts at these values; a later setParams may have
        // to glide or fade to them.
        reverb.setParams (p);
        EXPECT_TRUE (reverb.prepare (rate, kBlock));
    }
};

void processInBlocks (ReverbEffect& reverb, Stereo& io, std::size_t block = kBlock)
{
    for (std::size_t i = 0; i < io.left.size(); i += block)
    {
        // The last block takes what is left: 2000 samples in blocks of 256 end with one of 208.
        const auto n = std::min (block, io.left.size() - i);
        reverb.process (io.left.data() + i, io.right.data() + i, n);
    }
}

Stereo impulseResponse (ReverbEffect& reverb, std::size_t n)
{
    Stereo io (n);
    io.left[0] = io.right[0] = 1.0f;
    processInBlocks (reverb, io);
    return io;
}

// T60 from the backward-integrated energy of the left channel, fitted between -5 and -35 dB.
double decayTimeSeconds (const std::vector<float>& signal)
{
    // The extra entry at the end stays 0, so the sum below can read i + 1 at the last sample.
    std::vector<double> energy (signal.size() + 1, 0.0);
    for (std::size_t i = signal.size(); i-- > 0;)
        energy[i] = energy[i + 1] + static_cast<double> (signal[i]) * signal[i];
    // Energy still to come at sample i, relative to the total. For an all-zero signal this is 0/0,
    // which is NaN; both loops then stop at once and the result is 0.
    const auto levelDb = [&] (std::size_t i) { return 10.0 * std::log10 (energy[i] / energy[0]); };
    std::size_t start = 0, end = 0;
    while (start < signal.size() && levelDb (start) > -5.0)
        ++start;
    end = start;
    while (end < signal.size() && levelDb (end) > -35.0)
        ++end;
    // The distance from -5 to -35 dB is 30 dB, doubled to give 60: 36000 samples between the
    // crossings mean 1.5 s. The division by kRate limits this helper to signals rendered at that
    // rate.
    return 2.0 * static_cast<double> (end - start) / kRate;
}
} // namespace

TEST (ReverbTest, PrepareRefusesBadRatesAndBlocksAndThenDoesNothing)
{
    struct Case { double rate; std::uint64_t block; };
    for (const auto& c : { Case { 7999.0, 256 }, Case { 768001.0, 256 }, Case { std::nan (""), 256 },
                           Case { std::numeric_limits<double>::infinity(), 256 }, Case { 48000.0, 0 } })
    {
        ReverbEffect reverb;
        EXPECT_FALSE (reverb.prepare (c.rate, c.block)) << c.rate << " " << c.block;
        Stereo io (64, 0.5f);
        reverb.process (io.left.data(), io.right.data(), 64);
        // After a refused prepare the input passes through untouched instead of being muted.
        EXPECT_EQ (io.left, std::vector<float> (64, 0.5f));
    }
    for (double rate : { 8000.0, 768000.0 })
    {
        ReverbEffect reverb;
        EXPECT_TRUE (reverb.prepare (rate, 64)) << rate;
    }
}

TEST (ReverbTest, ParamsClampAndReplaceNonFiniteValues)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::nanf ("");
    const auto low = ReverbParams { -5, -1.0f, 0.0f, -3.0f, -1.0f, 10.0f, -2.0f, 5.0f }.clamped();
    const auto high = ReverbParams { 40, 200.0f, 99.0f, 900.0f, 300.0f, 1e6f, 101.0f, 1e5f }.clamped();
    // Infinity is replaced, not clamped: an infinite decay gives 3 s rather than the upper limit
    // of 20, and a size of minus infinity gives 75 rather than 0.
    const auto bad = ReverbParams { 3, nan, inf, nan, -inf, nan, inf, nan }.clamped();

    EXPECT_EQ (low.mode, 0);
    EXPECT_EQ (high.mode, 21);
    const float expectedLow[] = { 0.0f, 0.2f, 0.0f, 0.0f, 1000.0f, 0.0f, 1000.0f };
    const float expectedHigh[] = { 100.0f, 20.0f, 250.0f, 100.0f, 20000.0f, 100.0f, 12000.0f };
    const float expectedBad[] = { 0.0f, 3.0f, 0.0f, 75.0f, 8000.0f, 0.0f, 6000.0f };
    // The order of this list must match the three expected arrays. The mode is left out because it
    // is checked on its own above.
    const auto fields = [] (const ReverbParams& p) {
        return std::vector<float> { p.mixPercent, p.decaySeconds, p.predelayMs, p.sizePercent, p.toneHz, p.driftPercent, p.dampHz };
    };
    EXPECT_EQ (fields (low), std::vector<float> (std::begin (expectedLow), std::end (expectedLow)));
    EXPECT_EQ (fields (high), std::vector<float> (std::begin (expectedHigh), std::end (expectedHigh)));
    EXPECT_EQ (fields (bad), std::vector<float> (std::begin (expectedBad), std::end (expectedBad)));
}

TEST (ReverbTest, SilkPlateTankScaleAtDefaultSize)
{
    PreparedReverb r (wetParams (11));
    // The formula gives 1.9514, and 149.3 ms times that is 291.35 ms.
    EXPECT_NEAR (r.reverb.tankScaleNow(), (0.7875 * 1.85 + 0.35) * 1.08, 1e-5);
    EXPECT_NEAR (r.reverb.tankScaleNow() * 149.3, 291.3, 0.1); // longest line, ms
}

TEST (ReverbTest, HighRatesLimitLargeSizesByTheLineCapacity)
{
    struct Case { double rate; double expectedScale; };
    // "ATRIUM" at size 100 asks for 2.2 x 2.28; above 192 kHz the tank holds only 0.4 s.
    const Case cases[] = { { 48000.0, 2.2 * 2.28 }, { 192000.0, 2.2 * 2.28 },
                           { 768000.0, (768000.0 * 0.4 + 16.0 - 6.0) / (149.3 * 768.0) } };
    for (const auto& c : cases)
    {
        auto p = wetParams (19);
        p.sizePercent = 100.0f;
        p.decaySeconds = 1.0f;
        PreparedReverb r (p, c.rate);
        EXPECT_NEAR (r.reverb.tankScaleNow(), c.expectedScale, 1e-3) << c.rate;
        // Half a second of output is longer than the 0.4 s line at the top rate, so reads near the
        // line's capacity are included.
        const auto ir = impulseResponse (r.reverb, static_cast<std::size_t> (c.rate * 0.5));
        for (float x : ir.left)
            ASSERT_TRUE (std::isfinite (x));
    }
}

TEST (ReverbTest, FirstEarlyReflectionArrivesAtTheScaledShortestDiffuser)
{
    auto p = wetParams (11);
    // The top of the tone range, so that the filter takes as little as possible from the first
    // reflection.
    p.toneHz = 20000.0f;
    PreparedReverb r (p);
    const auto ir = impulseResponse (r.reverb, 2000);
    const double diffuserScale = (0.7875 * 1.45 + 0.55) * 1.08;
    // The scale is 1.8272, so the 7.3 ms diffuser becomes 13.34 ms, or 640 samples.
    const auto expected = static_cast<std::size_t> (std::lround (diffuserScale * 7.3 * 48.0));
    std::size_t first = 0;
    // The search starts at sample 40, past anything right after the impulse. Zero means "not found
    // yet", so a response that never crosses the threshold leaves first at 0 and fails the check.
    for (std::size_t i = 40; i < ir.left.size() && first == 0; ++i)
        if (std::abs (ir.left[i]) > 1e-3f)
            first = i;
    EXPECT_NEAR (static_cast<double> (first), static_cast<double> (expected), 1.0);
}

TEST (ReverbTest, LongDecayWithHeavyDampingIsAtMostDoubledAndSetsTheTail)
{
    auto p = wetParams (8); // "REFUGE": damping column 0.68
    p.decaySeconds = 20.0f;
    p.dampHz = 1000.0f;
    p.predelayMs = 30.0f;
    PreparedReverb r (p);
    // The strongest damping setting would otherwise shorten the decay; the compensation for it
    // stops at twice the set 20 s.
    EXPECT_FLOAT_EQ (r.reverb.effectiveDecaySeconds(), 40.0f);
    // 0.03 is the 30 ms predelay, and the 60 s are longer than the effective decay of 40 s.
    EXPECT_NEAR (r.reverb.tailSeconds(), 0.03 + 60.0, 1e-5);

    p.dampHz = 12000.0f;
    p.decaySeconds = 2.0f;
    r.reverb.setParams (p);
    // No audio is processed after setParams, so the getter must follow the new settings at once.
    // With light damping the correction stays below 5 percent.
    EXPECT_GT (r.reverb.effectiveDecaySeconds(), 2.0f);
    EXPECT_LT (r.reverb.effectiveDecaySeconds(), 2.1f);
}

TEST (ReverbTest, ImpulseResponseDecayFollowsTheSetDecayPerMode)
{
    struct Case { int mode; float decaySeconds; double minSeconds, maxSeconds; };
    // Broadband T60: near the set decay; damping and the per-pass gain limit shorten it a little.
    const Case cases[] = {
        { 0, 1.5f, 1.35, 1.6 },  // "GRAND HALL"
        { 2, 1.5f, 1.35, 1.6 },  // "STEEL PLATE"
        { 7, 1.5f, 1.25, 1.6 },  // "AIR"
        { 19, 3.0f, 2.7, 3.2 },  // "ATRIUM"
    };
    for (const auto& c : cases)
    {
        auto p = wetParams (c.mode);
        p.decaySeconds = c.decaySeconds;
        p.dampHz = 12000.0f;
        p.toneHz = 20000.0f;
        PreparedReverb r (p);
        // Twice the set decay leaves ample room: the -35 dB point comes after about 35/60 of it,
        // 0.875 s for a decay of 1.5 s.
        const auto ir = impulseResponse (r.reverb, static_cast<std::size_t> (kRate * c.decaySeconds * 2.0));
        const double t60 = decayTimeSeconds (ir.left);
        EXPECT_GT (t60, c.minSeconds) << kReverbModes[c.mode].name;
        EXPECT_LT (t60, c.maxSeconds) << kReverbModes[c.mode].name;
    }
}

TEST (ReverbTest, PerPassGainLimitShortensLongDecaysOfSmallModes)
{
    const auto measure = [] (int mode) {
        auto p = wetParams (mode);
        p.decaySeconds = 20.0f;
        // Damping and tone are at the top of their ranges so that they shorten the decay as little
        // as possible and the gain limit decides the difference.
        p.dampHz = 12000.0f;
        p.toneHz = 20000.0f;
        PreparedReverb r (p);
        // A decay of 20 s reaches -35 dB after about 11.7 s, well inside the 30 s rendered.
        return decayTimeSeconds (impulseResponse (r.reverb, static_cast<std::size_t> (kRate * 30.0)).left);
    };
    const double air = measure (7);     // short lines hit the 0.985 per-pass limit
    const double atrium = measure (19); // long lines stay below it
    EXPECT_LT (air, atrium - 1.0);
    EXPECT_GT (atrium, 16.0);
    EXPECT_LT (atrium, 21.0);
}

TEST (ReverbTest, ClearEmptiesTheTankAndReportsSilenceAtOnce)
{
    PreparedReverb used (wetParams (0));
    PreparedReverb fresh (wetParams (0));
    EXPECT_TRUE (used.reverb.isSilent());

    Stereo noise (12000);
    for (std::size_t i = 0; i < noise.left.size(); ++i)
        noise.left[i] = noise.right[i] = static_cast<float> ((i * 7919) % 200) / 100.0f - 1.0f;
    processInBlocks (used.reverb, noise);
    EXPECT_FALSE (used.reverb.isSilent());

    used.reverb.clear();
    EXPECT_TRUE (used.reverb.isSilent());
    Stereo silence (4096), freshSilence (4096);
    processInBlocks (used.reverb, silence);
    // The fresh reverb runs through the same silence, so both have processed equally many samples
    // since their start when the impulses are compared.
    processInBlocks (fresh.reverb, freshSilence);
    EXPECT_EQ (silence.left, std::vector<float> (4096, 0.0f)); // nothing left in any line or filter

    // After a clear the reverb answers exactly as a freshly prepared one.
    EXPECT_EQ (impulseResponse (used.reverb, 20000).left, impulseResponse (fresh.reverb, 20000).left);
}

TEST (ReverbTest, SilenceNeedsQuietInputForTheHoldAndAQuietOutput)
{
    auto p = wetParams (3); // "STUDIO ROOM"
    p.decaySeconds = 0.5f;
    p.predelayMs = 100.0f;
    PreparedReverb r (p);
    Stereo io (kBlock);
    io.left[0] = 1.0f;
    r.reverb.process (io.left.data(), io.right.data(), kBlock);
    EXPECT_FALSE (r.reverb.isSilent());

    // The hold is (predelay + 0.4 s) of quiet input; the output must also have died by then.
    const auto hold = static_cast<std::size_t> ((0.1 + 0.4) * kRate) + 1;
    std::size_t quietFor = kBlock;
    // The limit of 10 s ends the loop if silence is never reported.
    while (! r.reverb.isSilent() && quietFor < static_cast<std::size_t> (kRate * 10.0))
    {
        Stereo zero (kBlock);
        r.reverb.process (zero.left.data(), zero.right.data(), kBlock);
        quietFor += kBlock;
    }
    EXPECT_GE (quietFor, hold);
    EXPECT_LT (quietFor, static_cast<std::size_t> (kRate * r.reverb.tailSeconds()));
}

TEST (ReverbTest, MixSwitchOffFadesToTheExactDryOverTwentyMs)
{
    auto p = wetParams (0);
    PreparedReverb r (p);
    // Half a second of a constant level fills the tank, so the wet signal differs from the dry
    // 0.25 when the fade starts.
    Stereo warm (24000, 0.25f);
    processInBlocks (r.reverb, warm);

    p.mixPercent = 0.0f;
    r.reverb.setParams (p);
    Stereo io (4800, 0.25f);
    processInBlocks (r.reverb, io, 64);
    const auto fadeSamples = static_cast<std::size_t> (std::ceil (kRate * 0.02));
    // The fade lasts 960 samples: sample 958 must still differ, and from 959 on the output must
    // equal the input exactly, with no trace of the wet signal.
    EXPECT_NE (io.left[fadeSamples - 2], 0.25f);
    for (std::size_t i = fadeSamples - 1; i < io.left.size(); ++i)
        ASSERT_EQ (io.left[i], 0.25f) << i;
}

TEST (ReverbTest, DriftStageKeepsRunningForEightyMsAfterDriftReturnsToZero)
{
    auto p = wetParams (5);
    PreparedReverb r (p);
    Stereo io (kBlock * 3, 0.1f);
    r.reverb.process (io.left.data(), io.right.data(), kBlock);
    EXPECT_FALSE (r.reverb.driftStageRan());

    p.driftPercent = 40.0f;
    r.reverb.setParams (p);
    r.reverb.process (io.left.data(), io.right.data(), kBlock * 3); // three sub-blocks
    EXPECT_TRUE (r.reverb.driftStageRan());

    p.driftPercent = 0.0f;
    r.reverb.setParams (p);
    // 3840 samples make 15 blocks. The stage must run in each of these and stop in the sixteenth.
    const int holdBlocks = static_cast<int> (kRate * 0.08 / kBlock); // whole sub-blocks, about 80 ms
    for (int block = 0; block < holdBlocks; ++block)
    {
        r.reverb.process (io.left.data(), io.right.data(), kBlock);
        EXPECT_TRUE (r.reverb.driftStageRan()) << block;
    }
    r.reverb.process (io.left.data(), io.right.data(), kBlock);
    EXPECT_FALSE (r.reverb.driftStageRan());
}

TEST (ReverbTest, SubBlocksLongerThanTheMaxBlockMatchBlockwiseProcessing)
{
    auto p = wetParams (17);
    p.mixPercent = 60.0f;
    PreparedReverb whole (p);
    PreparedReverb pieces (p);
    Stereo a (kBlock * 5), b (kBlock * 5);
    for (std::size_t i = 0; i < a.left.size(); ++i)
        a.left[i] = b.left[i] = std::sin (static_cast<float> (i) * 0.05f);
    auto changed = p;
    changed.mode = 5;
    changed.toneHz = 3000.0f;
    // Changing mode and tone now means the settings are still moving during the comparison, so
    // splitting the long call at other places than every 256 samples could show in the output.
    whole.reverb.setParams (changed);
    pieces.reverb.setParams (changed);
    // A single call of 1280 samples, five times the maximum given to prepare, must be split up
    // internally and not refused.
    whole.reverb.process (a.left.data(), a.right.data(), a.left.size());
    processInBlocks (pieces.reverb, b);
    EXPECT_EQ (a.left, b.left);
    EXPECT_EQ (a.right, b.right);
}

TEST (ReverbTest, NonFiniteAndHugeInputsStayBounded)
{
    PreparedReverb r (wetParams (10)); // "RUST PLATE": the strongest loop drive
    Stereo io (48000);
    for (std::size_t i = 0; i < io.left.size(); ++i)
    {
        io.left[i] = (i % 3 == 0) ? std::nanf ("") : 1e6f;
        io.right[i] = (i % 5 == 0) ? std::numeric_limits<float>::infinity() : -1e6f;
    }
    processInBlocks (r.reverb, io);
    for (std::size_t i = 0; i < io.left.size(); ++i)
    {
        ASSERT_TRUE (std::isfinite (io.left[i]) && std::abs (io.left[i]) <= 4.0f) << i;
        ASSERT_TRUE (std::isfinite (io.right[i]) && std::abs (io.right[i]) <= 4.0f) << i;
    }
    // Two seconds of silence afterwards show that no NaN stayed in the feedback loop to surface
    // later.
    Stereo after (96000);
    processInBlocks (r.reverb, after);
    for (float x : after.left)
        ASSERT_TRUE (std::isfinite (x));
}

TEST (ReverbTest, ProcessingAndChangingModesNeverAllocates)
{
    PreparedReverb r (wetParams (0));
    Stereo io (kBlock, 0.1f);
    tarvelo::test::RealtimeGuard guard;
    // Size grows by 4 per mode and drift alternates between 0 and 50, so each pass after the first
    // changes mode, size and drift together.
    for (int mode = 0; mode < kReverbModeCount; ++mode)
    {
        auto p = wetParams (mode);
        p.sizePercent = static_cast<float> (mode) * 4.0f;
        p.driftPercent = static_cast<float> (mode % 2) * 50.0f;
        r.reverb.setParams (p);
        r.reverb.process (io.left.data(), io.right.data(), kBlock);
    }
    r.reverb.clear();
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().frees, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
}
} // namespace tarvelo::dsp

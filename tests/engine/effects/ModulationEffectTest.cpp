/*
 * Exercises the modulation effect in its two types, a delay-based one called flux and a phaser.
 * Most tests build settings, hand them to a wrapper that applies them and prepares the effect,
 * then run audio through it in place block by block. Besides the output they read the effect's own
 * gauges, such as the current delay, the LFO cycle count and the type morph. Running silence
 * serves as a clock: it moves the LFO, fades and tail detection forward by a known number of
 * samples. Settings, tempo and transport are handed over between process calls.
 */
#include "engine/effects/ModulationEffect.h"
#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
constexpr double kRate = 48000.0;
constexpr std::size_t kBlock = 512;

// Both channels have the same length and start at one value. Processing overwrites them, so a test
// that needs its input again copies it first.
struct Stereo
{
    std::vector<float> left, right;
    explicit Stereo (std::size_t n, float value = 0.0f) : left (n, value), right (n, value) {}
};

// Sets the mix alone; the type and the rest keep the struct's defaults, so changing those defaults
// changes what many tests below run.
ModulationSettings fluxSettings()
{
    ModulationSettings s;
    s.mix = 100.0f;
    return s;
}

struct PreparedEffect
{
    ModulationEffect effect;
    explicit PreparedEffect (const ModulationSettings& s)
    {
        effect.setSettings (s);
        // ASSERT cannot be used in a constructor, so a failed prepare is reported here and the
        // test goes on.
        EXPECT_TRUE (effect.prepare (kRate, kBlock));
    }

    // The last block may be shorter: 4800 samples in blocks of 37 end with a call of 27.
    void run (Stereo& io, std::size_t block = kBlock)
    {
        for (std::size_t i = 0; i < io.left.size(); i += block)
            effect.process (io.left.data() + i, io.right.data() + i, std::min (block, io.left.size() - i));
    }

    void runSilence (std::size_t n)
    {
        Stereo io (n);
        run (io);
    }
};

// Returns 0 when from is at or past the end. NaN samples do not raise the peak, because the
// comparison inside std::max is false for them, so finiteness needs its own check.
float peakOf (const std::vector<float>& x, std::size_t from = 0)
{
    float peak = 0.0f;
    for (std::size_t i = from; i < x.size(); ++i)
        peak = std::max (peak, std::abs (x[i]));
    return peak;
}
} // namespace

TEST (ModulationEffectTest, PrepareRefusesBadRatesAndBlocks)
{
    struct Case { double rate; std::size_t block; };
    // A refused effect must still be callable: it reports a finished tail and passes the audio
    // through unchanged.
    for (const auto& c : { Case { 7999.0, 64 }, Case { 768001.0, 64 }, Case { std::nan (""), 64 }, Case { 48000.0, 0 } })
    {
        ModulationEffect effect;
        EXPECT_FALSE (effect.prepare (c.rate, c.block)) << c.rate;
        EXPECT_TRUE (effect.isTailFinished());
        Stereo io (32, 0.5f);
        effect.process (io.left.data(), io.right.data(), 32);
        EXPECT_EQ (io.left, std::vector<float> (32, 0.5f));
    }
    // Both ends of the rate range are accepted, as is a block of a single sample.
    for (double rate : { 8000.0, 768000.0 })
    {
        ModulationEffect effect;
        EXPECT_TRUE (effect.prepare (rate, 1)) << rate;
    }
}

TEST (ModulationEffectTest, SettingsClampAndFallBack)
{
    const float nan = std::nanf ("");
    // The initialisers go by position. The values 7, 2 and 3 in the two-way fields for type, quad
    // and sync must read as off, so "nonzero means on" would fail here.
    const auto bad = ModulationSettings { 7, nan, nan, nan, nan, 0, nan, 9, nan, 2, 3, 12 }.clamped();
    EXPECT_FALSE (bad.isPhaser());
    EXPECT_EQ (bad.rate, 0.5f);
    EXPECT_EQ (bad.depth, 50.0f);
    EXPECT_EQ (bad.feedback, 0.0f);
    EXPECT_EQ (bad.mix, 50.0f);
    EXPECT_FALSE (bad.isChorus());
    EXPECT_EQ (bad.time, 50.0f);
    EXPECT_EQ (bad.shape, 0); // 9 plays as "SINE"
    EXPECT_EQ (bad.drive, 0.0f);
    EXPECT_FALSE (bad.isQuad());
    EXPECT_FALSE (bad.isSynced());
    EXPECT_EQ (bad.division, 3); // 12 plays as "1/4"

    // Each number above its range stops at the upper limit, unlike the NaN values above, which go
    // to a fallback inside the range, such as 0.5 for the rate.
    const auto high = ModulationSettings { 1, 99.0f, 140.0f, 150.0f, 101.0f, 5, 120.0f, 6, 300.0f, 1, 1, 7 }.clamped();
    EXPECT_TRUE (high.isPhaser());
    EXPECT_EQ (high.rate, 50.0f);
    EXPECT_EQ (high.depth, 100.0f);
    EXPECT_EQ (high.feedback, 90.0f);
    EXPECT_EQ (high.mix, 100.0f);
    EXPECT_EQ (high.time, 100.0f);
    EXPECT_EQ (high.drive, 100.0f);
    // The extra parentheses keep the preprocessor from splitting the macro argument at the commas
    // inside the braces.
    EXPECT_EQ ((ModulationSettings { 0, 0.0f, -1.0f, -150.0f }.clamped().feedback), -90.0f);
    EXPECT_EQ ((ModulationSettings { 0, 0.0f }.clamped().rate), 0.05f);
}

TEST (ModulationEffectTest, FluxDelayAtTheTimeExtremesOfEachRange)
{
    // Expected delays are milliseconds times 48: 5 ms gives 240 samples and 0.6 ms gives 28.8,
    // which also covers a fractional delay.
    struct Case { int range; float time; double samples; };
    // CHORUS 5..50 ms, FLANGE 0.6..10 ms, at 48 kHz.
    const Case cases[] = { { 1, 0.0f, 240.0 }, { 1, 100.0f, 2400.0 }, { 0, 0.0f, 28.8 }, { 0, 100.0f, 480.0 } };
    for (const auto& c : cases)
    {
        auto s = fluxSettings();
        // With no depth the LFO cannot move the delay, so the value read at the end is the one
        // that held for the impulse.
        s.depth = 0.0f;
        s.range = c.range;
        s.time = c.time;
        PreparedEffect p (s);
        Stereo io (4096);
        io.left[0] = 1.0f;
        p.run (io);
        EXPECT_NEAR (p.effect.currentFluxDelaySeconds() * kRate, c.samples, 0.01) << c.range << " " << c.time;

        // The echo of an impulse peaks at the delay, a few samples late through the loop filters.
        std::size_t peakAt = 0;
        // This relies on the full mix: a dry impulse left at sample 0 would win the search. For
        // 28.8 samples the peak may land on 28 to 34.
        for (std::size_t i = 1; i < io.left.size(); ++i)
            if (std::abs (io.left[i]) > std::abs (io.left[peakAt]))
                peakAt = i;
        EXPECT_GE (static_cast<double> (peakAt), c.samples - 1.0);
        EXPECT_LE (static_cast<double> (peakAt), c.samples + 6.0);
    }
}

TEST (ModulationEffectTest, LongestChorusDelayFitsTheLine)
{
    auto s = fluxSettings();
    s.depth = 100.0f;
    s.time = 100.0f;
    s.rate = 5.0f;
    PreparedEffect p (s);
    double longest = 0.0;
    // 200 steps of 64 samples are 12800, or 1.33 LFO cycles at 5 per second, so the delay is
    // sampled through a whole sweep.
    for (int i = 0; i < 200; ++i)
    {
        p.runSilence (64);
        longest = std::max (longest, p.effect.currentFluxDelaySeconds() * kRate);
    }
    EXPECT_LE (longest, 2496.0); // the line's limit at 48 kHz
    // Shows that the sweep really reaches the long end, 2400 samples or 50 ms; without it a delay
    // stuck at a short value would pass.
    EXPECT_GE (longest, 2399.0);
}

TEST (ModulationEffectTest, FeedbackIsLimitedAndFullFeedbackSelfOscillatesFromDither)
{
    struct Case { float feedback; float coefficient; bool oscillates; };
    // Feedback beyond 90 either way gives the same coefficient as 90. The curve is not linear: 45
    // is half of 90, half of 1.02 is 0.51, and three quarters of that, 0.3825, is expected.
    const Case cases[] = { { 90.0f, 1.02f, true }, { 150.0f, 1.02f, true }, { -90.0f, -1.02f, true },
                           { -400.0f, -1.02f, true }, { 45.0f, 0.75f * 0.51f, false }, { 0.0f, 0.0f, false } };
    Stereo reference (1);
    for (const auto& c : cases)
    {
        auto s = fluxSettings();
        s.feedback = c.feedback;
        s.range = 0;
        PreparedEffect p (s);
        EXPECT_NEAR (p.effect.fluxLoopCoefficient(), c.coefficient, 1e-6f) << c.feedback;

        Stereo io (48000);
        p.run (io);
        if (c.oscillates)
        {
            // The dither seeds a loop whose gain exceeds 1: silence grows into a tone, bounded by the clipper.
            const float firstHalf = peakOf (std::vector<float> (io.left.begin(), io.left.begin() + 24000));
            // The floor of 1e-4 matters when the first half is close to zero, where four times its
            // peak would prove no growth.
            EXPECT_GT (peakOf (io.left, 24000), std::max (1e-4f, 4.0f * firstHalf)) << c.feedback;
            EXPECT_LE (peakOf (io.left), 1.0f) << c.feedback;
        }
        else
            EXPECT_EQ (peakOf (io.left), 0.0f) << c.feedback;
        // The table must list 90 before 150: the 90 run is kept here and the 150 run has to match
        // it sample for sample.
        if (c.feedback == 90.0f)
            reference = io;
        if (c.feedback == 150.0f)
            EXPECT_EQ (io.left, reference.left);
    }
}

TEST (ModulationEffectTest, TempoSyncDrivesTheFluxLfoOnly)
{
    struct Case { int type; int sync; int division; double bpm; double cyclesPerSecond; };
    // At 120 BPM two beats pass per second, so "1/4" gives 2 cycles and "1/32", eight per beat,
    // gives 16. At 60 BPM a "4/1" cycle lasts 16 beats, hence 1/16 = 0.0625.
    const Case cases[] = {
        { 0, 1, 3, 120.0, 2.0 },  // "1/4" at 120 BPM
        { 0, 1, 0, 120.0, 16.0 }, // "1/32"
        { 0, 1, 7, 60.0, 0.0625 },// "4/1" at 60 BPM
        { 1, 1, 3, 120.0, 0.5 },  // PHASER keeps the free rate
        { 0, 0, 3, 120.0, 0.5 },  // sync off
        { 0, 1, 3, 0.0, 0.5 },    // no tempo known
    };
    for (const auto& c : cases)
    {
        auto s = fluxSettings();
        s.type = c.type;
        s.sync = c.sync;
        s.division = c.division;
        PreparedEffect p (s);
        p.effect.setHostTempo (c.bpm);
        // Starts the cycle count from zero after the tempo is set. The tempo has to survive the
        // reset, or the synced cases would run at the free rate of 0.5.
        p.effect.reset();
        // One second of audio, so the cycle count equals the cycles per second. The count must not
        // wrap at 1, since up to 16 is expected.
        p.runSilence (48000);
        EXPECT_NEAR (p.effect.lfoCycles(), c.cyclesPerSecond, 1e-6) << c.type << " " << c.division << " " << c.bpm;
    }
}

TEST (ModulationEffectTest, HostPositionSnapsTheLfoOnlyBeyondTheLockTolerance)
{
    struct Case { double offsetCycles; bool snaps; };
    // The offsets bracket the tolerance from both sides: 0.0019 cycles is ignored and 0.003 is
    // followed.
    for (const auto& c : { Case { 0.001, false }, Case { -0.0019, false }, Case { 0.003, true }, Case { -0.01, true } })
    {
        auto s = fluxSettings();
        s.sync = 1; // "1/4": one cycle per beat
        PreparedEffect p (s);
        const double beatsPerSample = 120.0 / 60.0 / kRate;
        p.effect.setTransport (120.0, 0.0, true);
        p.runSilence (16);
        EXPECT_NEAR (p.effect.lfoCycles(), 16.0 * beatsPerSample, 1e-9); // locked at the first tick

        // Together with the first 16 samples this makes 1600, the position from which the host's
        // beat is computed next.
        p.runSilence (16 * 99);
        const double hostBeat = 1600.0 * beatsPerSample;
        // One beat is 24000 samples, so the LFO should stand at 1616 / 24000 = 0.06733 after the
        // next 16. An ignored offset leaves it there; an offset of -0.01 that is followed moves it
        // back to 0.05733.
        const double predicted = hostBeat + 16.0 * beatsPerSample;
        p.effect.setTransport (120.0, hostBeat + c.offsetCycles, true);
        p.runSilence (16);
        EXPECT_NEAR (p.effect.lfoCycles(), c.snaps ? predicted + c.offsetCycles : predicted, 1e-9) << c.offsetCycles;
    }
}

TEST (ModulationEffectTest, TypeChangeCrossfadesInTenMsAndClearsTheFluxLine)
{
    auto s = fluxSettings();
    PreparedEffect p (s);
    Stereo noise (9600);
    // A repeatable sequence from -1 to 0.99 in steps of 0.01 that starts over every 200 samples.
    for (std::size_t i = 0; i < noise.left.size(); ++i)
        noise.left[i] = noise.right[i] = static_cast<float> ((i * 7919) % 200) / 100.0f - 1.0f;
    p.run (noise);

    s.type = 1;
    p.effect.setSettings (s);
    // 240 samples are 5 ms, half of the 480-sample fade.
    p.runSilence (240);
    EXPECT_NEAR (p.effect.typeMorph(), 0.5f, 1e-5f);
    p.runSilence (240);
    EXPECT_NEAR (p.effect.typeMorph(), 1.0f, 1e-6f);
    p.runSilence (2400); // the phaser rings out; the flux line was cleared once the morph reached 1

    s.type = 0;
    p.effect.setSettings (s);
    Stereo back (4800);
    p.run (back);
    // Exactly zero: an echo of the noise left in the line would show up here.
    EXPECT_EQ (peakOf (back.left), 0.0f);

    // Switching back half way keeps the line: the old echo is still heard.
    PreparedEffect q (fluxSettings());
    Stereo again = noise;
    q.run (again);
    auto phaser = fluxSettings();
    phaser.type = 1;
    q.effect.setSettings (phaser);
    // 160 of 480 samples bring the morph to a third, short of the 1 at which the line is cleared.
    q.runSilence (160);
    q.effect.setSettings (fluxSettings());
    Stereo echo (4800);
    q.run (echo);
    EXPECT_GT (peakOf (echo.left), 0.01f);
}

TEST (ModulationEffectTest, TailFinishesAfterQuietForTheTailTime)
{
    auto s = fluxSettings();
    s.feedback = 60.0f;
    PreparedEffect p (s);
    EXPECT_TRUE (p.effect.isTailFinished()); // a freshly reset effect has nothing to ring out
    Stereo io (kBlock, 0.5f);
    p.run (io);
    EXPECT_FALSE (p.effect.isTailFinished());

    const double tail = p.effect.tailLengthSeconds();
    EXPECT_GT (tail, 0.1);
    EXPECT_LE (tail, 6.0);
    std::size_t quiet = 0;
    // The limit of 10 s ends the loop if the tail never finishes.
    while (! p.effect.isTailFinished() && quiet < static_cast<std::size_t> (kRate * 10.0))
    {
        p.runSilence (16);
        quiet += 16;
    }
    // The effect must wait a quarter longer than the tail it reports; 16 samples are allowed
    // because the loop counts in steps of 16.
    EXPECT_GE (static_cast<double> (quiet), tail * 1.25 * kRate - 16.0);

    p.effect.reset();
    EXPECT_TRUE (p.effect.isTailFinished());
    // An effect that was never prepared still reports a tail, of 0.1 s.
    EXPECT_NEAR (ModulationEffect().tailLengthSeconds(), 0.1, 1e-12);
}

TEST (ModulationEffectTest, NonFiniteInputCountsAsSilenceAndOutputStaysFinite)
{
    for (int type : { 0, 1 })
    {
        auto s = fluxSettings();
        s.type = type;
        // At -90 the flux loop gain is -1.02, so a bad value that got into the line would not
        // decay away by itself.
        s.feedback = -90.0f;
        s.drive = 100.0f;
        PreparedEffect p (s);
        Stereo io (4800);
        for (std::size_t i = 0; i < io.left.size(); ++i)
        {
            io.left[i] = i % 2 == 0 ? std::nanf ("") : 3.0f;
            io.right[i] = i % 3 == 0 ? -std::numeric_limits<float>::infinity() : 1e-35f;
        }
        // Blocks of 37 shift the pattern of bad samples against the block start from call to call.
        p.run (io, 37);
        for (std::size_t i = 0; i < io.left.size(); ++i)
            ASSERT_TRUE (std::isfinite (io.left[i]) && std::isfinite (io.right[i])) << type << " " << i;
    }
}

TEST (ModulationEffectTest, ResetRepeatsTheOutputOfAFreshEffect)
{
    auto s = fluxSettings();
    s.shape = 6;
    s.feedback = 50.0f;
    PreparedEffect used (s);
    PreparedEffect fresh (s);
    // Moves the LFO and fills the delay line, so that reset has something to undo.
    Stereo warm (3000, 0.3f);
    used.run (warm);
    used.effect.reset();
    Stereo a (6000), b (6000);
    for (std::size_t i = 0; i < a.left.size(); ++i)
        a.left[i] = b.left[i] = std::sin (static_cast<float> (i) * 0.01f);
    // Both effects use the same block length, so a difference can only come from state that
    // survived the reset.
    used.run (a, 100);
    fresh.run (b, 100);
    EXPECT_EQ (a.left, b.left);
    EXPECT_EQ (a.right, b.right);
}

TEST (ModulationEffectTest, ProcessingNeverAllocatesOrLocks)
{
    PreparedEffect p (fluxSettings());
    Stereo io (kBlock, 0.2f);
    tarvelo::test::RealtimeGuard guard;
    // The loop visits many paths: the type flips every ten blocks, feedback runs from -100 to 95
    // and so passes both limits, and the host position jumps half a beat per call, where a block
    // at 100 BPM covers about 0.018.
    for (int i = 0; i < 40; ++i)
    {
        auto s = fluxSettings();
        s.type = (i / 10) % 2;
        s.shape = i % 7;
        s.range = i % 2;
        s.sync = 1;
        s.feedback = static_cast<float> (i * 5 - 100);
        p.effect.setSettings (s);
        p.effect.setTransport (100.0 + i, i * 0.5, i % 3 != 0);
        p.effect.process (io.left.data(), io.right.data(), kBlock);
    }
    p.effect.reset();
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().frees, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
}
} // namespace tarvelo::dsp

/*
 * Drives UnisonUnit through its life: prepare, seed, set parameters, start a note, render, and
 * fault or stop. Most tests go through PreparedUnit, which prepares and seeds a unit so that two
 * of them given the same note produce the same samples. Results are checked against closed
 * formulas for pitch, phase and level, against spectra of naive shapes, or against a second unit
 * advanced by another path. Rendering moves the unit's state on, so successive render calls yield
 * successive stretches of one signal.
 */
#include "engine/voice/UnisonUnit.h"

#include "engine/voice/LaneKernels.h"
#include "engine/voice/OneShotPlayer.h"
#include "engine/voice/WavetableBank.h"
#include "engine/voice/WavetablePlayer.h"
#include "engine/voice/oneshot/Sample.h"
#include "support/RealtimeGuard.h"
#include "support/WidestLanes.h"
#include "engine/voice/AliasProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
constexpr double kRate = 48000.0;
constexpr std::uint64_t kBlock = 512;

// Octave, semitones and fine tuning are zero and the level is full, so an oscillator set this way
// sounds at the base frequency.
OscillatorParameters plain (OscillatorShape shape)
{
    return { static_cast<std::int32_t> (shape), 0, 0.0, 0.0, 1.0 };
}

// Owns one unit ready to play. The seed is fixed, so differences between two instances come only
// from what a test sets afterwards.
struct PreparedUnit
{
    explicit PreparedUnit (double rate = kRate)
    {
        EXPECT_TRUE (unit.prepare (rate, kBlock));
        unit.seed (0x1234, 0);
    }

    // Gives the three oscillators the same shape and sets the pitch before the note starts. The
    // default note seed makes repeated calls in different tests start alike.
    void playShape (OscillatorShape shape, double hz, std::uint64_t noteSeed = 99)
    {
        for (int k = 0; k < 3; ++k)
            unit.setOscillatorParameters (k, plain (shape));
        unit.setBaseFrequency (hz);
        unit.startNote (noteSeed);
    }

    // n samples of oscillator k, rendered in blocks.
    std::vector<float> render (std::size_t n, int k = 0)
    {
        std::vector<float> result;
        std::vector<float> a (kBlock), b (kBlock), c (kBlock);
        // The last block is cut to what is left: 1000 samples take one block of 512 and one of
        // 488. All three outputs are rendered whichever oscillator is kept, so asking for
        // oscillator 1 after oscillator 0 returns later samples, not the same ones.
        while (result.size() < n)
        {
            const auto count = std::min<std::size_t> (kBlock, n - result.size());
            EXPECT_TRUE (unit.renderBlock (a.data(), b.data(), c.data(), count));
            const auto& src = k == 0 ? a : (k == 1 ? b : c);
            result.insert (result.end(), src.begin(), src.begin() + static_cast<std::ptrdiff_t> (count));
        }
        return result;
    }

    UnisonUnit unit;
};

// Naive, unfiltered shapes: what band-limiting must beat.
std::vector<float> naiveShape (OscillatorShape shape, double hz, std::size_t n)
{
    std::vector<float> out (n);
    double t = 0.0;
    for (auto& v : out)
    {
        // The factor 0.8 is the peak level the unit's own shapes have, so both spectra are
        // compared at like loudness. The saw falls from 1 at phase 0 towards -1.
        v = static_cast<float> (0.8 * (shape == OscillatorShape::saw ? 1.0 - 2.0 * t : (t < 0.5 ? 1.0 : -1.0)));
        t += hz / kRate;
        // Keeps the phase in 0..1; without the wrap the saw would run off downwards and the square
        // would stay at -1.
        t -= std::floor (t);
    }
    return out;
}
} // namespace

TEST (UnisonUnitTest, MaximumFrequencyFollowsTheSampleRate)
{
    struct Case
    {
        double rate;
        double requestHz;
        double expectedHz;
    };
    // The upper limit is a fifth of the sample rate, capped at 19200 Hz: 48000 gives 9600 and
    // 96000 gives 19200, while 192000 would give 38400 and is held at the cap. The last case shows
    // the lower limit, where 0.5 Hz is raised to 1 Hz.
    for (const auto& c : { Case { 48000.0, 20000.0, 9600.0 }, Case { 96000.0, 20000.0, 19200.0 },
                           Case { 192000.0, 30000.0, 19200.0 }, Case { 44100.0, 0.5, 1.0 } })
    {
        PreparedUnit p (c.rate);
        p.playShape (OscillatorShape::saw, c.requestHz);
        p.render (1);
        EXPECT_DOUBLE_EQ (p.unit.maxFrequency(), std::min (0.2 * c.rate, 19200.0));
        EXPECT_NEAR (p.unit.getIncrement (0) * c.rate, c.expectedHz, 1e-9) << c.rate;
    }
    // Before prepare there is no rate to derive a limit from, and the cap itself is reported.
    UnisonUnit unprepared;
    EXPECT_DOUBLE_EQ (unprepared.maxFrequency(), 19200.0);
}

TEST (UnisonUnitTest, PitchCombinesOctaveSemitoneFineAndDetune)
{
    PreparedUnit p;
    p.unit.setOscillatorParameters (0, { 1, 2, 12.0, 50.0, 1.0 });
    p.unit.setOscillatorParameters (1, { 1, 0, 0.0, 0.0, 1.0 });
    p.unit.setDetuneCents (1, 80.0); // clamped to 50
    // Set ahead of the oscillator's parameters on purpose of the check below: the multiplier must
    // survive the later setOscillatorParameters call and give 440 * 0.5 = 220 Hz.
    p.unit.setFrequencyMultiplier (2, 0.5);
    p.unit.setOscillatorParameters (2, { 1, 0, 0.0, 0.0, 1.0 });
    p.unit.setBaseFrequency (440.0);
    p.unit.startNote (1);
    p.render (1);
    // Two octaves take 440 to 1760 Hz, twelve semitones to 3520 Hz, and 50 cents multiply by about
    // 1.0293, which gives 3623.14 Hz.
    EXPECT_NEAR (p.unit.getIncrement (0) * kRate, 3623.1, 0.05);
    EXPECT_NEAR (p.unit.getIncrement (1) * kRate, 440.0 * std::exp2 (0.5 / 12.0), 1e-9);
    EXPECT_NEAR (p.unit.getIncrement (2) * kRate, 220.0, 1e-9);
}

TEST (UnisonUnitTest, StartPhaseDependsOnTheNoteSeed)
{
    PreparedUnit a, b;
    a.playShape (OscillatorShape::saw, 440.0, 1);
    b.playShape (OscillatorShape::saw, 440.0, 2);
    // The phase depends on the note seed and on the oscillator's index, yet the same seeds must
    // give it again exactly, so a note can be reproduced.
    EXPECT_NE (a.unit.getPhase (0), b.unit.getPhase (0));
    EXPECT_NE (a.unit.getPhase (0), a.unit.getPhase (1));
    PreparedUnit again;
    again.playShape (OscillatorShape::saw, 440.0, 1);
    EXPECT_EQ (a.unit.getPhase (0), again.unit.getPhase (0));
    PreparedUnit triangle;
    triangle.playShape (OscillatorShape::triangle, 440.0, 1);
    const auto t = triangle.unit.getPhase (0);
    EXPECT_EQ (t, a.unit.getPhase (0));
    // The triangle's starting value must belong to its phase: it rises from -1 at phase 0 to 1 at
    // 0.5 and falls back after it. A phase of 0.25 gives 0, as does 0.75.
    EXPECT_DOUBLE_EQ (triangle.unit.getTriangle (0), t < 0.5 ? 4 * t - 1 : 3 - 4 * t);
}

// A note started with another shape keeps no triangle; one turned triangle before its first sample
// starts from the triangle of its phase, as if it had started as one.
TEST (UnisonUnitTest, AShapeTurnedTriangleBeforeItsFirstSampleStartsFromItsPhase)
{
    PreparedUnit direct, turned;
    direct.playShape (OscillatorShape::triangle, 440.0, 3);
    turned.playShape (OscillatorShape::saw, 440.0, 3);
    for (int k = 0; k < 3; ++k)
        turned.unit.setOscillatorParameters (k, plain (OscillatorShape::triangle));
    // Both units advance by 64 samples per pass, so oscillator 0 is compared over samples 0 to 63,
    // oscillator 1 over 64 to 127 and oscillator 2 over 128 to 191.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ (turned.render (64, k), direct.render (64, k)) << "oscillator " << k;
}

// The integrated square must neither drift nor stick to its clamp, whatever the phase alignment.
TEST (UnisonUnitTest, TriangleStaysCentredAfterManySeconds)
{
    for (const auto rate : { 48000.0, 44100.0 })
    {
        PreparedUnit p (rate);
        p.playShape (OscillatorShape::triangle, 1000.0);
        // Whole cycles are needed: a partial one would shift the mean with the phase it starts at
        // and look like drift. At 44100 Hz this is 4410 samples of a 44.1 sample cycle.
        const auto cyclesSamples = static_cast<std::size_t> (rate / 10); // 100 cycles
        const auto meanAndSwing = [&] {
            const auto tone = p.render (cyclesSamples);
            double sum = 0.0;
            float low = 1.0f, high = -1.0f;
            for (const auto v : tone)
            {
                sum += v;
                low = std::min (low, v);
                high = std::max (high, v);
            }
            return std::make_pair (sum / static_cast<double> (tone.size()), high - low);
        };
        const auto [firstMean, firstSwing] = meanAndSwing();
        // Ten seconds pass between the two measurements, time for a small error per cycle to add
        // up.
        p.render (static_cast<std::size_t> (rate) * 10);
        const auto [laterMean, laterSwing] = meanAndSwing();
        // The mean may be off by 0.032 at most, and the swing must keep 1.52 of the full 1.6
        // between -0.8 and 0.8. Comparing with the first measurement catches slow change that
        // stays inside these bounds.
        EXPECT_LT (std::abs (laterMean), 0.04 * 0.8) << rate;
        EXPECT_NEAR (laterMean, firstMean, 1e-3) << rate;
        EXPECT_GT (laterSwing, 0.95 * 1.6) << rate;
        EXPECT_NEAR (laterSwing, firstSwing, 1e-3) << rate;
    }
}

// Aliasing of a 5 kHz tone at 48 kHz, measured: below the fundamental about -66 dB (naive
// shapes -17 dB), off the harmonics anywhere about -22 dB (naive -9 dB, PolyBLEP's limit at
// high notes).
TEST (UnisonUnitTest, BandLimitedShapesRejectAliasing)
{
    constexpr double hz = 5000.0;
    for (const auto shape : { OscillatorShape::saw, OscillatorShape::square })
    {
        PreparedUnit p;
        p.playShape (shape, hz);
        // Lets the start of the note pass, so the spectrum is taken from the running tone.
        p.render (1000);
        const auto tone = p.render (spectrum::kSpectrumSize);
        const auto naive = naiveShape (shape, hz, spectrum::kSpectrumSize);
        const auto name = kOscillatorShapeNames[static_cast<std::size_t> (shape)];
        // Each limit lies between the band-limited and the naive level, -40 dB between about -66
        // and -17, and -17 dB between about -22 and -9. The naive shape has to fail it, which
        // proves that the measurement can tell the two apart.
        EXPECT_LT (spectrum::foldedBelowFundamentalDb (tone, hz, kRate), -40.0) << name;
        EXPECT_GT (spectrum::foldedBelowFundamentalDb (naive, hz, kRate), -40.0) << name;
        EXPECT_LT (spectrum::inharmonicDb (tone, hz, kRate), -17.0) << name;
        EXPECT_GT (spectrum::inharmonicDb (naive, hz, kRate), -17.0) << name;
    }
}

TEST (UnisonUnitTest, SineHarmonicsFadeBeforeTheBandEdge)
{
    struct Case
    {
        double hz;
        int harmonic;
        double expectedDb;
    };
    // 3840 * 5 and 6400 * 3 are both 19200 Hz, 0.4 of the sample rate. Harmonics up to there must
    // keep the same level as at low pitches.
    for (const auto& c : { Case { 1000.0, 5, -60.0 }, Case { 3840.0, 5, -60.0 }, Case { 1000.0, 3, -48.0 },
                           Case { 6400.0, 3, -48.0 }, Case { 1000.0, 2, -54.0 } })
    {
        PreparedUnit p;
        p.playShape (OscillatorShape::sine, c.hz);
        const auto tone = p.render (spectrum::kSpectrumSize);
        EXPECT_NEAR (spectrum::partialLevelDb (tone, c.hz * c.harmonic, kRate), c.expectedDb, 1.0) << c.hz << " " << c.harmonic;
    }
    // Here both harmonics land on 21600 Hz, 0.45 of the sample rate, where they must have faded
    // out entirely.
    for (const auto& c : { Case { 4320.0, 5, 0.0 }, Case { 7200.0, 3, 0.0 } })
    {
        PreparedUnit p;
        p.playShape (OscillatorShape::sine, c.hz);
        const auto alias = std::fmod (c.hz * c.harmonic, kRate);
        // A partial above half the rate would be heard mirrored below it. 21600 Hz lies under
        // 24000 Hz, so it is measured where it stands.
        const auto folded = alias > kRate / 2 ? kRate - alias : alias;
        EXPECT_LT (spectrum::partialLevelDb (p.render (spectrum::kSpectrumSize), folded, kRate), -90.0) << c.hz;
    }
}

TEST (UnisonUnitTest, NoiseIsSharedAndBounded)
{
    PreparedUnit p;
    p.unit.setOscillatorParameters (0, plain (OscillatorShape::whiteNoise));
    p.unit.setOscillatorParameters (1, plain (OscillatorShape::pinkNoise));
    p.unit.setOscillatorParameters (2, plain (OscillatorShape::whiteNoise));
    p.unit.startNote (3);
    std::vector<float> a (kBlock), b (kBlock), c (kBlock);
    ASSERT_TRUE (p.unit.renderBlock (a.data(), b.data(), c.data(), kBlock));
    // Oscillators 0 and 2 draw on the same white noise of the unit, so their outputs are identical
    // and not merely alike.
    EXPECT_EQ (a, c);
    double energy = 0.0;
    for (std::size_t i = 0; i < kBlock; ++i)
    {
        EXPECT_LE (std::abs (a[i]), 0.8f);
        EXPECT_LE (std::abs (b[i]), 0.8f);
        energy += a[i] * a[i];
    }
    // The mean square of a uniform value between -0.8 and 0.8 is 0.8 * 0.8 / 3, about 0.213; the
    // tolerance allows for the scatter of 512 samples.
    EXPECT_NEAR (energy / kBlock, 0.64 / 3.0, 0.03); // uniform in [-0.8, 0.8)

    PreparedUnit other;
    // Same seed and note as before, but another unit index, which alone must be enough to change
    // the noise.
    other.unit.seed (0x1234, 1);
    other.unit.setOscillatorParameters (0, plain (OscillatorShape::whiteNoise));
    other.unit.startNote (3);
    EXPECT_NE (other.render (kBlock), a);
}

// All units of a voice share the common and per-oscillator drift; the copy lane and the noise
// tell them apart.
TEST (UnisonUnitTest, UnitsOfOneVoiceShareAllDriftButTheCopyLane)
{
    UnisonUnit a, b;
    for (auto [unit, index] : { std::pair { &a, 0u }, std::pair { &b, 1u } })
    {
        ASSERT_TRUE (unit->prepare (kRate, kBlock));
        unit->setDriftAmount (1.0);
        unit->seed (0xFEED, index);
        unit->startNote (7);
    }
    double increments[3];
    for (int i = 0; i < 48000; ++i)
    {
        // Both calls write into the same array because only the drift they advance is examined.
        // The units must be stepped equally often or the comparison below would mix different
        // moments.
        a.stepControl (increments);
        b.stepControl (increments);
        const auto& da = a.getDrift();
        const auto& db = b.getDrift();
        // What the shared drift contributes cancels in the difference, leaving a tenth of the
        // depth times the difference of the two copy lanes.
        for (int k = 0; k < 3; ++k)
            ASSERT_NEAR (da.getCents (k) - db.getCents (k),
                         da.getDepthCents() * 0.1 * (da.getCopyLaneValue() - db.getCopyLaneValue()), 1e-4);
        ASSERT_LE (std::abs (da.getCents (0)), 75.0);
    }
    EXPECT_NE (a.getDrift().getCents (0), b.getDrift().getCents (0));
    EXPECT_NE (a.getWhite(), b.getWhite());
}

TEST (UnisonUnitTest, FaultsOnNonFiniteIncrementUntilReseeded)
{
    PreparedUnit p;
    p.playShape (OscillatorShape::saw, 440.0);
    const double bad[3] { std::numeric_limits<double>::quiet_NaN(), 0.01, 0.01 };
    // Starts at 1 so that a zero afterwards must have been written by the failing call.
    float out[3] { 1.0f, 1.0f, 1.0f };
    EXPECT_FALSE (p.unit.renderSample (bad, out));
    EXPECT_EQ (out[0], 0.0f);
    EXPECT_TRUE (p.unit.isFaulted());
    EXPECT_FALSE (p.unit.isActive());
    std::vector<float> a (4), b (4), c (4);
    // The fault outlasts the bad sample: with good arguments both the block and the batch path
    // still refuse, until seed clears it.
    EXPECT_FALSE (p.unit.renderBlock (a.data(), b.data(), c.data(), 4));
    UnisonUnit* units[] { &p.unit };
    float frame[1][3];
    EXPECT_FALSE (renderUnits (units, 1, frame));

    p.unit.seed (1, 0);
    EXPECT_FALSE (p.unit.isFaulted());
    EXPECT_TRUE (p.unit.renderBlock (a.data(), b.data(), c.data(), 4));
}

TEST (UnisonUnitTest, FaultsWhenAnOutputOverflowsFloat)
{
    PreparedUnit p;
    p.playShape (OscillatorShape::saw, 440.0);
    // The value is finite as a double, so the check for non-finite increments lets it through, but
    // it is far beyond the largest float, about 3.4e38.
    const double huge[3] { 1.0e308, 0.01, 0.01 }; // the phase leaves 0..1 and the saw runs away
    float out[3];
    EXPECT_TRUE (p.unit.renderSample (huge, out));
    EXPECT_FALSE (p.unit.renderSample (huge, out));
    EXPECT_TRUE (p.unit.isFaulted());
    // A fault also resets the phase, so the runaway value does not stay in the unit.
    EXPECT_EQ (p.unit.getPhase (0), 0.0);
}

TEST (UnisonUnitTest, RenderUnitsChecksItsArguments)
{
    PreparedUnit p;
    // Both arrays hold 65 entries, so the call with too many units is refused for its count and
    // has valid memory behind it.
    UnisonUnit* units[65];
    for (auto& u : units)
        u = &p.unit;
    float out[65][3];
    EXPECT_FALSE (renderUnits (units, 0, out));
    EXPECT_FALSE (renderUnits (units, 65, out));
    EXPECT_TRUE (renderUnits (units, 1, out));
    UnisonUnit unprepared;
    UnisonUnit* mixed[] { &p.unit, &unprepared };
    // One unprepared unit makes the call fail for the whole batch, even though the first unit is
    // ready.
    EXPECT_FALSE (renderUnits (mixed, 2, out));
    EXPECT_FALSE (p.unit.prepare (7999.0, 64));
    EXPECT_FALSE (p.unit.prepare (48000.0, 0));
}

TEST (UnisonUnitTest, RenderUnitsMatchesRenderBlock)
{
    PreparedUnit a, b;
    for (auto* p : { &a, &b })
    {
        p->unit.setDriftAmount (0.8);
        p->playShape (OscillatorShape::saw, 300.0);
    }
    const auto block = a.render (2000, 1);
    UnisonUnit* units[] { &b.unit };
    float frame[1][3];
    // One unit went through blocks of up to 512 samples, the other takes the same 2000 samples one
    // by one. With drift running they must still agree exactly, so neither path may advance state
    // at block edges only.
    for (std::size_t i = 0; i < block.size(); ++i)
    {
        ASSERT_TRUE (renderUnits (units, 1, frame));
        ASSERT_EQ (frame[0][1], block[i]) << i;
    }
}

TEST (UnisonUnitTest, DisabledWavetableFadesOutOverFiveMilliseconds)
{
    // Bank and player are declared before the unit, so they are destroyed after it and the pointer
    // it was given stays valid.
    const auto bank = builtInWavetableBank();
    WavetablePlayer player;
    player.prepare (bank.get(), kRate);
    PreparedUnit p;
    p.unit.attachWavetablePlayer (0, &player, true);
    p.playShape (OscillatorShape::saw, 440.0);
    EXPECT_EQ (p.unit.getWavetableMask(), 1);
    EXPECT_DOUBLE_EQ (p.unit.getWavetableFade (0), 1.0);

    p.unit.attachWavetablePlayer (0, &player, false);
    // Five milliseconds at 48 kHz are 240 samples, each taking 1/240 off the fade. After 239 the
    // last step is left and the player still counts as in use; the 240th clears its bit.
    p.render (239);
    EXPECT_EQ (p.unit.getWavetableMask(), 1);
    EXPECT_NEAR (p.unit.getWavetableFade (0), 1.0 / 240.0, 1e-9);
    p.render (1);
    EXPECT_EQ (p.unit.getWavetableMask(), 0);
}

TEST (UnisonUnitTest, OneShotSourceMakesTheUnitStereo)
{
    auto audio = std::make_shared<oneshot::AudioData>();
    // Constant channels make the result independent of the read position: 0.25 * 0.8 on the left
    // and -0.5 * 0.8 on the right. Different values per side show that the channels are not
    // swapped or mixed.
    audio->left.assign (48000, 0.25f);
    audio->right.assign (48000, -0.5f);
    oneshot::Sample sample { audio, kRate, 69, {} };
    OneShotPlayer player;
    player.prepare (kRate);
    player.setSample (&sample, false);

    PreparedUnit p;
    p.unit.attachOneShotPlayer (0, &player, true);
    p.playShape (OscillatorShape::saw, 440.0);
    const auto left = p.render (10);
    EXPECT_TRUE (p.unit.isStereo());
    EXPECT_FLOAT_EQ (left.back(), 0.25f * 0.8f);
    EXPECT_FLOAT_EQ (p.unit.getRightOut (0), -0.5f * 0.8f);
    // Stopping the unit reaches the attached player too.
    p.unit.stop();
    EXPECT_FALSE (player.isPlaying());
}

TEST (UnisonUnitTest, SilentUnitOutputsZeroAndKeepsRunning)
{
    PreparedUnit p;
    p.playShape (OscillatorShape::saw, 440.0);
    p.unit.setSilent (true);
    const auto before = p.unit.getPhase (0);
    for (const auto v : p.render (100))
        EXPECT_EQ (v, 0.0f);
    // 100 samples at 440 Hz advance the phase by about 0.917 cycles, so a start at 0.5 ends near
    // 0.417 after the wrap. A unit made audible again thus continues where it would have been.
    EXPECT_NEAR (p.unit.getPhase (0), std::fmod (before + 100 * 440.0 / kRate, 1.0), 1e-9);
}

// Silent units of many voices advanced as one phase run land where renderPhasesOnly takes them
// sample by sample: phases (wrapping every few samples at the highest pitches), white and pink
// noise, for every count of units the lanes take (partly filled vectors and blocks) and past it,
// in every vector width.
TEST (UnisonUnitTest, PhaseRunsOfManyUnitsMatchStepsOneAtATime)
{
    struct Case
    {
        std::size_t units;
        std::uint64_t samples;
        lanes::Width width;
    };
    using W = lanes::Width;
    for (const auto c : { Case { 1, 1, W::avx512 }, Case { 3, 300, W::avx512 }, Case { 7, 512, W::avx512 }, Case { 8, 33, W::avx512 },
                          Case { 11, 64, W::avx512 }, Case { 22, 129, W::avx512 }, Case { 41, 7, W::avx512 },
                          Case { 56, 256, W::avx512 }, Case { 64, 100, W::avx512 }, Case { 65, 20, W::avx512 },
                          Case { 22, 129, W::avx2 }, Case { 56, 256, W::avx2 }, Case { 3, 40, W::baseline }, Case { 41, 50, W::baseline } })
    {
        if (testing::widthsThisCpuRuns ({ c.width }).empty())
            continue;
        SCOPED_TRACE (std::to_string (c.units) + " units, " + std::to_string (c.samples) + " samples, width "
                      + std::to_string (static_cast<int> (c.width)));
        // Restores the widest limit when the case ends, also when a failed ASSERT returns from the
        // middle of it; otherwise later tests would run narrowed.
        struct WidthLimit
        {
            explicit WidthLimit (lanes::Width w) { lanes::widthLimit = w; }
            ~WidthLimit() { lanes::widthLimit = lanes::Width::avx512; }
        } limit (c.width);
        std::vector<UnisonUnit> run (c.units), alone (c.units);
        std::vector<UnisonUnit*> pointers;
        for (std::size_t u = 0; u < c.units; ++u)
            for (auto* unit : { &run[u], &alone[u] })
            {
                ASSERT_TRUE (unit->prepare (u % 3 == 0 ? 44100.0 : kRate, kBlock));
                // Units come in groups of eight that share a seed and differ in index: unit 11
                // gets seed 0x78 and index 3.
                unit->seed (0x77 + u / 8, u % 8);
                for (int k = 0; k < 3; ++k)
                    unit->setOscillatorParameters (k, { static_cast<std::int32_t> ((u + k) % 8), k - 1, 0.5 * k, -3.0, 0.6 });
                // Rises from 20 Hz by 13 percent per unit. Above unit 50 it passes 9600 Hz, so the
                // frequency limit holds it at a fifth of a cycle per sample and the phase wraps
                // every five samples.
                unit->setBaseFrequency (20.0 * std::pow (1.13, static_cast<double> (u)));
                unit->startNote (1000 + u);
                unit->setSilent (true);
            }
        for (auto& unit : run)
            pointers.push_back (&unit);
        ASSERT_TRUE (run[0].movesPhasesSteadily());
        // Units past kMaxPhaseRunUnits are neither begun nor stepped alone, so the comparison
        // below requires finishPhaseRuns to leave them as they started.
        for (std::size_t u = 0; u < std::min (c.units, UnisonUnit::kMaxPhaseRunUnits); ++u)
        {
            run[u].beginPhaseRun();
            float out[3];
            for (std::uint64_t n = 0; n < c.samples; ++n)
                alone[u].renderPhasesOnly (out);
        }
        UnisonUnit::finishPhaseRuns (pointers.data(), c.units, c.samples, c.samples);
        for (std::size_t u = 0; u < c.units; ++u)
        {
            // Exact equality, since a rounding difference in one run would grow over the runs that
            // follow.
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ (run[u].getPhase (k), alone[u].getPhase (k)) << "unit " << u << ", oscillator " << k;
            ASSERT_EQ (run[u].getWhite(), alone[u].getWhite()) << u;
            ASSERT_EQ (run[u].getPink(), alone[u].getPink()) << u;
        }
    }
}

TEST (UnisonUnitTest, RenderingNeitherAllocatesNorLocks)
{
    const auto bank = builtInWavetableBank();
    WavetablePlayer wavetable;
    wavetable.prepare (bank.get(), kRate);
    auto audio = std::make_shared<oneshot::AudioData>();
    audio->left.assign (4800, 0.1f);
    oneshot::Sample sample { audio, kRate, 60, { 0.0, 1.0, 0.2, 0.8, 0.3, false, 1 } };
    OneShotPlayer oneShot;
    oneShot.prepare (kRate);
    oneShot.setSample (&sample, false);

    PreparedUnit p;
    // With the sine on oscillator 0, the three kinds of source are rendered together in one unit.
    p.unit.attachWavetablePlayer (1, &wavetable, true);
    p.unit.attachOneShotPlayer (2, &oneShot, true);
    p.unit.setDriftAmount (1.0);
    p.playShape (OscillatorShape::sine, 220.0);
    std::vector<float> a (kBlock), b (kBlock), c (kBlock);
    UnisonUnit* units[] { &p.unit };
    float frame[1][3];

    // Counting starts only after the buffers, players and bank exist; whatever they allocated is
    // left out. The mode change and the table selection below fall inside it and must be free of
    // allocations and locks as well.
    tarvelo::test::RealtimeGuard guard;
    EXPECT_TRUE (p.unit.renderBlock (a.data(), b.data(), c.data(), kBlock));
    p.unit.setLightCpuMode (true);
    EXPECT_TRUE (p.unit.renderBlock (a.data(), b.data(), c.data(), kBlock));
    wavetable.selectTable (4);
    EXPECT_TRUE (renderUnits (units, 1, frame));
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
}
} // namespace tarvelo::dsp

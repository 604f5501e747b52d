/*
 * Drives single voices through notes, glides, steals, patch changes and mode switches, and checks
 * their state at exact sample counts. A typical test sets a patch, starts a note on the harness,
 * renders up to one sample before a change is due, then renders one more. Unless a test says
 * otherwise the rate is 48 kHz, so 1 ms is 48 samples. Most expected values are worked out by hand
 * from the note number, the fade length or the envelope times.
 */
#include "engine/voice/Voice.h"
#include "engine/voice/VoiceMath.h"

#include "engine/voice/VoiceHarness.h"
#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
TEST (VoiceTest, PrepareRefusesBadRatesAndBlocks)
{
    auto voice = std::make_unique<Voice>();
    EXPECT_FALSE (voice->prepare (7999.0, 512, 0, 1, nullptr));
    EXPECT_FALSE (voice->prepare (384001.0, 512, 0, 1, nullptr));
    EXPECT_FALSE (voice->prepare (std::nan (""), 512, 0, 1, nullptr));
    EXPECT_FALSE (voice->prepare (48000.0, 0, 0, 1, nullptr));
    // A refused prepare leaves the voice unprepared, and startNote then does nothing. The final
    // call shows that earlier refusals do not block a valid one, and that a null wavetable bank is
    // accepted.
    EXPECT_FALSE (voice->isPrepared());
    voice->startNote (60, 1.0f, 1);
    EXPECT_FALSE (voice->isActive());
    EXPECT_TRUE (voice->prepare (48000.0, 512, 0, 1, nullptr));
}

TEST (VoiceTest, SanitizeClampsEveryRangeAndNonFiniteValues)
{
    // Finite values move to the nearest limit, while NaN goes to a fixed fallback: a cutoff of 5
    // becomes 20, but a NaN cutoff becomes 1000.
    VoicePatch p;
    p.oscillators[0].type = 9;
    p.oscillators[0].unisonVoices = 0;
    p.oscillators[0].level = 3.0;
    p.oscillators[0].pan = std::nan ("");
    p.oscillators[0].wavetablePosition = 2.0f;
    p.oscillators[1].octave = -5;
    p.oscillators[1].spread = 80.0;
    p.driftRate = std::nan ("");
    p.filter1Cutoff = std::nan ("");
    p.filter2Cutoff = 5.0;
    p.filter3Drive = 20.0;
    p.filter3Mode = 12;
    p.filter1EnvSource = 7;
    p.oscFilterRoute[2] = 4;
    p.oscGlideSeconds[1] = 5.0;
    const auto s = Voice::sanitizePatch (p);
    EXPECT_EQ (s.oscillators[0].type, 7);
    EXPECT_EQ (s.oscillators[0].unisonVoices, 1);
    // The upper limit equals 10^(2/20), a gain of 2 dB.
    EXPECT_DOUBLE_EQ (s.oscillators[0].level, 1.25892541179);
    EXPECT_EQ (s.oscillators[0].pan, 0.0);
    EXPECT_EQ (s.oscillators[0].wavetablePosition, 1.0f);
    EXPECT_EQ (s.oscillators[1].octave, -2);
    EXPECT_EQ (s.oscillators[1].spread, 50.0);
    EXPECT_EQ (s.driftRate, 0.5);
    EXPECT_EQ (s.filter1Cutoff, 1000.0);
    EXPECT_EQ (s.filter2Cutoff, 20.0);
    EXPECT_EQ (s.filter3Drive, 12.0);
    EXPECT_EQ (s.filter3Mode, 9);
    EXPECT_EQ (s.filter1EnvSource, 5);
    EXPECT_EQ (s.oscFilterRoute[2], 1);
    EXPECT_EQ (s.oscGlideSeconds[1], 2.0);
}

TEST (VoiceTest, NotesAndVelocitiesAreClamped)
{
    VoiceHarness h;
    ASSERT_TRUE (h.prepared);
    h.start (0, 200, 1.5f);
    // Note 200 is limited to 127, which is 58 semitones above A4 (note 69). Below, note -5 becomes
    // 0, or 69 semitones under it.
    EXPECT_DOUBLE_EQ (h.voice (0).getNoteFrequency(), 440.0 * std::pow (2.0, 58.0 / 12.0));
    EXPECT_EQ (h.voice (0).getVelocityLevel(), 1.0f);
    h.start (1, -5);
    EXPECT_DOUBLE_EQ (h.voice (1).getNoteFrequency(), 440.0 * std::pow (2.0, -69.0 / 12.0));

    // Velocity 0 acts as a note-off: it starts nothing on an idle voice and sends a sounding one
    // into its release.
    h.voice (2).startNote (60, 0.0f, 1);
    EXPECT_FALSE (h.voice (2).isActive());
    h.voice (0).startNote (60, 0.0f, 2);
    EXPECT_EQ (h.voice (0).getEnvelope (Voice::ampEnvelope).getStage(), EnvelopeStage::Release);
}

TEST (VoiceTest, GlideDoublesOverExactSampleCount)
{
    VoiceHarness h;
    VoicePatch p;
    p.glideSeconds = 0.5;
    h.setPatchAll (p);
    h.start (0, 60);
    h.voice (0).startNote (72, 1.0f, 2); // glides from the sounding frequency
    // Note 72 lies 3 semitones above A4 and an octave above note 60, so the glide begins at
    // exactly half the target.
    const auto target = 440.0 * std::pow (2.0, 3.0 / 12.0);
    EXPECT_NEAR (h.voice (0).getOscillatorFrequencies()[0], target / 2.0, 1e-9);
    // 0.5 s is 24000 samples. One sample short, the pitch must be close but still below; the next
    // sample must land on the target exactly, with no rounding left over, and stay there.
    h.renderLeft (23999);
    EXPECT_LT (h.voice (0).getOscillatorFrequencies()[0], target);
    EXPECT_GT (h.voice (0).getOscillatorFrequencies()[0], target * 0.999);
    h.renderLeft (1);
    EXPECT_EQ (h.voice (0).getOscillatorFrequencies()[0], target);
    h.renderLeft (100);
    EXPECT_EQ (h.voice (0).getOscillatorFrequencies()[0], target);
}

TEST (VoiceTest, UnisonGainAndOffsetTable)
{
    VoiceHarness h;
    VoicePatch p;
    p.oscillators[0].unisonVoices = 8;
    p.oscillators[0].unisonDetune = 1.0;
    p.oscillators[0].spread = 50.0;
    h.setPatchAll (p);
    auto& v = h.voice (0);
    for (int j = 0; j < 8; ++j)
    {
        // Eight units share the gain as 1/8 each and spread evenly from -50 to 50, in steps of
        // 100/7, or about 14.29.
        EXPECT_DOUBLE_EQ (v.getUnisonGain (0, j), 0.125);
        EXPECT_NEAR (v.getUnisonOffset (0, j), -50.0 + j * 100.0 / 7.0, 1e-12);
    }
    // No note sounds here, so the mode switches at once; a sounding voice fades first, as a later
    // test checks.
    ASSERT_TRUE (v.trySetLightCpuMode (true));
    EXPECT_TRUE (v.isLightCpuMode());
    const std::array<double, 3> offsets { -50.0, 0.0, 50.0 };
    // r (m) comes to 1 / sqrt (m). For three units in place of eight the gain is 1/3 * sqrt (3/8),
    // about 0.204. The summed squares stay the same: 3 * 0.204^2 = 8 * 0.125^2 = 0.125.
    const auto r = [] (int m) { return std::sqrt ((m - 1) + 1.0) / ((m - 1) + 1.0); };
    for (int j = 0; j < 3; ++j)
    {
        EXPECT_NEAR (v.getUnisonOffset (0, j), offsets[static_cast<std::size_t> (j)], 1e-12);
        EXPECT_NEAR (v.getUnisonGain (0, j), (1.0 / 3.0) * r (8) / r (3), 1e-12);
    }
    for (int j = 3; j < 8; ++j)
        EXPECT_EQ (v.getUnisonGain (0, j), 0.0);
}

TEST (VoiceTest, PanLawValues)
{
    struct Case
    {
        double pan, left, right;
    };
    // Constant-power law with the angle (pan + 1) * pi/4: pan 0.5 gives 67.5 degrees, so about
    // 0.383 left and 0.924 right. The comparisons are exact, which plain cosines would miss at the
    // ends, since cos (pi/2) is not quite 0 in floating point. A pan as small as 0.00004 counts as
    // centre.
    const Case cases[] { { -1.0, 1.0, 0.0 }, { 1.0, 0.0, 1.0 }, { 0.00004, 0.7071067811865476, 0.7071067811865476 },
                         { 0.5, std::cos (1.5 * 0.7853981633974483), std::sin (1.5 * 0.7853981633974483) } };
    VoiceHarness h;
    for (const auto& c : cases)
    {
        VoicePatch p;
        p.oscillators[1].pan = c.pan;
        h.voice (0).setPatch (p);
        // The gains are read without rendering, so setPatch must update them itself.
        const auto gains = h.voice (0).getPan (1);
        EXPECT_EQ (gains[0], c.left) << c.pan;
        EXPECT_EQ (gains[1], c.right) << c.pan;
    }
}

TEST (VoiceTest, SecondSovietFilterFallsBackToLadderUntilTheFirstReturns)
{
    VoiceHarness h;
    VoicePatch p;
    p.filter1Mode = 1;
    p.oscFilterRoute = { 0, 1, 0 };
    h.setPatchAll (p);
    h.start (0, 60);
    auto& v = h.voice (0);
    p.filter2Mode = 2;
    v.setPatch (p);
    // Only one path may run a non-zero mode here. Path A has it already, so path B's request for
    // mode 2 is stored as 0, and getPatch reports the mode in effect, not the one asked for.
    EXPECT_EQ (v.getPatch().filter1Mode, 1);
    EXPECT_EQ (v.getPatch().filter2Mode, 0);
    h.renderLeft (300);
    EXPECT_EQ (v.getModelPosition (0), 1.0);
    EXPECT_EQ (v.getModelPosition (1), 0.0);

    p.filter1Mode = 0;
    v.setPatch (p);
    // The patch accepts mode 2 as soon as path A gives its own up, but path B's model may not fade
    // in until path A's position is back at 0.
    EXPECT_EQ (v.getPatch().filter2Mode, 2);
    h.renderLeft (120);
    EXPECT_GT (v.getModelPosition (0), 0.0);
    EXPECT_EQ (v.getModelPosition (1), 0.0); // waits for path A
    h.renderLeft (600);
    EXPECT_EQ (v.getModelPosition (0), 0.0);
    EXPECT_EQ (v.getModelPosition (1), 1.0);
    // The rule holds for the idle voices as well: never are both positions above 0.
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE (h.voice (i).getModelPosition (0) > 0.0 && h.voice (i).getModelPosition (1) > 0.0);
}

TEST (VoiceTest, StealFadesOverItsLengthThenRestarts)
{
    VoiceHarness h;
    h.start (0, 60);
    h.renderLeft (1000);
    auto& v = h.voice (0);
    // 72 samples are 1.5 ms.
    EXPECT_EQ (v.getStealFadeLength(), 72u);
    v.stealNote (VoiceHarness::seedFor (0), 64, 1.0f, 2);
    EXPECT_TRUE (v.isStealing());
    h.renderLeft (71);
    EXPECT_TRUE (v.isStealing());
    EXPECT_GT (v.getStealFadeGain(), 0.0);
    // At the 72nd sample the gain reaches 0 but the steal is still pending; the new note starts
    // with the following sample. That gap lets the test swap the pending note at zero gain.
    h.renderLeft (1);
    EXPECT_EQ (v.getStealFadeGain(), 0.0);
    // A second steal during the fade replaces the pending note without restarting the fade.
    v.stealNote (VoiceHarness::seedFor (0), 67, 1.0f, 3);
    EXPECT_EQ (v.getStealFadeGain(), 0.0);
    h.renderLeft (1);
    EXPECT_FALSE (v.isStealing());
    // Note 67, two semitones below A4, has replaced the pending 64.
    EXPECT_DOUBLE_EQ (v.getNoteFrequency(), 440.0 * std::pow (2.0, -2.0 / 12.0));
}

TEST (VoiceTest, StealOfSilentVoiceRestartsAtOnceAndReleaseDuringFadeCarriesOver)
{
    VoiceHarness h;
    auto& v = h.voice (0);
    v.stealNote (VoiceHarness::seedFor (0), 62, 1.0f, 1); // idle voice: level 0
    EXPECT_FALSE (v.isStealing());
    EXPECT_TRUE (v.isActive());
    h.renderLeft (500);
    v.stealNote (VoiceHarness::seedFor (0), 64, 1.0f, 2);
    ASSERT_TRUE (v.isStealing());
    // The release arrives while the new note is still waiting. After the 72-sample fade that note
    // must begin already released, or it would hang with no note-off to come.
    v.releaseNote();
    h.renderLeft (200);
    EXPECT_FALSE (v.isStealing());
    EXPECT_EQ (v.getEnvelope (Voice::ampEnvelope).getStage(), EnvelopeStage::Release);
}

// A patch taken right before a reset (a freed voice's pending patch, a restart's patch) leaves the
// voice as the same patch taken plainly does.
TEST (VoiceTest, APatchTakenBeforeAResetRendersAsOneTakenPlainly)
{
    const std::vector<std::function<void (VoicePatch&)>> changes {
        [] (VoicePatch& p) { p.oscillators[0].unisonVoices = 5; p.oscillators[0].spread = 30.0; },
        [] (VoicePatch& p) { p.filter1Mode = 1; p.filter2Mode = 2; },
        [] (VoicePatch& p) { p.filter1EnvAmount = 60.0; p.filter1Cutoff = 400.0; },
        [] (VoicePatch& p) { p.filter2EnvSource = 4; p.oscFilterRoute[1] = 1; },
        [] (VoicePatch& p) { p.oscToFilter3[0] = true; p.filter3Mode = 3; },
        [] (VoicePatch& p) { p.glideSeconds = 0.01; p.oscillators[1].level = 0.0; },
    };
    for (std::size_t n = 0; n < changes.size(); ++n)
    {
        SCOPED_TRACE (n);
        VoiceHarness plain, before;
        VoicePatch next;
        changes[n] (next);
        // Both voices first play and finish the same note, so they carry identical leftovers into
        // the patch change. At most 200 blocks of 256 samples, about 1.07 s, are allowed for the
        // release.
        for (auto* h : { &plain, &before })
        {
            h->start (0, 57, 0.9f);
            h->renderLeft (700);
            h->voice (0).releaseNote();
            for (int block = 0; block < 200 && ! h->voice (0).isFinished(); ++block)
                h->renderLeft (256);
            ASSERT_TRUE (h->voice (0).isFinished()); // freed: the patch skips what the reset redoes
        }
        plain.voice (0).setPatch (next);
        before.voice (0).setPatchBeforeReset (next);
        // start resets the voice, which is what setPatchBeforeReset relies on.
        for (auto* h : { &plain, &before })
            h->start (0, 64, 0.8f, 2);
        // Compared sample by sample with no tolerance; both harnesses use the same seeds.
        EXPECT_EQ (plain.renderLeft (3000), before.renderLeft (3000));
    }
}

TEST (VoiceTest, LightCpuSwitchFadesOutAndBackIn)
{
    VoiceHarness h;
    h.start (0, 60);
    h.renderLeft (2000);
    auto& v = h.voice (0);
    v.setLightCpuMode (true);
    // On a sounding voice the request waits: the voice fades out for 192 samples, switches at zero
    // gain and fades back in for 192 more. isLightCpuMode reports the mode in force, not the one
    // requested.
    EXPECT_FALSE (v.isLightCpuMode());
    h.renderLeft (191);
    EXPECT_FALSE (v.isLightCpuMode());
    EXPECT_GT (v.getLightFade(), 0.0);
    h.renderLeft (1); // 4 ms at 48 kHz: 192 samples
    EXPECT_TRUE (v.isLightCpuMode());
    EXPECT_EQ (v.getLightFade(), 0.0);
    h.renderLeft (191);
    EXPECT_LT (v.getLightFade(), 1.0);
    h.renderLeft (1);
    EXPECT_EQ (v.getLightFade(), 1.0);
    const auto out = h.renderLeft (512);
    double e = 0.0;
    for (auto x : out)
        e += std::abs (x);
    EXPECT_GT (e, 1.0);
}

TEST (VoiceTest, BlockLongerThanPreparedWritesNothing)
{
    VoiceHarness h;
    h.start (0, 60);
    // Two extra floats keep the right channel of a 513-sample render, 512 + 513 = 1025, inside the
    // buffer should it be written after all.
    h.buffers[0].assign (2 * h.blockSize + 2, 0.0f);
    Voice::BusPointers left { h.buffers[0].data(), nullptr, nullptr };
    Voice::BusPointers right { h.buffers[0].data() + h.blockSize, nullptr, nullptr };
    // An oversized block is refused whole, not shortened to fit. The same goes for nine voices
    // below.
    Voice::renderVoices (h.voices->data(), 8, left, right, h.blockSize + 1, *h.scratch);
    for (auto x : h.buffers[0])
        EXPECT_EQ (x, 0.0f);
    Voice::renderVoices (h.voices->data(), 9, left, right, 16, *h.scratch);
    EXPECT_EQ (h.buffers[0][5], 0.0f);
    // The same pointers with valid counts do produce sound, so the silence above came from the
    // refusal.
    Voice::renderVoices (h.voices->data(), 8, left, right, 16, *h.scratch);
    EXPECT_NE (h.buffers[0][15], 0.0f);
}

TEST (VoiceTest, EnvelopeEndingMidBlockWritesItsLastSampleThenSilence)
{
    VoiceHarness h;
    VoicePatch p;
    p.ampEnv = { 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    h.setPatchAll (p);
    h.start (0, 60);
    h.renderLeft (100);
    // A release of 0 s from level 1 lasts its floor of 1 ms per unit of level: 48 samples.
    const auto floor = static_cast<std::size_t> (std::ceil (1.0 * VoiceHarness::kRate * 0.001));
    h.voice (0).releaseNote();
    // 47 samples leave one sample of the release. Each render clears the buses, so that sample is
    // at index 0 of the next block.
    h.render (floor - 1);
    EXPECT_TRUE (h.voice (0).isActive());
    h.render (512);
    EXPECT_FALSE (h.voice (0).isActive());
    EXPECT_TRUE (h.voice (0).isFinished());
    EXPECT_NE (h.left (0, 0), 0.0f); // the release's last sample, then silence
    for (std::size_t i = 1; i < 512; ++i)
        ASSERT_EQ (h.left (0, i), 0.0f) << i;
}

TEST (VoiceTest, BusRoutingWritesEachOscillatorToItsBus)
{
    VoiceHarness h (3);
    VoicePatch p;
    p.oscillators[1].level = 0.0;
    p.oscillators[2].level = 0.0;
    h.setPatchAll (p);
    for (int v = 0; v < 8; ++v)
        h.voice (v).setFxBusRouting ({ 2, 0, 1 }, 3);
    h.start (0, 60);
    h.start (1, 67);
    h.render (512);
    EXPECT_EQ (h.energy (0, 512), 0.0);
    EXPECT_EQ (h.energy (1, 512), 0.0);
    EXPECT_GT (h.energy (2, 512), 1.0);
}

TEST (VoiceTest, EightHeavyVoicesRenderWithoutAllocating)
{
    VoiceHarness h (2);
    h.setPatchAll (testing::heavyVoicePatch (true));
    for (int v = 0; v < 8; ++v)
    {
        h.voice (v).setFxBusRouting ({ 0, 1, 0 }, 2);
        h.start (v, 48 + 3 * v, 0.8f, static_cast<std::uint32_t> (v + 1));
    }
    // Building the harness allocates, so the guard is created only after set-up and a first block.
    h.render (64);
    test::RealtimeGuard guard;
    for (int i = 0; i < 4; ++i)
    {
        h.render (512);
        for (int v = 0; v < 8; ++v)
            h.voice (v).setPatch (testing::heavyVoicePatch (true));
    }
    // A steal, a release and a mode switch all begin in the same guarded block, so their start-up
    // paths are covered too.
    h.voice (3).stealNote (VoiceHarness::seedFor (3), 70, 1.0f, 20);
    h.voice (4).releaseNote();
    h.voice (5).setLightCpuMode (true);
    h.render (512);
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
    for (int v = 0; v < 8; ++v)
        EXPECT_TRUE (h.voice (v).isActive()) << v;
    EXPECT_GT (h.energy (0, 512), 1.0);
    EXPECT_GT (h.energy (1, 512), 1.0);
    for (std::size_t i = 0; i < 512; ++i)
        ASSERT_TRUE (std::isfinite (h.left (0, i)) && std::isfinite (h.right (1, i)));
}
} // namespace
} // namespace tarvelo::dsp

namespace tarvelo::dsp
{
namespace
{
TEST (VoiceRoutingTest, HalfwayRoutingFeedsBothPathsAndPathCTakesPrecedence)
{
    VoiceHarness h;
    h.start (0, 60);
    h.renderLeft (64);
    auto& v = h.voice (0);
    auto& section = v.getFilterSection();
    // The second index is the path: 0 for A, 1 for B, 2 for C.
    EXPECT_TRUE (section.isFed (0, 0));
    EXPECT_FALSE (section.isFed (0, 1));
    VoicePatch p;
    p.oscFilterRoute = { 1, 1, 1 };
    v.setPatch (p);
    h.renderLeft (120); // halfway through the 5 ms routing fade
    EXPECT_TRUE (section.isFed (0, 0));
    EXPECT_TRUE (section.isFed (0, 1));
    // 320 samples in total, past the 240 of the fade, so path A is no longer fed.
    h.renderLeft (200);
    EXPECT_FALSE (section.isFed (0, 0));
    EXPECT_TRUE (section.isFed (0, 1));
    // The routes still ask for path B; sending an oscillator to path C overrides them.
    p.oscToFilter3 = { true, true, true };
    v.setPatch (p);
    h.renderLeft (400);
    EXPECT_FALSE (section.isFed (0, 0));
    EXPECT_FALSE (section.isFed (0, 1));
    EXPECT_TRUE (section.isFed (0, 2));
    EXPECT_GT (h.energy (0, 400), 0.1);
}
} // namespace
} // namespace tarvelo::dsp

namespace tarvelo::dsp
{
namespace
{
TEST (VoiceMonoTest, LegatoKeepsTheEnvelopesAndRampsVelocityRetriggerRestartsThem)
{
    VoiceHarness h;
    auto& v = h.voice (0);
    h.start (0, 60, 1.0f);
    h.renderLeft (4800);
    ASSERT_EQ (v.getEnvelope (Voice::ampEnvelope).getStage(), EnvelopeStage::Sustain);
    // Legato moves the pitch at once and leaves the envelopes in sustain, while the velocity ramps
    // over 240 samples so that the level does not jump.
    v.legatoNote (67, 0.5f, 2);
    EXPECT_EQ (v.getEnvelope (Voice::ampEnvelope).getStage(), EnvelopeStage::Sustain);
    EXPECT_DOUBLE_EQ (v.getNoteFrequency(), 440.0 * std::pow (2.0, -2.0 / 12.0));
    h.renderLeft (120);
    EXPECT_GT (v.getVelocityLevel(), 0.5f);
    EXPECT_LT (v.getVelocityLevel(), 1.0f);
    h.renderLeft (120); // 5 ms
    EXPECT_EQ (v.getVelocityLevel(), 0.5f);
    // In contrast to legato, a retrigger sends the envelopes back to their attack.
    v.retriggerNote (72, 1.0f, 3);
    EXPECT_EQ (v.getEnvelope (Voice::ampEnvelope).getStage(), EnvelopeStage::Attack);
    v.releaseNote();
    h.renderLeft (4800);
    v.legatoNote (60, 1.0f, 4); // the voice has ended: a fresh start
    EXPECT_TRUE (v.isActive());
    EXPECT_EQ (v.getEnvelope (Voice::ampEnvelope).getStage(), EnvelopeStage::Attack);
}

TEST (VoiceMonoTest, PitchBendClampsAndMovesTheUnits)
{
    VoiceHarness h;
    auto& v = h.voice (0);
    h.start (0, 69);
    v.setPitchBend (12.0f);
    EXPECT_DOUBLE_EQ (v.getUnit (0).getBaseFrequency(), 880.0);
    v.setPitchBend (40.0f);
    // A bend of 40 leaves the unit 26 semitones above A4. A NaN bend counts as none.
    EXPECT_NEAR (v.getUnit (3).getBaseFrequency(), 440.0 * std::pow (2.0, 26.0 / 12.0), 1e-9);
    v.setPitchBend (std::nanf (""));
    EXPECT_DOUBLE_EQ (v.getUnit (0).getBaseFrequency(), 440.0);
    EXPECT_DOUBLE_EQ (v.getOscillatorFrequencies()[1], 440.0); // bend is not part of the glide start
}

TEST (VoiceMonoTest, SameSeedsRenderTheSameSound)
{
    std::vector<float> runs[2];
    for (auto& run : runs)
    {
        VoiceHarness h;
        h.setPatchAll (testing::heavyVoicePatch (true));
        // Notes on voices 0 and 5 are compared over 2048 samples, or four blocks, so state carried
        // between blocks must repeat as well.
        h.start (0, 60, 1.0f, 7);
        h.start (5, 64, 0.7f, 8);
        run = h.renderLeft (2048);
    }
    EXPECT_EQ (runs[0], runs[1]);
}
} // namespace
} // namespace tarvelo::dsp

namespace tarvelo::dsp
{
namespace
{
TEST (VoiceGlideTest, StoredStartGlidesLinkedOrPerOscillator)
{
    VoiceHarness h;
    VoicePatch p;
    p.glideSeconds = 0.01;              // 480 samples, linked
    p.oscGlideSeconds = { 0.0, 0.005, 0.02 }; // individual: none, 240, 960
    for (const bool individual : { false, true })
    {
        p.glideIndividual = individual;
        auto& v = h.voice (0);
        v.setPatch (p);
        v.reset (VoiceHarness::seedFor (0));
        // The stored start has to be set after the reset and before startNote, which begins the
        // glide from it.
        v.setGlideStart (220.0, 220.0, 220.0);
        v.startNote (69, 1.0f, 1);
        const auto f0 = v.getOscillatorFrequencies();
        // With individual times, oscillator 1 has a glide of 0 and is at the target immediately;
        // linked, it starts at 220 like the others.
        EXPECT_DOUBLE_EQ (f0[0], individual ? 440.0 : 220.0);
        EXPECT_DOUBLE_EQ (f0[2], 220.0);
        h.renderLeft (480);
        const auto f1 = v.getOscillatorFrequencies();
        EXPECT_EQ (f1[0], 440.0);
        EXPECT_EQ (f1[1], 440.0);
        // After 480 samples the individual glide of oscillator 3 is halfway through its 960.
        if (individual)
            EXPECT_LT (f1[2], 440.0);
        h.renderLeft (480);
        EXPECT_EQ (v.getOscillatorFrequencies()[2], 440.0);
    }
}
} // namespace
} // namespace tarvelo::dsp

namespace tarvelo::dsp
{
namespace
{
// Path A's envelope at 50 % from 500 Hz; every envelope rises at its own pace, so the cutoff
// shows which one drives it.
VoicePatch envelopeCutoffPatch (int source)
{
    VoicePatch p;
    p.filter1Cutoff = 500.0;
    p.filter1EnvAmount = 50.0;
    p.filter1EnvSource = source;
    p.filter2EnvSource = 0; // filter envelope 2 runs only when a path uses it
    for (auto* e : { &p.filter1Env, &p.filter2Env, &p.filter3Env, &p.env1, &p.env2 })
        *e = { 0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.0f, 0.0f };
    // Source n gets an attack of 0.1 * n seconds, which the tests below use to work out the
    // expected level.
    p.filter1Env.attack = 0.1f;
    p.filter2Env.attack = 0.2f;
    p.filter3Env.attack = 0.3f;
    p.env1.attack = 0.4f;
    p.env2.attack = 0.5f;
    return p;
}

// The 500 Hz and 50 % must match the patch above. Half depth is three octaves, so level 1 gives
// 4000 Hz and level 0.5 about 1414 Hz.
double cutoffFrom (float level) { return voicemath::EnvelopeCutoff (500.0, 50.0, VoiceHarness::kRate).at (level); }
} // namespace

TEST (VoiceCutoffTest, EachEnvelopeSourceDrivesThePathCutoff)
{
    for (int source = 2; source <= 5; ++source)
    {
        VoiceHarness h;
        h.voice (0).setPatch (envelopeCutoffPatch (source));
        h.start (0, 60);
        h.renderLeft (2400);
        // Envelope indices match the source numbers. After 2400 samples (0.05 s) source 2 stands
        // at 0.05 / 0.2 = 0.25 and source 5 at 0.1. The level is narrowed to float before the
        // exact cutoff comparison.
        const auto level = static_cast<float> (h.voice (0).getEnvelope (source).getLevel());
        EXPECT_NEAR (level, 2400.0 / (48000.0 * 0.1 * source), 1e-3) << source; // its own attack
        EXPECT_DOUBLE_EQ (h.voice (0).getPathCutoff (0), cutoffFrom (level)) << source;
    }
}

TEST (VoiceCutoffTest, ANewFilterEnvelopeSourceTakesOverTheRunningEnvelope)
{
    VoiceHarness h;
    h.voice (0).setPatch (envelopeCutoffPatch (1));
    h.start (0, 60);
    h.renderLeft (2400); // filter envelope 1 halfway up its attack
    const double before = h.voice (0).getPathCutoff (0);
    EXPECT_NEAR (before, cutoffFrom (0.5f), 1.0);
    EXPECT_EQ (h.voice (0).getEnvelope (2).getLevel(), 0.0); // idle: nothing uses it

    h.voice (0).setPatch (envelopeCutoffPatch (2));
    // The newly used envelope takes the level of the one it replaces, 0.5 here; starting from 0
    // would drop the cutoff to 500 Hz.
    EXPECT_EQ (h.voice (0).getEnvelope (2).getLevel(), h.voice (0).getEnvelope (1).getLevel());
    h.renderLeft (1);
    // It continues from there with its own, slower attack: no jump back to the resting cutoff.
    const double after = h.voice (0).getPathCutoff (0);
    EXPECT_GT (after, before);
    // One sample of a 0.2 s attack raises the level by 1/9600, and the cutoff by three octaves
    // times that, a factor of about 1.00022. Envelope 1's faster attack would give about 1.00043,
    // which is over this bound even with its slack of 1.0001.
    EXPECT_LT (after, before * std::pow (2.0, 3.0 / (48000.0 * 0.2)) * 1.0001);
}
} // namespace tarvelo::dsp

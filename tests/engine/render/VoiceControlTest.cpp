/*
 * Runs the engine one block at a time and checks what its voice control hands to the voices:
 * patches, chunk lengths, modulation sources and release lengths. Each test sets parameters on a
 * fresh rig, calls start() to prepare the engine, then feeds MIDI through run() or play(). The
 * rig's voices record every patch and render they receive, and tests may write envelope and
 * velocity levels back into them for the engine to read in the next block. A parameter or level
 * changed between blocks is therefore checked after one more run().
 */
#include "support/SoundEngineFixture.h"
#include "support/MidiTestSupport.h"
#include "support/RealtimeGuard.h"

#include "engine/voice/Envelope.h"

#include <gtest/gtest.h>

namespace tarvelo::dsp
{
namespace
{
using testing::EngineRig;

// Puts every message at the same sample position, so a chord built this way starts together;
// position 0 is the start of the block.
juce::MidiBuffer midiOf (std::initializer_list<juce::MidiMessage> messages, int position = 0)
{
    juce::MidiBuffer midi;
    for (const auto& m : messages)
        midi.addEvent (m, position);
    return midi;
}

struct ControlRig : EngineRig
{
    // The reserve happens here, before a test can begin counting allocations.
    explicit ControlRig (int block = 512) : blockSize (block) { voices.reserve (4096); }
    void start() { prepare (48000.0, blockSize); }
    // Takes the buffer by value and renders exactly one block. The copy may allocate, so the
    // allocation test calls process() directly with a buffer of its own.
    void run (juce::MidiBuffer midi = {}) { process (midi, blockSize); }
    void play (int channel, int note) { run (midiOf ({ juce::MidiMessage::noteOn (channel, note, 0.8f) })); }
    [[nodiscard]] const ModulationSources& sourcesOf (int v) const { return engine->globalModulation().sources().voice (v); }
    int blockSize;
};

using S = ModulationSources;
} // namespace

// Each call builds a separate engine, so equal seeds show that the value comes from the note and
// voice and not from anything left by earlier playing. The first note of a fresh engine lands on
// voice 0.
TEST (VoiceControl, TheSameNoteOnTheSameVoiceGetsTheSameRandomValue)
{
    const auto seedOf = [] (int note)
    {
        ControlRig rig;
        rig.start();
        rig.run (midiOf ({ juce::MidiMessage::noteOn (1, note, 0.8f) }));
        return rig.engine->voiceControl().noteSeed (0);
    };
    EXPECT_EQ (seedOf (60), seedOf (60));
    EXPECT_NE (seedOf (60), seedOf (61));
    EXPECT_NE (seedOf (60), 0u);
}

TEST (VoiceControl, AKeyRangeSilencesOnlyItsOscillatorOutsideTheRange)
{
    // The low limit is inclusive: with the range starting at 60, note 59 silences oscillator 2 and
    // note 60 does not.
    struct Case { int note; bool osc2Silent; };
    for (const auto& c : { Case { 59, true }, Case { 60, false }, Case { 100, false } })
    {
        ControlRig rig;
        rig.set ("osc2.key.low", 60.0f);
        rig.start();
        rig.run (midiOf ({ juce::MidiMessage::noteOn (1, c.note, 0.8f) }));
        const auto& patch = rig.voices.lastPatch;
        // Silence is a level of exactly 0 in the patch. Oscillator 1 has no range set, so it must
        // keep sounding for all three notes.
        EXPECT_EQ (patch.oscillators[1].level == 0.0, c.osc2Silent) << c.note;
        EXPECT_GT (patch.oscillators[0].level, 0.0) << c.note;
    }
}

TEST (VoiceControl, ForcedOneShotModeReachesTheVoice)
{
    ControlRig rig;
    rig.set ("osc3.oneshot.enabled", 1.0f);
    rig.set ("osc3.mode", 1.0f);
    rig.start();
    rig.run (midiOf ({ juce::MidiMessage::noteOn (1, 64, 0.8f) }));
    // The mode parameter asks for 1, but the enabled one-shot switch takes precedence and the
    // voice receives source mode 2.
    EXPECT_EQ (rig.voices.lastPatch.oscillators[2].sourceMode, 2);
}

TEST (VoiceControl, BendReachesTheVoicesInStepsOfAtMostFourSemitonesPer20Ms)
{
    ControlRig rig (256);
    rig.set ("pitchbend.range.up", 24.0f);
    rig.start();
    rig.run (midiOf ({ juce::MidiMessage::pitchWheel (1, 16383) }));
    float previous = 0.0f;
    // 20 ms is 960 samples at 48 kHz, so a block of 256 may move the bend by 4 * 256 / 960, about
    // 1.07 semitones.
    const float perBlock = 4.0f * 256.0f / (48000.0f * 0.02f);
    // Reading b sees b + 1 rendered blocks. The full 24 semitones take about 22.5 blocks, so 40
    // leave enough room to arrive, and the bend may never step back on the way.
    for (int b = 0; b < 40; ++b)
    {
        const float bend = rig.engine->voiceControl().smoothedBend();
        EXPECT_LE (bend - previous, perBlock + 1e-4f) << b;
        EXPECT_GE (bend, previous) << b;
        previous = bend;
        rig.run();
    }
    EXPECT_NEAR (previous, 24.0f, 1e-3f);
}

TEST (VoiceControl, ChunkLengthsFollowTheModulation)
{
    // A wheel of -1 means no pitch wheel message. 12000 lies above the centre of 8192, so it
    // starts a bend that is still ramping during the measured block.
    struct Case { const char* what; float depth; int wheel; bool whole; };
    const Case cases[] { { "nothing moves", 0.0f, -1, true }, { "voice LFO", 50.0f, -1, false }, { "bend", 0.0f, 12000, false } };
    for (const auto& c : cases)
    {
        ControlRig rig;
        rig.set ("lfo1.depth", c.depth);
        rig.set ("lfo1.dest", 0.0f); // CUTOFF, voice level
        rig.start();
        rig.run (midiOf ({ juce::MidiMessage::noteOn (1, 60, 0.8f) }));
        // Drops the renders of the note's first block, so that the counts below cover a single
        // block of 512.
        rig.voices.renders.clear();
        rig.run (c.wheel >= 0 ? midiOf ({ juce::MidiMessage::pitchWheel (1, c.wheel) }) : juce::MidiBuffer {});
        if (c.whole)
        {
            ASSERT_EQ (rig.voices.renders.size(), 1u) << c.what;
            EXPECT_EQ (rig.voices.renders[0].samples, 512) << c.what;
        }
        else
        {
            // Chunks of at most 16 samples need at least 512 / 16 = 32 renders to fill the block.
            EXPECT_GE (rig.voices.renders.size(), 32u) << c.what;
            for (const auto& r : rig.voices.renders)
                EXPECT_LE (r.samples, 16) << c.what;
        }
    }
}

TEST (VoiceControl, SoundingVoicesTakeThisBlocksParametersUnderPerVoiceModulation)
{
    ControlRig rig;
    rig.set ("matrix01.source", 8.0f); // MOD WHEEL, at 0: the row moves nothing
    rig.set ("matrix01.dest", 0.0f);   // CUTOFF
    rig.set ("matrix01.depth", 50.0f);
    rig.set ("filter.frequency", 2000.0f);
    rig.start();
    rig.run (midiOf ({ juce::MidiMessage::noteOn (1, 60, 0.8f) }));
    // The row counts as per-voice modulation even while its source sits at 0, which puts the
    // voices on the path this test is about.
    ASSERT_TRUE (rig.engine->voiceModulationFlags().perVoiceModulationActive);
    EXPECT_NEAR (rig.voices.lastPatch.filter1Cutoff, 2000.0, 0.01);
    rig.set ("filter.frequency", 5000.0f);
    // No new note is played: the voice already sounding must pick up the new cutoff in this block.
    rig.run();
    EXPECT_NEAR (rig.voices.lastPatch.filter1Cutoff, 5000.0, 0.01);
}

TEST (VoiceControl, EnvelopeLevelsAndTheVoicesVelocityAreItsSources)
{
    // The note's velocity is taken at a start that evaluates the patch (a key range needs one);
    // later the voice's own velocity, which ramps during a legato change, whenever it is above 0.
    struct Case { float keyHigh; float velocityLevel; float velocitySource; };
    // A high key of 126 does not silence note 60 but makes the start evaluate the patch, so the
    // source holds the note's 0.8 while the voice reports 0. With the full range the voice's own
    // 0.3 is used.
    for (const auto& c : { Case { 126.0f, 0.0f, 0.8f }, Case { 127.0f, 0.3f, 0.3f } })
    {
        ControlRig rig;
        rig.set ("osc1.key.high", c.keyHigh);
        rig.set ("matrix01.source", 3.0f); // AMP
        rig.set ("matrix01.dest", 0.0f);   // CUTOFF
        rig.set ("matrix01.depth", 100.0f);
        rig.set ("filter.frequency", 1000.0f);
        rig.start();
        rig.play (1, 60);
        // Written after the note has started and read by the engine in the next block. The order
        // is amp, three filter envelopes, then envelopes 1 and 2.
        rig.voices.levels[0] = { { 1.0f, 0.5f, 0.25f, 0.125f, 0.75f, 1.5f }, c.velocityLevel };
        rig.run();
        const auto& s = rig.sourcesOf (0);
        const std::array<float, 6> envelopes { s[S::kAmp], s[S::kFilterEnv1], s[S::kFilterEnv2], s[S::kFilterEnv3], s[S::kEnv1], s[S::kEnv2] };
        // The last level was set to 1.5 and arrives as 1.0: sources are limited to 1.
        EXPECT_EQ (envelopes, (std::array<float, 6> { 1.0f, 0.5f, 0.25f, 0.125f, 0.75f, 1.0f }));
        EXPECT_NEAR (s[S::kVelocity], c.velocitySource, 0.005f); // MIDI velocity 102 of 127
        EXPECT_GT (rig.voices.voicePatches[0].filter1Cutoff, 4000.0); // the open envelope raises the cutoff

        // With the amp envelope at 0 the matrix row adds nothing, so the cutoff must return to its
        // parameter value without any remainder.
        rig.voices.levels[0].envelopes[0] = 0.0f;
        rig.run();
        EXPECT_NEAR (rig.voices.voicePatches[0].filter1Cutoff, 1000.0, 1e-6);
    }
}

TEST (VoiceControl, MacrosShowTheirLiveValueAndSnapAfterALearnReset)
{
    ControlRig rig;
    rig.set ("macro2.value", 40.0f);
    rig.set ("matrix01.source", 12.0f); // MACRO 2: per-voice modulation, so the voices smooth it
    rig.set ("matrix01.dest", 0.0f);
    rig.set ("matrix01.depth", 10.0f);
    rig.start();
    EXPECT_TRUE (rig.macroDisplay.primed.load());
    rig.play (1, 60);
    // Index 1 is macro 2, and its parameter value of 40 is shown on a scale of 0 to 1. The live
    // value is what currently applies, while the synced one follows the parameter, so the two part
    // when the controller value comes in below.
    EXPECT_FLOAT_EQ (rig.macroDisplay.live[1].load(), 0.4f);
    EXPECT_FLOAT_EQ (rig.macroDisplay.synced[1].load(), 0.4f);

    rig.requests.pendingMacroValues[1].store (127); // a learned controller, not yet in the parameter
    rig.run();
    EXPECT_FLOAT_EQ (rig.macroDisplay.live[1].load(), 1.0f);
    EXPECT_FLOAT_EQ (rig.macroDisplay.synced[1].load(), 0.4f);
    EXPECT_LT (rig.sourcesOf (0)[S::kMacro1 + 1], 1.0f); // smoothed towards it

    // Clearing the flag makes the next block jump straight to the target instead of smoothing, and
    // that block sets the flag again.
    rig.macroDisplay.primed.store (false);
    rig.run();
    EXPECT_FLOAT_EQ (rig.sourcesOf (0)[S::kMacro1 + 1], 1.0f);
    EXPECT_TRUE (rig.macroDisplay.primed.load());
}

TEST (VoiceControl, OneNoteLayerSoundsReplaceThePatchOfLayerChannelsOnly)
{
    struct Case { bool active; bool loadedSound; int channel; double cutoff; };
    // The layer cutoffs, 100 for channel 1 and 300 for channel 3, come from the rig. Channel 4 has
    // no layer, and a loaded sound or an inactive mode leaves the parameter's 1300 in place.
    const Case cases[] { { true, false, 1, 100.0 }, { true, false, 3, 300.0 }, { true, false, 4, 1300.0 },
                         { true, true, 2, 1300.0 }, { false, false, 2, 1300.0 } };
    for (const auto& c : cases)
    {
        ControlRig rig;
        rig.set ("filter.frequency", 1300.0f);
        rig.set ("osc2.oneshot.enabled", 1.0f);
        rig.oneNote.active = c.active;
        rig.oneNote.loadedSound = c.loadedSound;
        rig.start();
        rig.play (c.channel, 60);
        const auto& patch = rig.voices.voicePatches[0];
        EXPECT_NEAR (patch.filter1Cutoff, c.cutoff, 1e-9) << c.channel << c.active << c.loadedSound;
        EXPECT_EQ (patch.oscillators[1].sourceMode, 2) << c.channel; // a layer keeps the forced one-shot
        // A block without a new note evaluates the held voice again, and it must keep the patch of
        // its channel.
        rig.run();
        EXPECT_NEAR (rig.voices.voicePatches[0].filter1Cutoff, c.cutoff, 1e-9) << "the next block, " << c.channel;
    }
}

TEST (VoiceControl, OneNoteRoleRoutingKeepsOneOscillatorPerLayerChannel)
{
    struct Case { int channel; bool routing; float keyHigh; std::array<bool, 3> sounding; };
    // With routing in effect, channel 1 keeps oscillator 2, channel 2 oscillator 1 and channel 3
    // oscillator 3. Channel 5 is no layer channel, so all three sound. The last case leaves note
    // 60 inside the range: the mere presence of a range disables the routing.
    const Case cases[] { { 1, true, 127.0f, { false, true, false } }, { 2, true, 127.0f, { true, false, false } },
                         { 3, true, 127.0f, { false, false, true } }, { 5, true, 127.0f, { true, true, true } },
                         { 1, false, 127.0f, { true, true, true } }, { 1, true, 120.0f, { true, true, true } } };
    for (const auto& c : cases)
    {
        ControlRig rig;
        for (const char* id : { "osc1.level", "osc2.level", "osc3.level" })
            rig.set (id, 0.8f);
        rig.set ("osc3.key.high", c.keyHigh); // a key range turns role routing off
        rig.oneNote.active = true;
        rig.roleRouting.store (c.routing);
        rig.start();
        rig.play (c.channel, 60);
        for (std::size_t n = 0; n < 3; ++n)
            EXPECT_EQ (rig.voices.voicePatches[0].oscillators[n].level > 0.0, c.sounding[n]) << c.channel << " osc " << n;
    }
}

TEST (VoiceControl, OneNoteLayersSetTheirChannelsReleaseUntilThePhraseStops)
{
    ControlRig rig;
    rig.oneNote.active = true;
    rig.oneNote.loadedSound = false;
    rig.start();
    // Converts seconds to samples with the engine's own envelope function, so the comparisons
    // below can be exact.
    const auto samplesOf = [] (float seconds, float curve)
    {
        EnvelopeSettings s;
        s.release = seconds;
        s.releaseCurve = curve;
        return envelopeReleaseSamples (s, 48000.0);
    };
    const auto global = samplesOf (0.03f, 0.0f);
    // The layer lengths are in place right after prepare, before any block has run. Channel 4
    // keeps the global release.
    EXPECT_EQ (rig.engine->releaseLength (1), samplesOf (1.0f, 0.0f));
    EXPECT_EQ (rig.engine->releaseLength (3), samplesOf (4.0f, 0.0f));
    EXPECT_EQ (rig.engine->releaseLength (4), global);

    rig.oneNote.active = false;
    rig.run();
    EXPECT_EQ (rig.engine->releaseLength (1), global);

    // Reactivating and running a block takes the layer lengths again, so the change to channel 2
    // (index 1) comes after they are fixed. Only a new phrase word makes the engine read them
    // anew: 2 s stays until then and becomes 0.5 s afterwards.
    rig.oneNote.active = true;
    rig.run();
    rig.oneNote.layerRelease[1] = 0.5f; // a new phrase with other layer sounds
    rig.run();
    EXPECT_EQ (rig.engine->releaseLength (2), samplesOf (2.0f, 0.0f)) << "the same phrase keeps its lengths";
    ++rig.oneNote.phraseWord;
    rig.run();
    EXPECT_EQ (rig.engine->releaseLength (2), samplesOf (0.5f, 0.0f));
}

TEST (VoiceControl, ModulatedNotesAllocateAndLockNothing)
{
    for (const bool layers : { false, true })
    {
        ControlRig rig (256);
        rig.set ("lfo1.depth", 60.0f);
        rig.set ("lfo1.dest", 0.0f);
        // The notes below climb from 40 to 89, so they cross this limit and exercise both the
        // sounding and the silenced oscillator.
        rig.set ("osc1.key.high", 80.0f);
        rig.set ("lfo2.depth", 40.0f);
        rig.set ("lfo2.dest", 53.0f); // GLIDE: patches fixed at the note start
        rig.oneNote.active = layers;
        rig.oneNote.loadedSound = ! layers;
        rig.start();
        juce::MidiBuffer midi;
        // Room for the events is made before the guard exists. Clearing the buffer keeps its
        // storage, so the test's own MIDI adds no allocations to the count.
        midi.ensureSize (1024);
        tarvelo::test::RealtimeGuard guard;
        for (int b = 0; b < 64; ++b)
        {
            midi.clear();
            // Cycles through channels 1 to 4, which covers the three layer channels and one
            // without a layer. No note is ever released, so new starts keep meeting held voices.
            midi.addEvent (juce::MidiMessage::noteOn (1 + b % 4, 40 + b % 50, 0.7f), b % 256);
            midi.addEvent (juce::MidiMessage::pitchWheel (1, 200 * b), 10);
            rig.process (midi, 256);
        }
        EXPECT_EQ (guard.counts().allocations, 0u) << layers;
        EXPECT_EQ (guard.counts().locks, 0u) << layers;
    }
}
} // namespace tarvelo::dsp

namespace tarvelo::dsp
{
TEST (VoiceControl, LightCpuModeServesSimpleLfoVoicesFromTheirCacheCloseToTheDirectEvaluation)
{
    // LFO 1 (free sine, 2 Hz) moves the cutoff of two voices playing the same note.
    const auto rigFor = [] (bool light)
    {
        auto rig = std::make_unique<ControlRig> (64);
        rig->lightCpu.store (light);
        rig->set ("lfo1.depth", 50.0f);
        rig->set ("lfo1.dest", 0.0f); // CUTOFF
        rig->set ("filter.frequency", 1000.0f);
        rig->start();
        rig->run (midiOf ({ juce::MidiMessage::noteOn (1, 60, 0.8f), juce::MidiMessage::noteOn (2, 60, 0.8f) }));
        return rig;
    };
    auto direct = rigFor (false), cached = rigFor (true);
    ASSERT_TRUE (cached->engine->voiceModulationFlags().lightCpuMode);
    ASSERT_FALSE (direct->engine->voiceModulationFlags().lightCpuMode);
    // Both counters are read after the block that starts the notes, so that block's evaluations do
    // not enter the comparisons.
    const auto directBefore = direct->engine->voiceControl().directEvaluations();
    const auto evaluationsBefore = cached->engine->globalModulation().modulationMatrix().cache (0).evaluations();

    // 375 blocks of 64 are 24000 samples, which at 2 Hz cover the sine's peaks as well as its
    // steepest parts.
    constexpr int kBlocks = 375; // half a second: a full LFO cycle
    double excursion = 0.0, worst = 0.0;
    for (int b = 0; b < kBlocks; ++b)
    {
        direct->run();
        cached->run();
        // Measured in octaves from the unmodulated 1000 Hz.
        const double d = std::log2 (direct->voices.voicePatches[0].filter1Cutoff / 1000.0);
        const double c = std::log2 (cached->voices.voicePatches[0].filter1Cutoff / 1000.0);
        // Both voices read the same cache, so their cutoffs must be identical and not merely
        // close.
        EXPECT_EQ (cached->voices.voicePatches[1].filter1Cutoff, cached->voices.voicePatches[0].filter1Cutoff) << b;
        excursion = std::max (excursion, std::fabs (d));
        worst = std::max (worst, std::fabs (c - d));
    }
    EXPECT_GT (direct->engine->voiceControl().directEvaluations(), directBefore);
    EXPECT_EQ (cached->engine->voiceControl().directEvaluations(), 0u);
    // one evaluation per 64 samples
    EXPECT_NEAR (static_cast<double> (cached->engine->globalModulation().modulationMatrix().cache (0).evaluations() - evaluationsBefore),
                 kBlocks, 2.0);
    // The cache interpolates between evaluations at most 2 x 64 samples (plus one control period)
    // old, so it trails the direct value by at most the sine's steepest movement over that time.
    EXPECT_GT (excursion, 0.5);
    // A sine of peak A and frequency f moves by at most A * 2 * pi * f per second. Here f is 2 Hz
    // and the delay 144 samples, or 3 ms, which allows about 3.8 % of the excursion.
    const double bound = excursion * 2.0 * 3.14159265358979 * 2.0 * (2.0 * 64.0 + 16.0) / 48000.0;
    EXPECT_LE (worst, bound);
    // Some difference has to exist: exact agreement would mean that the cached rig was not
    // interpolating.
    EXPECT_GT (worst, 0.0);
}
} // namespace tarvelo::dsp

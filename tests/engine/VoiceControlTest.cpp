/*
 * Runs the sound engine on short MIDI buffers and checks what its voice control passes to the
 * voices. Each test sets parameters on a rig, calls start() and then processes blocks, reading
 * back the last patch, the recorded render lengths or the controller's own values. Covered are
 * note seeds, key ranges, one-shot mode, bend smoothing, chunk lengths, live parameter changes and
 * freedom from allocations and locks.
 */
#include "SoundEngineFixture.h"
#include "MidiTestSupport.h"
#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

namespace tarvelo::dsp
{
namespace
{
using testing::EngineRig;

juce::MidiBuffer midiOf (std::initializer_list<juce::MidiMessage> messages, int position = 0)
{
    juce::MidiBuffer midi;
    for (const auto& m : messages)
        midi.addEvent (m, position);
    return midi;
}

struct ControlRig : EngineRig
{
    // Room for the recorded renders is reserved up front, so that recording them need not allocate
    // while a test counts allocations.
    explicit ControlRig (int block = 512) : blockSize (block) { voices.reserve (4096); }
    // Kept apart from the constructor so that a test can set its parameters before the engine is
    // prepared.
    void start() { engine->prepare (48000.0, blockSize); }
    void run (juce::MidiBuffer midi = {}) { process (midi, blockSize); }
    int blockSize;
};
} // namespace

TEST (VoiceControl, TheSameNoteOnTheSameVoiceGetsTheSameRandomValue)
{
    const auto seedOf = [] (int note)
    {
        // Every call builds a new rig, so equal seeds come from the note and voice alone and not
        // from leftover engine state.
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
    struct Case { int note; bool osc2Silent; };
    // The lower limit is inclusive: with it at 60, note 59 silences the second oscillator and 60
    // itself sounds. The first oscillator has to keep its level in each case.
    for (const auto& c : { Case { 59, true }, Case { 60, false }, Case { 100, false } })
    {
        ControlRig rig;
        rig.set ("osc2.key.low", 60.0f);
        rig.start();
        rig.run (midiOf ({ juce::MidiMessage::noteOn (1, c.note, 0.8f) }));
        const auto& patch = rig.voices.lastPatch;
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
    // With one-shot enabled, a mode parameter of 1 reaches the third oscillator as source mode 2.
    EXPECT_EQ (rig.voices.lastPatch.oscillators[2].sourceMode, 2);
}

TEST (VoiceControl, BendReachesTheVoicesInStepsOfAtMostFourSemitonesPer20Ms)
{
    ControlRig rig (256);
    rig.set ("pitchbend.range.up", 24.0f);
    rig.start();
    rig.run (midiOf ({ juce::MidiMessage::pitchWheel (1, 16383) }));
    float previous = 0.0f;
    // One block may move the bend by 4 * 256 / 960, about 1.07 semitones. The full 24 therefore
    // take 23 blocks, and the 40 below leave enough to settle.
    const float perBlock = 4.0f * 256.0f / (48000.0f * 0.02f);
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
    struct Case { const char* what; float depth; int wheel; bool whole; };
    // A wheel of -1 means no pitch wheel message is sent.
    const Case cases[] { { "nothing moves", 0.0f, -1, true }, { "voice LFO", 50.0f, -1, false }, { "bend", 0.0f, 12000, false } };
    for (const auto& c : cases)
    {
        ControlRig rig;
        rig.set ("lfo1.depth", c.depth);
        rig.set ("lfo1.dest", 0.0f); // CUTOFF, voice level
        rig.start();
        rig.run (midiOf ({ juce::MidiMessage::noteOn (1, 60, 0.8f) }));
        // The block with the note start is discarded, so just the following block's chunks are
        // counted.
        rig.voices.renders.clear();
        rig.run (c.wheel >= 0 ? midiOf ({ juce::MidiMessage::pitchWheel (1, c.wheel) }) : juce::MidiBuffer {});
        if (c.whole)
        {
            ASSERT_EQ (rig.voices.renders.size(), 1u) << c.what;
            EXPECT_EQ (rig.voices.renders[0].samples, 512) << c.what;
        }
        else
        {
            // Moving modulation limits a chunk to 16 samples, so 512 samples need at least 512 /
            // 16 = 32 renders.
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
    // A matrix row whose source rests at 0 still switches per-voice modulation on. Without this
    // check the test could pass on the unmodulated path.
    ASSERT_TRUE (rig.engine->voiceModulationFlags().perVoiceModulationActive);
    EXPECT_NEAR (rig.voices.lastPatch.filter1Cutoff, 2000.0, 0.01);
    rig.set ("filter.frequency", 5000.0f);
    rig.run();
    EXPECT_NEAR (rig.voices.lastPatch.filter1Cutoff, 5000.0, 0.01);
}

TEST (VoiceControl, ModulatedNotesAllocateAndLockNothing)
{
    ControlRig rig (256);
    rig.set ("lfo1.depth", 60.0f);
    rig.set ("lfo1.dest", 0.0f);
    rig.set ("osc1.key.high", 80.0f);
    rig.set ("lfo2.depth", 40.0f);
    rig.set ("lfo2.dest", 53.0f); // GLIDE: patches fixed at the note start
    rig.start();
    juce::MidiBuffer midi;
    // The buffer gets its space before the guard exists, so that adding events in the loop does
    // not count as an allocation.
    midi.ensureSize (1024);
    tarvelo::test::RealtimeGuard guard;
    for (int b = 0; b < 64; ++b)
    {
        midi.clear();
        // Notes run from 40 to 89 and so cross the first oscillator's upper limit of 80, while the
        // start position moves through the block.
        midi.addEvent (juce::MidiMessage::noteOn (1, 40 + b % 50, 0.7f), b % 256);
        midi.addEvent (juce::MidiMessage::pitchWheel (1, 200 * b), 10);
        rig.process (midi, 256);
    }
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
}
} // namespace tarvelo::dsp

#include "engine/voice/Envelope.h"
#include "processor/TarveloAudioProcessor.h"
#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 256;

void setPlain (TarveloAudioProcessor& p, const char* id, float value)
{
    auto* parameter = p.parameters.getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

float plain (TarveloAudioProcessor& p, const char* id) { return p.parameters.getRawParameterValue (id)->load(); }

struct SyncRig
{
    SyncRig() { p.prepareToPlay (kRate, kBlock); }

    const tarvelo::dsp::SoundEngine& block (juce::MidiBuffer midi = {})
    {
        p.processBlock (buffer, midi);
        return p.getSoundEngine();
    }

    TarveloAudioProcessor p;
    juce::AudioBuffer<float> buffer { 2, kBlock };
};

juce::MidiBuffer pitchWheel (int value)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::pitchWheel (1, value), 0);
    return midi;
}
} // namespace

TEST (TarveloAudioProcessorSync, WithNothingModulatingTheSettingsAreTheParameters)
{
    SyncRig rig;
    setPlain (rig.p, "delay.time", 500.0f);
    setPlain (rig.p, "reverb.mix", 40.0f);
    setPlain (rig.p, "sat.drive", 70.0f);
    setPlain (rig.p, "mod.flux.drive", 25.0f);
    setPlain (rig.p, "master.output", 0.6f);
    setPlain (rig.p, "filter.frequency", 2500.0f);
    setPlain (rig.p, "osc3.level", 0.3f);
    const auto& e = rig.block();
    const auto& fx = e.blockFxSettings();
    EXPECT_FLOAT_EQ (fx.delay.timeMs, plain (rig.p, "delay.time"));
    EXPECT_FLOAT_EQ (fx.reverb.mixPercent, plain (rig.p, "reverb.mix"));
    EXPECT_FLOAT_EQ (fx.saturation.drivePercent, plain (rig.p, "sat.drive"));
    EXPECT_FLOAT_EQ (fx.modulation.drive, plain (rig.p, "mod.flux.drive"));
    EXPECT_FLOAT_EQ (fx.reverb.dampHz, plain (rig.p, "reverb.damp"));
    EXPECT_FLOAT_EQ (e.outputGainTarget(), plain (rig.p, "master.output"));
    EXPECT_DOUBLE_EQ (e.currentPatch().filter1Cutoff, double (plain (rig.p, "filter.frequency")));
    EXPECT_DOUBLE_EQ (e.currentPatch().oscillators[2].level, double (plain (rig.p, "osc3.level")));
    EXPECT_EQ (e.globalModulation().modulated(), e.globalModulation().base());
}

TEST (TarveloAudioProcessorSync, Filter2EnvelopeSourceFollowsTheLinkWhenZero)
{
    struct Case { float source; float link; int expected; };
    const Case cases[] { { 0.0f, 1.0f, 1 }, { 0.0f, 0.0f, 2 }, { 1.0f, 0.0f, 0 }, { 4.0f, 1.0f, 3 }, { 6.0f, 1.0f, 5 } };
    SyncRig rig;
    for (const auto& c : cases)
    {
        setPlain (rig.p, "filter2.env.source", c.source);
        setPlain (rig.p, "filter2.env.link", c.link);
        EXPECT_EQ (rig.block().currentPatch().filter2EnvSource, c.expected) << c.source << " link " << c.link;
    }
}

TEST (TarveloAudioProcessorSync, GlideSecondsAreTwiceTheSquaredFraction)
{
    struct Case { float percent; double seconds; };
    const Case cases[] { { 0.0f, 0.0 }, { 50.0f, 0.5 }, { 100.0f, 2.0 } };
    SyncRig rig;
    for (const auto& c : cases)
    {
        setPlain (rig.p, "voice.glide", c.percent);
        setPlain (rig.p, "osc2.glide", c.percent);
        const auto& patch = rig.block().currentPatch();
        EXPECT_NEAR (patch.glideSeconds, c.seconds, 1e-6) << c.percent;
        EXPECT_NEAR (patch.oscGlideSeconds[1], c.seconds, 1e-6) << c.percent;
    }
}

TEST (TarveloAudioProcessorSync, PendingMacroControllerValuesReplaceTheMacroParameter)
{
    struct Case { int controller; float value; };
    const Case cases[] { { 127, 1.0f }, { 64, 0.504f }, { 0, 0.0f } };
    SyncRig rig;
    setPlain (rig.p, "macro2.value", 30.0f);
    for (const auto& c : cases)
    {
        rig.p.performanceRequests.pendingMacroValues[1].store (c.controller);
        EXPECT_FLOAT_EQ (rig.block().globalModulation().macroValues()[1], c.value) << c.controller;
    }
    rig.p.performanceRequests.pendingMacroValues[1].store (-1);
    EXPECT_FLOAT_EQ (rig.block().globalModulation().macroValues()[1], 0.3f);
}

TEST (TarveloAudioProcessorSync, ModulatedAmpReleasePlansATenSecondRelease)
{
    SyncRig rig;
    setPlain (rig.p, "amp.release", 0.5f);
    tarvelo::dsp::EnvelopeSettings plainRelease;
    plainRelease.release = plain (rig.p, "amp.release");
    EXPECT_EQ (rig.block().releaseLength (1), tarvelo::dsp::envelopeReleaseSamples (plainRelease, kRate));

    rig.p.setRow (0, { 8, 80, 50.0f, false }); // MOD WHEEL to AMP ENV RELEASE
    tarvelo::dsp::EnvelopeSettings tenSeconds;
    tenSeconds.release = 10.0f;
    const auto& e = rig.block();
    for (int channel : { 1, 9, 16 })
        EXPECT_EQ (e.releaseLength (channel), tarvelo::dsp::envelopeReleaseSamples (tenSeconds, kRate)) << channel;

    rig.p.setRow (0, { 8, 80, 0.0f, false }); // a row without depth modulates nothing
    EXPECT_EQ (rig.block().releaseLength (1), tarvelo::dsp::envelopeReleaseSamples (plainRelease, kRate));
}

TEST (TarveloAudioProcessorSync, BendRangesScaleTheBendPosition)
{
    struct Case { float up, down; int wheel; float semitones; };
    const Case cases[] { { 2.0f, 2.0f, 16383, 2.0f }, { 2.0f, 12.0f, 4096, -6.0f }, { 24.0f, 0.0f, 0, 0.0f }, { 7.0f, 2.0f, 8192, 0.0f } };
    SyncRig rig;
    for (const auto& c : cases)
    {
        setPlain (rig.p, "pitchbend.range.up", c.up);
        setPlain (rig.p, "pitchbend.range.down", c.down);
        EXPECT_NEAR (rig.block (pitchWheel (c.wheel)).engineMidi().controllers().pitchBendSemitones, c.semitones, 1e-3) << c.wheel;
    }
}

TEST (TarveloAudioProcessorSync, ReverbRoutingIsMaskedPerOscillatorChain)
{
    SyncRig rig;
    setPlain (rig.p, "reverb.active", 1.0f);
    setPlain (rig.p, "osc2.fx.reverb", 0.0f);
    rig.block();
    const auto& e = rig.block(); // the new routing applies after the fade
    const auto& routing = e.fxRouting().routing();
    const int bus2 = routing.oscillatorBus[1];
    ASSERT_NE (bus2, routing.oscillatorBus[0]);
    EXPECT_FALSE (e.fxRouting().chain (bus2).effectSwitch (1).targetOn);
    EXPECT_TRUE (e.fxRouting().chain (routing.oscillatorBus[0]).effectSwitch (1).targetOn);
    EXPECT_TRUE (e.fxRouting().chain (routing.oscillatorBus[2]).effectSwitch (1).targetOn);
    EXPECT_TRUE (e.blockFxSettings().reverbOn);
}

TEST (TarveloAudioProcessorSync, AGlobalRouteMovesTheEffectAndThePublishedSnapshot)
{
    SyncRig rig;
    setPlain (rig.p, "reverb.mix", 30.0f);
    setPlain (rig.p, "macro1.value", 100.0f);
    rig.p.setRow (3, { 11, 18, 100.0f, false }); // MACRO 1 to REVERB MIX
    const auto& e = rig.block();
    const float moved = e.blockFxSettings().reverb.mixPercent;
    EXPECT_GT (moved, 30.0f);
    EXPECT_FLOAT_EQ (e.outputGainTarget(), plain (rig.p, "master.output"));

    tarvelo::dsp::ModulationSnapshot::Contents contents;
    ASSERT_TRUE (e.modulationSnapshot().read (contents));
    EXPECT_FLOAT_EQ (contents.values[21], moved);
    EXPECT_EQ (contents.rows[3].source, 11);
    EXPECT_EQ (contents.rows[3].destination, 18);
    const auto revision = contents.routingRevision;

    rig.p.setRow (3, { 11, 18, 50.0f, false }); // depth alone keeps the routing revision
    rig.block();
    ASSERT_TRUE (e.modulationSnapshot().read (contents));
    EXPECT_EQ (contents.routingRevision, revision);
    rig.p.setRow (3, { 11, 21, 50.0f, false });
    rig.block();
    ASSERT_TRUE (e.modulationSnapshot().read (contents));
    EXPECT_NE (contents.routingRevision, revision);
}

TEST (TarveloAudioProcessorSync, ALfoModulatesMasterAndItsOwnRateThroughTheMatrix)
{
    SyncRig rig;
    setPlain (rig.p, "lfo1.depth", 100.0f);
    setPlain (rig.p, "lfo1.dest", 42.0f); // MASTER
    setPlain (rig.p, "macro1.value", 100.0f);
    rig.p.setRow (0, { 11, 73, 100.0f, false }); // MACRO 1 to LFO 2 RATE
    bool masterMoved = false;
    for (int b = 0; b < 200; ++b) // the macro source is smoothed
    {
        const float target = rig.block().outputGainTarget();
        masterMoved = masterMoved || std::fabs (target - plain (rig.p, "master.output")) > 1e-3f;
    }
    EXPECT_TRUE (masterMoved);
    EXPECT_GT (rig.p.getSoundEngine().lfoRateHz (1), 2.0 * plain (rig.p, "lfo2.rate"));
    EXPECT_GT (rig.p.lfoDisplayRatesHz[1].load(), 2.0f * plain (rig.p, "lfo2.rate"));
}

TEST (TarveloAudioProcessorSync, ModulatedBlocksAllocateAndLockNothing)
{
    SyncRig rig;
    setPlain (rig.p, "lfo1.depth", 80.0f);
    setPlain (rig.p, "lfo1.dest", 18.0f);
    setPlain (rig.p, "lfo2.depth", 60.0f);
    setPlain (rig.p, "lfo2.shape.editable", 1.0f);
    rig.p.setRow (0, { 1, 0, 50.0f, true });
    rig.p.setRow (1, { 8, 80, 50.0f, false });
    rig.p.setRow (2, { 17, 71, 50.0f, false });
    rig.block();
    juce::MidiBuffer midi;
    midi.ensureSize (4096);
    tarvelo::test::RealtimeGuard guard;
    for (int b = 0; b < 50; ++b)
    {
        midi.clear();
        midi.addEvent (juce::MidiMessage::noteOn (1, 48 + b % 24, 0.8f), b % kBlock);
        midi.addEvent (juce::MidiMessage::pitchWheel (1, 100 * b), 3);
        rig.p.processBlock (rig.buffer, midi);
    }
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
}

/*
 * Checks that parameter values, matrix rows and MIDI reach the sound engine at the next block.
 * SyncRig holds a prepared processor; a test sets parameters through setPlain(), calls block() to
 * run the sync and reads the engine it returns. Expected values are mostly read back through
 * plain(), so they include what the parameter made of the written value. The later tests work from
 * a table of EngineField rows, which pairs each parameter id with the engine field it should move,
 * and compare all fields after each single write.
 */
#include "engine/voice/Envelope.h"
#include "processor/TarveloAudioProcessor.h"
#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 256;

// Writes a value in the parameter's own units; the host interface takes 0 to 1, hence the
// conversion. The ASSERT leaves just this helper when an id is unknown, so the test itself carries
// on after the failure.
void setPlain (TarveloAudioProcessor& p, const char* id, float value)
{
    auto* parameter = p.parameters.getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Reads the value the parameter actually holds, which may differ slightly from the one written
// after the trip through the 0 to 1 range.
float plain (TarveloAudioProcessor& p, const char* id) { return p.parameters.getRawParameterValue (id)->load(); }

// A processor ready to render, with a buffer of the prepared size. The engine reference from
// block() stays valid as long as the rig, and shows the newest state after later blocks too.
struct SyncRig
{
    SyncRig() { p.prepareToPlay (kRate, kBlock); }

    // Takes the events by value because processBlock() needs a buffer it can modify, while callers
    // pass temporaries or nothing.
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
    // Without a matrix row or LFO destination, the modulated set must be exactly the base set, not
    // merely close to it.
    EXPECT_EQ (e.globalModulation().modulated(), e.globalModulation().base());
}

TEST (TarveloAudioProcessorSync, Filter2EnvelopeSourceFollowsTheLinkWhenZero)
{
    struct Case { float source; float link; int expected; };
    // A source of 0 leaves the choice to the link: link 1 gives 1 and link 0 gives 2. Any other
    // source ignores the link and is lowered by one, so 4 gives 3.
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
    // 50 percent is the fraction 0.5, squared to 0.25 and doubled to 0.5 seconds. Plain linear
    // scaling would pass at 0 percent but fail here.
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
    // 64 / 127 is 0.50394, which arrives as 0.504, rounded to a tenth of a percent.
    const Case cases[] { { 127, 1.0f }, { 64, 0.504f }, { 0, 0.0f } };
    SyncRig rig;
    setPlain (rig.p, "macro2.value", 30.0f);
    for (const auto& c : cases)
    {
        rig.p.performanceRequests.pendingMacroValues[1].store (c.controller);
        EXPECT_FLOAT_EQ (rig.block().globalModulation().macroValues()[1], c.value) << c.controller;
    }
    // With -1 no controller value is pending, and the macro reads its parameter again. The 30
    // percent is still there, so the overrides above did not overwrite it.
    rig.p.performanceRequests.pendingMacroValues[1].store (-1);
    EXPECT_FLOAT_EQ (rig.block().globalModulation().macroValues()[1], 0.3f);
}

TEST (TarveloAudioProcessorSync, ModulatedAmpReleasePlansATenSecondRelease)
{
    SyncRig rig;
    setPlain (rig.p, "amp.release", 0.5f);
    tarvelo::dsp::EnvelopeSettings plainRelease;
    // Uses the value read back from the parameter, so that both sides of the comparison start from
    // the same float.
    plainRelease.release = plain (rig.p, "amp.release");
    EXPECT_EQ (rig.block().releaseLength (1), tarvelo::dsp::envelopeReleaseSamples (plainRelease, kRate));

    // No wheel event is ever sent, so the wheel is at rest. The long release therefore follows
    // from the row being there, not from the present wheel position, and it holds for the channels
    // sampled below.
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
    // Wheel 4096 lies halfway between the centre 8192 and 0, so a down range of 12 gives -6
    // semitones. The third case has a down range of 0: the up range of 24 must not be used below
    // the centre.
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
    // The first block takes the new routing in and the second is needed to see it applied;
    // checking after one block would read the old buses.
    rig.block();
    const auto& e = rig.block(); // the new routing applies after the fade
    const auto& routing = e.fxRouting().routing();
    const int bus2 = routing.oscillatorBus[1];
    // If both oscillators shared a bus, the two checks below would ask the same chain for opposite
    // answers.
    ASSERT_NE (bus2, routing.oscillatorBus[0]);
    EXPECT_FALSE (e.fxRouting().chain (bus2).effectSwitch (1).targetOn);
    EXPECT_TRUE (e.fxRouting().chain (routing.oscillatorBus[0]).effectSwitch (1).targetOn);
    EXPECT_TRUE (e.fxRouting().chain (routing.oscillatorBus[2]).effectSwitch (1).targetOn);
    // The reverb itself stays on; oscillator 2 is kept out of it by its own chain's switch.
    EXPECT_TRUE (e.blockFxSettings().reverbOn);
}

TEST (TarveloAudioProcessorSync, AGlobalRouteMovesTheEffectAndThePublishedSnapshot)
{
    SyncRig rig;
    setPlain (rig.p, "reverb.mix", 30.0f);
    setPlain (rig.p, "macro1.value", 100.0f);
    // Row fields are source, destination and depth, followed by a flag.
    rig.p.setRow (3, { 11, 18, 100.0f, false }); // MACRO 1 to REVERB MIX
    const auto& e = rig.block();
    const float moved = e.blockFxSettings().reverb.mixPercent;
    EXPECT_GT (moved, 30.0f);
    // The route must move its own destination and leave other global settings, such as the output
    // gain, at their parameters.
    EXPECT_FLOAT_EQ (e.outputGainTarget(), plain (rig.p, "master.output"));

    tarvelo::dsp::ModulationSnapshot::Contents contents;
    ASSERT_TRUE (e.modulationSnapshot().read (contents));
    // The mix is slot 21 of values but destination 18 in the rows: the two numberings are separate
    // and must not be exchanged.
    EXPECT_FLOAT_EQ (contents.values[21], moved);
    EXPECT_EQ (contents.rows[3].source, 11);
    EXPECT_EQ (contents.rows[3].destination, 18);
    const auto revision = contents.routingRevision;

    rig.p.setRow (3, { 11, 18, 50.0f, false }); // depth alone keeps the routing revision
    rig.block();
    ASSERT_TRUE (e.modulationSnapshot().read (contents));
    EXPECT_EQ (contents.routingRevision, revision);
    // A new destination changes the routing itself, so the revision must move on. The 21 is a
    // destination number here, unrelated to slot 21 of values.
    rig.p.setRow (3, { 11, 21, 50.0f, false });
    rig.block();
    ASSERT_TRUE (e.modulationSnapshot().read (contents));
    EXPECT_NE (contents.routingRevision, revision);
}

// Two routes run together: LFO 1 moves the master through its own destination parameter, and macro
// 1 raises the rate of LFO 2 through a matrix row.
TEST (TarveloAudioProcessorSync, ALfoModulatesMasterAndItsOwnRateThroughTheMatrix)
{
    SyncRig rig;
    setPlain (rig.p, "lfo1.depth", 100.0f);
    setPlain (rig.p, "lfo1.dest", 42.0f); // MASTER
    setPlain (rig.p, "macro1.value", 100.0f);
    rig.p.setRow (0, { 11, 73, 100.0f, false }); // MACRO 1 to LFO 2 RATE
    bool masterMoved = false;
    // 200 blocks of 256 samples last a little over one second. The master is checked on each of
    // them, since an LFO can pass close to zero in any single block.
    for (int b = 0; b < 200; ++b) // the macro source is smoothed
    {
        const float target = rig.block().outputGainTarget();
        masterMoved = masterMoved || std::fabs (target - plain (rig.p, "master.output")) > 1e-3f;
    }
    EXPECT_TRUE (masterMoved);
    EXPECT_GT (rig.p.getSoundEngine().lfoRateHz (1), 2.0 * plain (rig.p, "lfo2.rate"));
    // The rate published for display must include the modulation too, not just the rate the engine
    // runs at.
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
    // Takes up the settings and rows before counting starts, so that the guard covers steady
    // running and not the first block after a change.
    rig.block();
    juce::MidiBuffer midi;
    midi.ensureSize (4096);
    tarvelo::test::RealtimeGuard guard;
    for (int b = 0; b < 50; ++b)
    {
        midi.clear();
        midi.addEvent (juce::MidiMessage::noteOn (1, 48 + b % 24, 0.8f), b % kBlock);
        midi.addEvent (juce::MidiMessage::pitchWheel (1, 100 * b), 3);
        // Calls processBlock() directly, because rig.block() would copy the MidiBuffer and that
        // copy could allocate inside the guard.
        rig.p.processBlock (rig.buffer, midi);
    }
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
}

namespace
{
using tarvelo::dsp::EnvelopeSettings;
using tarvelo::dsp::FxSettings;
using tarvelo::dsp::VoicePatch;

// One engine field and the parameter that sets it: the value set, how the sync maps the plain
// parameter value into the field, and where the field is read.
struct EngineField
{
    std::string id;
    float value;
    std::function<double (const FxSettings&, const VoicePatch&)> read;
    // Rows that give no map keep this one, meaning that the field takes the parameter's value
    // unchanged.
    std::function<double (float)> map = [] (float plain) { return double (plain); };
};

// The same curve as in the glide test: 30 percent gives 2 * 0.3 * 0.3 = 0.18 seconds.
double glideSeconds (float percent) { return 2.0 * (percent / 100.0) * (percent / 100.0); }
// For parameters kept as 0 to 100 whose engine field runs from 0 to 1: 23 becomes 0.23.
double percent (float plain) { return plain / 100.0; }

// Rows for the effect settings. Each value has to differ from the parameter's default, which is
// why some switches are set to 0 and others to 1. Switches and choices are read as doubles, so
// that one comparison serves all rows. The stability parameters belong here because they set
// fields of the delay.
std::vector<EngineField> fxFields()
{
    using F = const FxSettings&;
    using P = const VoicePatch&;
    return {
        { "delay.time", 500.0f, [] (F f, P) { return f.delay.timeMs; } },
        { "delay.feedback", 55.0f, [] (F f, P) { return f.delay.feedback; } },
        { "delay.mix", 41.0f, [] (F f, P) { return f.delay.mix; } },
        { "delay.active", 0.0f, [] (F f, P) { return f.delay.active; } },
        { "delay.active", 0.0f, [] (F f, P) { return f.delayOn; } },
        { "delay.sync", 1.0f, [] (F f, P) { return f.delay.sync; } },
        { "delay.division", 7.0f, [] (F f, P) { return f.delay.division; } },
        { "stability.drift", 31.0f, [] (F f, P) { return f.delay.drift; } },
        { "stability.rate", 44.0f, [] (F f, P) { return f.delay.rate; } },
        { "stability.color", 26.0f, [] (F f, P) { return f.delay.color; } },
        { "reverb.mode", 5.0f, [] (F f, P) { return f.reverb.mode; } },
        { "reverb.mix", 46.0f, [] (F f, P) { return f.reverb.mixPercent; } },
        { "reverb.decay", 7.5f, [] (F f, P) { return f.reverb.decaySeconds; } },
        { "reverb.predelay", 81.0f, [] (F f, P) { return f.reverb.predelayMs; } },
        { "reverb.size", 39.0f, [] (F f, P) { return f.reverb.sizePercent; } },
        { "reverb.tone", 12000.0f, [] (F f, P) { return f.reverb.toneHz; } },
        { "reverb.drift", 36.0f, [] (F f, P) { return f.reverb.driftPercent; } },
        { "reverb.damp", 3000.0f, [] (F f, P) { return f.reverb.dampHz; } },
        { "reverb.active", 1.0f, [] (F f, P) { return f.reverbOn; } },
        { "sat.type", 1.0f, [] (F f, P) { return f.saturation.type; } },
        { "sat.drive", 66.0f, [] (F f, P) { return f.saturation.drivePercent; } },
        { "sat.tone", -42.0f, [] (F f, P) { return f.saturation.tonePercent; } },
        { "sat.mix", 57.0f, [] (F f, P) { return f.saturation.mixPercent; } },
        { "sat.output", -6.0f, [] (F f, P) { return f.saturation.outputDb; } },
        { "sat.active", 1.0f, [] (F f, P) { return f.satOn; } },
        { "lofi.drift", 16.0f, [] (F f, P) { return f.lofi.driftPercent; } },
        { "lofi.rate", 34.0f, [] (F f, P) { return f.lofi.ratePercent; } },
        { "lofi.mix", 61.0f, [] (F f, P) { return f.lofi.mixPercent; } },
        { "lofi.spread", 71.0f, [] (F f, P) { return f.lofi.spreadPercent; } },
        { "lofi.color", 47.0f, [] (F f, P) { return f.lofi.colorPercent; } },
        { "lofi.active", 1.0f, [] (F f, P) { return f.lofiOn; } },
        { "mod.type", 1.0f, [] (F f, P) { return f.modulation.type; } },
        { "mod.rate", 3.5f, [] (F f, P) { return f.modulation.rate; } },
        { "mod.depth", 86.0f, [] (F f, P) { return f.modulation.depth; } },
        { "mod.feedback", -33.0f, [] (F f, P) { return f.modulation.feedback; } },
        { "mod.mix", 37.0f, [] (F f, P) { return f.modulation.mix; } },
        { "mod.flux.range", 0.0f, [] (F f, P) { return f.modulation.range; } },
        { "mod.flux.time", 21.0f, [] (F f, P) { return f.modulation.time; } },
        { "mod.flux.shape", 4.0f, [] (F f, P) { return f.modulation.shape; } },
        { "mod.flux.drive", 56.0f, [] (F f, P) { return f.modulation.drive; } },
        { "mod.flux.stereo", 0.0f, [] (F f, P) { return f.modulation.stereo; } },
        { "mod.flux.sync", 1.0f, [] (F f, P) { return f.modulation.sync; } },
        { "mod.flux.division", 6.0f, [] (F f, P) { return f.modulation.division; } },
        { "mod.active", 1.0f, [] (F f, P) { return f.modOn; } },
    };
}

// Adds the seven stages of one envelope, with ids made of prefix and suffix. The offset gives the
// same stage another value in each envelope: decay is 0.4 for amp and 0.42 for filter2.env.
void addEnvelopeFields (std::vector<EngineField>& fields, const std::string& prefix, EnvelopeSettings VoicePatch::*envelope, float offset)
{
    struct Stage { const char* suffix; float value; float EnvelopeSettings::*field; };
    const Stage stages[] { { ".attack", 0.3f, &EnvelopeSettings::attack }, { ".decay", 0.4f, &EnvelopeSettings::decay },
                           { ".sustain", 0.35f, &EnvelopeSettings::sustain }, { ".release", 0.6f, &EnvelopeSettings::release },
                           { ".curve.attack", 0.25f, &EnvelopeSettings::attackCurve }, { ".curve.decay", -0.35f, &EnvelopeSettings::decayCurve },
                           { ".curve.release", 0.45f, &EnvelopeSettings::releaseCurve } };
    for (const auto& s : stages)
        fields.push_back ({ prefix + s.suffix, s.value + offset, [envelope, field = s.field] (const FxSettings&, const VoicePatch& p)
                            { return double ((p.*envelope).*field); } });
}

// Rows for the voice patch: single settings first, then fifteen per oscillator and seven per
// envelope. Units differ between similar parameters and the map column has to follow them. Filter
// resonance passes through as 0.37, but filter3.resonance is a percentage, so 64 becomes 0.64.
// Likewise filter2.env.source drops by one, since its 0 means the link, while the sources of the
// other two filters pass unchanged.
std::vector<EngineField> patchFields()
{
    using F = const FxSettings&;
    using P = const VoicePatch&;
    std::vector<EngineField> fields {
        { "engine.drift", 0.42f, [] (F, P p) { return p.drift; } },
        { "engine.drift.rate", 23.0f, [] (F, P p) { return p.driftRate; }, percent },
        { "voice.glide", 30.0f, [] (F, P p) { return p.glideSeconds; }, glideSeconds },
        { "voice.glide.mode", 1.0f, [] (F, P p) { return p.glideIndividual; } },
        { "filter.frequency", 2500.0f, [] (F, P p) { return p.filter1Cutoff; } },
        { "filter.resonance", 0.37f, [] (F, P p) { return p.filter1Resonance; } },
        { "filter.drive", 9.0f, [] (F, P p) { return p.filter1Drive; } },
        { "filter.env.amount", 33.0f, [] (F, P p) { return p.filter1EnvAmount; } },
        { "filter.mode", 2.0f, [] (F, P p) { return p.filter1Mode; } },
        { "filter.vintage", 1.0f, [] (F, P p) { return p.filter1Vintage; } },
        { "filter2.frequency", 3100.0f, [] (F, P p) { return p.filter2Cutoff; } },
        { "filter2.resonance", 0.52f, [] (F, P p) { return p.filter2Resonance; } },
        { "filter2.drive", -7.0f, [] (F, P p) { return p.filter2Drive; } },
        { "filter2.env.amount", -45.0f, [] (F, P p) { return p.filter2EnvAmount; } },
        { "filter2.mode", 1.0f, [] (F, P p) { return p.filter2Mode; } },
        { "filter2.vintage", 1.0f, [] (F, P p) { return p.filter2Vintage; } },
        { "filter3.mode", 6.0f, [] (F, P p) { return p.filter3Mode; } },
        { "filter3.frequency", 4200.0f, [] (F, P p) { return p.filter3Cutoff; } },
        { "filter3.resonance", 64.0f, [] (F, P p) { return p.filter3Resonance; }, percent },
        { "filter3.drive", 5.0f, [] (F, P p) { return p.filter3Drive; } },
        { "filter3.env.amount", 58.0f, [] (F, P p) { return p.filter3EnvAmount; } },
        { "filter.env.source", 4.0f, [] (F, P p) { return p.filter1EnvSource; } },
        { "filter2.env.source", 6.0f, [] (F, P p) { return p.filter2EnvSource; }, [] (float plain) { return plain - 1.0; } },
        { "filter3.env.source", 0.0f, [] (F, P p) { return p.filter3EnvSource; } },
    };
    for (int n = 0; n < 3; ++n)
    {
        const std::string o = "osc" + std::to_string (n + 1);
        const auto k = static_cast<std::size_t> (n);
        // 0, 0.1 and 0.2 for the three oscillators. Multiplied by 10 it adds whole steps, so the
        // semitones are 5, 6 and 7.
        const float d = 0.1f * static_cast<float> (n); // a different value per oscillator
        // The reading lambdas copy k, because they are called long after this loop has ended. The
        // octaves come out as 1, -1 and 2. Glide and the two filter routes are read from arrays of
        // the patch itself, not from its oscillators.
        const std::vector<EngineField> oscillator {
            { o + ".type", 5.0f + static_cast<float> (n), [k] (F, P p) { return p.oscillators[k].type; } },
            { o + ".octave", n == 1 ? -1.0f : 1.0f + static_cast<float> (n) / 2.0f, [k] (F, P p) { return p.oscillators[k].octave; } },
            { o + ".semitone", 5.0f + d * 10.0f, [k] (F, P p) { return p.oscillators[k].semitone; } },
            { o + ".fine", 21.0f + d * 10.0f, [k] (F, P p) { return p.oscillators[k].fineCents; } },
            { o + ".pan", -60.0f + d * 100.0f, [k] (F, P p) { return p.oscillators[k].pan; }, percent },
            { o + ".voices", 3.0f + static_cast<float> (n), [k] (F, P p) { return p.oscillators[k].unisonVoices; } },
            { o + ".unison", 27.0f + d * 10.0f, [k] (F, P p) { return p.oscillators[k].unisonDetune; }, percent },
            { o + ".spread", 12.0f + d * 10.0f, [k] (F, P p) { return p.oscillators[k].spread; } },
            { o + ".level", 0.9f + d, [k] (F, P p) { return p.oscillators[k].level; } },
            { o + ".mode", 1.0f, [k] (F, P p) { return p.oscillators[k].sourceMode; } },
            { o + ".wavetable.table", 3.0f + static_cast<float> (n), [k] (F, P p) { return p.oscillators[k].wavetableIndex; } },
            { o + ".wavetable.position", 62.0f + d * 10.0f, [k] (F, P p) { return p.oscillators[k].wavetablePosition; }, percent },
            { o + ".glide", 40.0f + d * 10.0f, [k] (F, P p) { return p.oscGlideSeconds[k]; }, glideSeconds },
            { o + ".filter", 1.0f, [k] (F, P p) { return p.oscFilterRoute[k]; } },
            { o + ".filterC", 1.0f, [k] (F, P p) { return p.oscToFilter3[k]; } },
        };
        fields.insert (fields.end(), oscillator.begin(), oscillator.end());
    }
    addEnvelopeFields (fields, "amp", &VoicePatch::ampEnv, 0.0f);
    addEnvelopeFields (fields, "filter.env", &VoicePatch::filter1Env, 0.01f);
    addEnvelopeFields (fields, "filter2.env", &VoicePatch::filter2Env, 0.02f);
    addEnvelopeFields (fields, "filter3.env", &VoicePatch::filter3Env, 0.03f);
    addEnvelopeFields (fields, "aux.env", &VoicePatch::env1, 0.04f);
    addEnvelopeFields (fields, "aux2.env", &VoicePatch::env2, 0.05f);
    return fields;
}

// getDefaultValue() is already in the 0 to 1 range, so no conversion is made. The id must exist,
// as the pointer is not checked; callers pass ids that setPlain() has found before.
void resetToDefault (TarveloAudioProcessor& p, const std::string& id)
{
    auto* parameter = p.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->getDefaultValue());
}
} // namespace

// Each parameter alone moves its own field and no other: a swapped id fails even where two
// fields share a default.
TEST (TarveloAudioProcessorSync, EveryParameterReachesItsOwnEngineField)
{
    auto fields = fxFields();
    // Fixes the size of the effect table, so adding or removing a row there means changing this
    // number as well.
    ASSERT_EQ (fields.size(), 44u);
    const auto patch = patchFields();
    fields.insert (fields.end(), patch.begin(), patch.end());

    SyncRig rig;
    // Renders one block and reads every row's field from it. The values keep the order of fields,
    // so an index means the same row in both.
    const auto readAll = [&rig, &fields]
    {
        const auto& e = rig.block();
        std::vector<double> values;
        for (const auto& f : fields)
            values.push_back (f.read (e.blockFxSettings(), e.currentPatch()));
        return values;
    };
    // Must be read before the first write: it is what each untouched field is compared with on
    // every pass.
    const auto baseline = readAll();
    for (std::size_t i = 0; i < fields.size(); ++i)
    {
        const auto& row = fields[i];
        setPlain (rig.p, row.id.c_str(), row.value);
        // Maps the value read back, not row.value, so a parameter that rounds its input does not
        // count as an error in the sync.
        const double expected = row.map (plain (rig.p, row.id.c_str()));
        // If the value equalled the default, a parameter that never reached its field would go
        // unnoticed.
        ASSERT_NE (expected, baseline[i]) << row.id << ": the value set must differ from the default";
        const auto values = readAll();
        for (std::size_t j = 0; j < fields.size(); ++j)
        {
            // Compared by id and not by index: writing delay.active has to move both of its
            // fields, delay.active and delayOn.
            const bool own = fields[j].id == row.id;
            // The tolerance grows with the value: 1e-6 up to 1, but 0.012 for a tone of 12000 Hz,
            // where a float is coarser.
            EXPECT_NEAR (values[j], own ? expected : baseline[j], 1e-6 * std::max (1.0, std::fabs (values[j])))
                << "setting " << row.id << " moved field " << j << " (" << fields[j].id << ")";
        }
        // Puts the parameter back before the next row; otherwise its field would be off the
        // baseline in all later passes.
        resetToDefault (rig.p, row.id);
    }
}

// The engine reads the parameters again only after one changed: a host-side write (automation,
// a reset to the default) and a state restore each reach the next block's patch and effect
// settings, and idle blocks between them keep what the last write set.
TEST (TarveloAudioProcessorSync, EveryKindOfParameterWriteReachesTheNextBlock)
{
    SyncRig rig;
    setPlain (rig.p, "filter.frequency", 500.0f);
    setPlain (rig.p, "delay.mix", 40.0f);
    EXPECT_FLOAT_EQ (static_cast<float> (rig.block().currentPatch().filter1Cutoff), 500.0f);
    juce::MemoryBlock saved;
    // Saved while the cutoff is 500 and the delay mix 40. Both are changed afterwards, so the
    // final checks cannot pass on leftover values.
    rig.p.getStateInformation (saved);

    setPlain (rig.p, "filter.frequency", 900.0f);
    EXPECT_FLOAT_EQ (static_cast<float> (rig.block().currentPatch().filter1Cutoff), 900.0f);
    // No parameter is written between these blocks, so the cutoff has to survive from the last
    // sync.
    for (int b = 0; b < 3; ++b)
        EXPECT_FLOAT_EQ (static_cast<float> (rig.block().currentPatch().filter1Cutoff), 900.0f) << "idle block " << b;

    // A reset is a write as well: the field must follow it to the default and not stay at 40.
    resetToDefault (rig.p, "delay.mix");
    EXPECT_FLOAT_EQ (rig.block().blockFxSettings().delay.mix, plain (rig.p, "delay.mix"));

    // Replaces both parameters at once from the saved state, with no separate setPlain() calls.
    // The next block must notice this just as it notices a host write.
    rig.p.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    const auto& restored = rig.block();
    EXPECT_FLOAT_EQ (static_cast<float> (restored.currentPatch().filter1Cutoff), 500.0f);
    EXPECT_FLOAT_EQ (restored.blockFxSettings().delay.mix, 40.0f);
}

/*
 * Resolves the parameter ids into index tables at construction and later fills the engine's
 * records from those indices. Reads take one of two fallback paths: value() prefers the
 * parameter's own default from the shared table, while direct calls on params use the literal
 * written at the call. The tables stay unchanged after construction, so the read methods are const
 * and write to the caller's records or return values. The effect switch order fixed in the
 * constructor is also the bit order that readFxMasks builds and maskFxSettings tests.
 */
#include "engine/render/ParameterSync.h"

#include <algorithm>
#include <string>

namespace tarvelo::dsp
{
namespace
{
// An id that is not in the table becomes -1, which later reads treat as a missing parameter, so a
// misspelt id gives a fallback value and no error.
int id (const std::string& text) { return ParameterReader::indexOf (text); }

// numbered ("osc", 2, ".level") gives "osc2.level". It builds strings, so it belongs to
// construction and not to the audio reads.
std::string numbered (const char* stem, int n, const char* rest)
{
    return std::string (stem) + std::to_string (n) + rest;
}

// Maps 0..100 to 0..2 seconds along a square curve, which gives short glides more of the control's
// travel: 10 gives 0.02 s, 50 gives 0.5 s and 100 gives 2 s. Values outside the range are clamped
// first.
double glideFromPercent (float value) noexcept
{
    const double g = std::clamp (static_cast<double> (value), 0.0, 100.0) / 100.0;
    return 2.0 * g * g;
}

// Upper clamp for an oscillator's level, which may go above 1.0, unlike the master level.
constexpr float kMaxOscillatorLevel = 1.2589254f;
} // namespace

// The brace lists in this constructor are positional. Each id must stand at the place of its field
// in the matching struct of the header; the fields are plain ints, so a swapped pair still
// compiles and reads the wrong parameter. The value cache is held by reference and must outlive
// this object, and filterModeWord may be null.
ParameterSync::ParameterSync (const state::RawParameterValues& values, const std::atomic<std::uint32_t>* filterModeWord)
    : params (values), filterModes (filterModeWord)
{
    // The position in this list is the routing bit: entry k becomes bit k in readFxMasks, so
    // reordering it would send the switches to other effects.
    static constexpr const char* kFxSwitches[5] { ".fx.delay", ".fx.reverb", ".fx.sat", ".fx.lofi", ".fx.mod" };
    for (int n = 1; n <= 3; ++n)
    {
        // Ids count oscillators and LFOs from 1, the arrays from 0, hence the n - 1 when storing.
        const auto o = [n] (const char* rest) { return id (numbered ("osc", n, rest)); };
        auto& ids = osc[static_cast<std::size_t> (n - 1)];
        // The closing empty braces set the effect indices to 0, which is a valid parameter index
        // and not "missing", so the loop below has to fill all five.
        ids = { o (".type"), o (".octave"), o (".semitone"), o (".fine"), o (".pan"), o (".voices"), o (".unison"),
                o (".spread"), o (".level"), o (".oneshot.enabled"), o (".mode"), o (".wavetable.table"),
                o (".wavetable.position"), o (".glide"), o (".filter"), o (".filterC"), o (".key.low"), o (".key.high"), {} };
        for (int k = 0; k < 5; ++k)
            ids.fx[static_cast<std::size_t> (k)] = o (kFxSwitches[k]);

        // Unlike the oscillator list, which leaves its effect entries to a loop, this one covers
        // the whole LfoIds struct.
        const auto l = [n] (const char* rest) { return id (numbered ("lfo", n, rest)); };
        lfo[static_cast<std::size_t> (n - 1)] = { l (".rate"), l (".depth"), l (".shape"), l (".shape.editable"),
                                                  l (".dest.aftertouch"), l (".sync"), l (".division"),
                                                  l (".phase.mode"), l (".phase.position") };
    }
    ampEnv = envelopeIds ("amp");
    filter1Env = envelopeIds ("filter.env");
    filter2Env = envelopeIds ("filter2.env");
    filter3Env = envelopeIds ("filter3.env");
    env1 = envelopeIds ("aux.env");
    env2 = envelopeIds ("aux2.env");

    // The order follows GlobalIds and is not grouped by filter: both vintage switches come before
    // filter 2's cutoff, and the envelope sources come after the filter 3 values. The two inner
    // braces fill the macro and pitch-snap arrays.
    g = { id ("filter.frequency"), id ("filter.resonance"), id ("filter.drive"), id ("filter.env.amount"),
          id ("filter.vintage"), id ("filter2.vintage"), id ("filter2.frequency"), id ("filter2.resonance"),
          id ("filter2.drive"), id ("filter2.env.amount"), id ("filter3.mode"), id ("filter3.frequency"),
          id ("filter3.resonance"), id ("filter3.drive"), id ("filter3.env.amount"), id ("filter.env.source"),
          id ("filter2.env.source"), id ("filter2.env.link"), id ("filter3.env.source"), id ("engine.drift"),
          id ("engine.drift.rate"), id ("voice.glide"), id ("voice.glide.mode"), id ("master.output"), id ("master.age"), id ("voice.mode"),
          id ("voice.poly.glide"), id ("arp.sync"), id ("arp.rateHz"), id ("aftertouch.amount"), id ("keytrack.center"),
          { id ("macro1.value"), id ("macro2.value"), id ("macro3.value"), id ("macro4.value") },
          { id ("lfo1.pitch.snap"), id ("lfo2.pitch.snap"), id ("lfo3.pitch.snap") } };
    // The delay's active switch sits among the delay ids, while those of the other four effects
    // are at the end, as in FxIds.
    fx = { id ("delay.time"), id ("delay.feedback"), id ("delay.mix"), id ("delay.active"), id ("delay.sync"),
           id ("delay.division"), id ("stability.drift"), id ("stability.rate"), id ("stability.color"),
           id ("reverb.mode"), id ("reverb.mix"), id ("reverb.decay"), id ("reverb.predelay"), id ("reverb.size"),
           id ("reverb.tone"), id ("reverb.drift"), id ("reverb.damp"), id ("sat.type"), id ("sat.drive"),
           id ("sat.tone"), id ("sat.mix"), id ("sat.output"), id ("lofi.drift"), id ("lofi.rate"), id ("lofi.mix"),
           id ("lofi.spread"), id ("lofi.color"), id ("mod.type"), id ("mod.rate"), id ("mod.depth"),
           id ("mod.feedback"), id ("mod.mix"), id ("mod.flux.range"), id ("mod.flux.time"), id ("mod.flux.shape"),
           id ("mod.flux.drive"), id ("mod.flux.stereo"), id ("mod.flux.sync"), id ("mod.flux.division"),
           id ("reverb.active"), id ("sat.active"), id ("lofi.active"), id ("mod.active") };
}

// Appends the seven envelope suffixes to a prefix: "amp" gives "amp.attack" up to
// "amp.curve.release". The order must match EnvelopeIds.
ParameterSync::EnvelopeIds ParameterSync::envelopeIds (const char* prefix)
{
    const std::string p (prefix);
    return { id (p + ".attack"), id (p + ".decay"), id (p + ".sustain"), id (p + ".release"),
             id (p + ".curve.attack"), id (p + ".curve.decay"), id (p + ".curve.release") };
}

// Picks the fallback in two steps. A known parameter whose cache entry is missing or not finite
// gives its own table default; structDefault counts when the id was never found. The index test
// also keeps -1 from being used as an array subscript.
float ParameterSync::value (int index, float structDefault) const noexcept
{
    return params.read (index, index >= 0 ? state::kParameterDefaults[static_cast<std::size_t> (index)] : structDefault);
}

// The values are passed on as read, with no clamp here. The order must match the fields of
// EnvelopeSettings.
EnvelopeSettings ParameterSync::readEnvelope (const EnvelopeIds& ids, const EnvelopeSettings& d) const noexcept
{
    return { value (ids.attack, d.attack), value (ids.decay, d.decay), value (ids.sustain, d.sustain),
             value (ids.release, d.release), value (ids.attackCurve, d.attackCurve),
             value (ids.decayCurve, d.decayCurve), value (ids.releaseCurve, d.releaseCurve) };
}

// Fills one oscillator, with n counted from 0. Fields it does not write keep what o held, so
// readVoicePatch starts from a fresh patch.
void ParameterSync::readOscillator (int n, OscillatorPatch& o) const noexcept
{
    const auto& ids = osc[static_cast<std::size_t> (n)];
    const auto& d = kDefaultOscillatorPatches[static_cast<std::size_t> (n)];
    // Clamps in the parameter's own unit and then widens to double; no scaling takes place.
    const auto f = [this] (int index, float fallback, float low, float high)
    { return static_cast<double> (std::clamp (value (index, fallback), low, high)); };
    // Choices arrive as floats, so they are rounded to the nearest step and then clamped: 2.6
    // becomes type 3, and 9 becomes 7.
    o.type = std::clamp (static_cast<std::int32_t> (std::lroundf (value (ids.type, float (d.type)))), 0, 7);
    o.octave = std::clamp (static_cast<std::int32_t> (std::lroundf (value (ids.octave, 0.0f))), -2, 2);
    o.semitone = f (ids.semitone, 0.0f, -12.0f, 12.0f);
    o.fineCents = f (ids.fine, float (d.fineCents), -50.0f, 50.0f);
    // Percent to -1..1: -50 gives -0.5. The clamp follows the division, so its limits are in the
    // scaled unit.
    o.pan = std::clamp (static_cast<double> (value (ids.pan, 0.0f)) / 100.0, -1.0, 1.0);
    o.unisonVoices = std::clamp (static_cast<std::int32_t> (std::lroundf (value (ids.voices, 1.0f))), 1, 8);
    o.unisonDetune = std::clamp (static_cast<double> (value (ids.unison, 0.0f)) / 100.0, 0.0, 1.0);
    // Spread keeps its own 0..50 scale, while the detune above is divided down to 0..1.
    o.spread = f (ids.spread, 0.0f, 0.0f, 50.0f);
    o.level = f (ids.level, float (d.level), 0.0f, kMaxOscillatorLevel);
    // The one-shot switch wins over the mode choice: at 0.5 or above the source mode is 2 whatever
    // the mode parameter holds.
    o.sourceMode = value (ids.oneShot, 0.0f) >= 0.5f ? 2 : static_cast<std::int32_t> (std::lroundf (value (ids.mode, 0.0f)));
    o.wavetableIndex = static_cast<std::int32_t> (std::lroundf (value (ids.table, 0.0f)));
    o.wavetablePosition = value (ids.position, 0.0f) / 100.0f;
}

// Reads the three filters and also the per-oscillator routing and glide, which the patch stores in
// its own arrays and not in the oscillator records.
void ParameterSync::readFilters (VoicePatch& p) const noexcept
{
    const auto d = [this] (int index, float low, float high) { return static_cast<double> (std::clamp (value (index, 0.0f), low, high)); };
    const auto i = [this] (int index, float fallback, int low, int high)
    { return std::clamp (static_cast<std::int32_t> (std::lroundf (value (index, fallback))), low, high); };

    // The cutoffs bypass value(), so an unreadable one becomes the literal given here, 1300 for
    // filter 1 and 1000 for filters 2 and 3, not the parameter's table default.
    p.filter1Cutoff = static_cast<double> (params.clamped (g.cutoff1, 1300.0f, 20.0f, 20000.0f));
    p.filter1Resonance = d (g.res1, 0.0f, 1.0f);
    p.filter1Drive = d (g.drive1, -12.0f, 36.0f);
    p.filter1EnvAmount = d (g.env1Amount, -100.0f, 100.0f);
    // Both modes come from a single load, so the pair cannot mix an old mode with a new one. A
    // word of 6 (binary 0110) gives filter 1 mode 2 and filter 2 mode 1; a null pointer gives mode
    // 0 for both.
    const std::uint32_t word = filterModes != nullptr ? filterModes->load (std::memory_order_acquire) : 0u;
    p.filter1Mode = static_cast<std::int32_t> (word & 3u);
    p.filter2Mode = static_cast<std::int32_t> ((word >> 2) & 3u);
    p.filter1Vintage = value (g.vintage1, 0.0f) > 0.5f;
    p.filter2Vintage = value (g.vintage2, 0.0f) > 0.5f;
    p.filter2Cutoff = static_cast<double> (params.clamped (g.cutoff2, 1000.0f, 20.0f, 20000.0f));
    p.filter2Resonance = d (g.res2, 0.0f, 1.0f);
    p.filter2Drive = d (g.drive2, -12.0f, 36.0f);
    p.filter2EnvAmount = d (g.env2Amount, -100.0f, 100.0f);
    for (std::size_t n = 0; n < 3; ++n)
    {
        p.oscFilterRoute[n] = i (osc[n].filterRoute, 0.0f, 0, 1);
        p.oscToFilter3[n] = value (osc[n].toFilter3, 0.0f) >= 0.5f;
        // Uses the same curve as the voice glide, so equal percentages give equal times.
        p.oscGlideSeconds[n] = glideFromPercent (value (osc[n].glide, 0.0f));
    }
    p.filter3Mode = i (g.mode3, 0.0f, 0, 9);
    p.filter3Cutoff = static_cast<double> (params.clamped (g.cutoff3, 1000.0f, 20.0f, 20000.0f));
    // Filter 3's resonance is in percent, so 40 becomes 0.4; filters 1 and 2 already deliver 0..1.
    p.filter3Resonance = std::clamp (static_cast<double> (value (g.res3, 0.0f)) / 100.0, 0.0, 1.0);
    p.filter3Drive = d (g.drive3, 0.0f, 12.0f);
    p.filter3EnvAmount = d (g.env3Amount, -100.0f, 100.0f);

    p.filter1EnvSource = i (g.source1, 1.0f, 0, 5);
    // Filter 2's source has an extra first step. 1..6 map to sources 0..5, so 4 gives 3, while 0
    // leaves the choice to the link switch: source 1 when linked or when the switch is missing,
    // source 2 otherwise.
    const auto s2 = i (g.source2, 0.0f, 0, 6);
    p.filter2EnvSource = s2 > 0 ? s2 - 1 : (params.isOn (g.link2, true) ? 1 : 2);
    p.filter3EnvSource = i (g.source3, 3.0f, 0, 5);
}

// Rebuilds the whole patch from the parameters. Whatever a caller has put on top of the patch is
// lost and must be applied again after this call.
void ParameterSync::readVoicePatch (VoicePatch& p, const PatchSourceFlags& sources) const noexcept
{
    // Starting afresh gives each field not read below its struct default and not the previous
    // block's value.
    p = VoicePatch {};
    for (int n = 0; n < 3; ++n)
        readOscillator (n, p.oscillators[static_cast<std::size_t> (n)]);
    p.drift = std::clamp (static_cast<double> (value (g.drift, 0.0f)), 0.0, 1.0);
    // The drift rate is in percent and is scaled to 0..1; the drift amount above already has that
    // range.
    p.driftRate = std::clamp (static_cast<double> (value (g.driftRate, 50.0f)), 0.0, 100.0) / 100.0;
    p.glideSeconds = glideFromPercent (value (g.glide, 0.0f));
    p.glideIndividual = value (g.glideMode, 0.0f) >= 0.5f;
    readFilters (p);
    // The default records count just for ids that were not found, because value() otherwise uses
    // the parameter table.
    p.ampEnv = readEnvelope (ampEnv, kAmpEnvelopeDefaults);
    p.filter1Env = readEnvelope (filter1Env, kModEnvelopeDefaults);
    p.filter2Env = readEnvelope (filter2Env, kModEnvelopeDefaults);
    p.filter3Env = readEnvelope (filter3Env, kModEnvelopeDefaults);
    p.env1 = readEnvelope (env1, kModEnvelopeDefaults);
    p.env2 = readEnvelope (env2, kModEnvelopeDefaults);
    // These flags are handed in by the caller, since they depend on the matrix and not on a
    // parameter read here.
    p.filter3EnvIsModSource = sources.filter3Env;
    p.env1IsModSource = sources.env1;
    p.env2IsModSource = sources.env2;
}

void ParameterSync::readLfoSettings (std::array<LfoSettings, 3>& settings) const noexcept
{
    // LFO 2 has its own fallbacks, rate 0.5 and shape 1, where LFOs 1 and 3 use rate 2 and shape
    // 0.
    static constexpr std::array<float, 3> kRates { 2.0f, 0.5f, 2.0f };
    static constexpr std::array<float, 3> kShapes { 0.0f, 1.0f, 0.0f };
    for (std::size_t n = 0; n < 3; ++n)
    {
        const auto& ids = lfo[n];
        auto& s = settings[n];
        s.rateHz = value (ids.rate, kRates[n]);
        s.depthPercent = value (ids.depth, 0.0f);
        // The editable switch overrides the shape choice and selects shape 6.
        s.shape = value (ids.editable, 0.0f) >= 0.5f ? 6 : static_cast<std::int32_t> (std::lroundf (value (ids.shape, kShapes[n])));
        // The aftertouch switch overrides the destination with the fixed index 109; otherwise the
        // index is worked out from the raw values for this LFO.
        s.destination = value (ids.aftertouch, 0.0f) >= 0.5f ? 109 : state::combinedDestinationIndex (params.raw(), static_cast<int> (n));
        s.sync = value (ids.sync, 0.0f) >= 0.5f;
        s.division = static_cast<std::int32_t> (std::lroundf (params.read (ids.division, 3.0f)));
        s.phaseMode = static_cast<std::int32_t> (std::lroundf (value (ids.phaseMode, 0.0f)));
        s.phasePositionDegrees = value (ids.phasePosition, 0.0f);
    }
}

// Reads go straight to params, so each literal fallback here applies both to an unknown id and to
// an unreadable value. The brace lists must follow the field order of the settings structs;
// continuous values are clamped and choices are rounded first.
void ParameterSync::readFxSettings (FxSettings& s) const noexcept
{
    const auto& r = params;
    const auto on = [&r] (int index, bool fallback) { return static_cast<std::uint8_t> (r.isOn (index, fallback) ? 1 : 0); };
    s.delay = { r.clamped (fx.delayTime, 375.0f, 20.0f, 2000.0f), r.clamped (fx.delayFeedback, 35.0f, 0.0f, 90.0f),
                r.clamped (fx.delayMix, 20.0f, 0.0f, 100.0f), r.isOn (fx.delayActive, true), r.isOn (fx.delaySync, false),
                r.rounded (fx.delayDivision, 2.0f, 0, 19), r.clamped (fx.stabilityDrift, 0.0f, 0.0f, 100.0f),
                r.clamped (fx.stabilityRate, 60.0f, 15.0f, 100.0f), r.clamped (fx.stabilityColor, 0.0f, 0.0f, 100.0f) };
    s.reverb.mode = r.rounded (fx.reverbMode, 11.0f, 0, 21);
    s.reverb.mixPercent = r.clamped (fx.reverbMix, 30.0f, 0.0f, 100.0f);
    s.reverb.decaySeconds = r.clamped (fx.reverbDecay, 3.0f, 0.2f, 20.0f);
    s.reverb.predelayMs = r.clamped (fx.reverbPredelay, 20.0f, 0.0f, 250.0f);
    s.reverb.sizePercent = r.clamped (fx.reverbSize, 75.0f, 0.0f, 100.0f);
    s.reverb.toneHz = r.clamped (fx.reverbTone, 8000.0f, 1000.0f, 20000.0f);
    s.reverb.driftPercent = r.clamped (fx.reverbDrift, 0.0f, 0.0f, 100.0f);
    s.reverb.dampHz = r.clamped (fx.reverbDamp, 6000.0f, 1000.0f, 12000.0f);
    s.saturation = { r.rounded (fx.satType, 0.0f, 0, 1), r.clamped (fx.satDrive, 30.0f, 0.0f, 100.0f),
                     r.clamped (fx.satTone, 0.0f, -100.0f, 100.0f), r.clamped (fx.satMix, 100.0f, 0.0f, 100.0f),
                     r.clamped (fx.satOutput, 0.0f, -24.0f, 12.0f) };
    s.lofi = { r.clamped (fx.lofiDrift, 0.0f, 0.0f, 100.0f), r.clamped (fx.lofiRate, 80.0f, 15.0f, 100.0f),
               r.clamped (fx.lofiMix, 100.0f, 0.0f, 100.0f), r.clamped (fx.lofiSpread, 0.0f, 0.0f, 100.0f),
               r.clamped (fx.lofiColor, 0.0f, 0.0f, 100.0f) };
    s.modulation = { r.rounded (fx.modType, 0.0f, 0, 1), r.clamped (fx.modRate, 0.5f, 0.05f, 50.0f),
                     r.clamped (fx.modDepth, 50.0f, 0.0f, 100.0f), r.clamped (fx.modFeedback, 0.0f, -90.0f, 90.0f),
                     r.clamped (fx.modMix, 50.0f, 0.0f, 100.0f), r.rounded (fx.fluxRange, 1.0f, 0, 1),
                     r.clamped (fx.fluxTime, 50.0f, 0.0f, 100.0f), r.rounded (fx.fluxShape, 0.0f, 0, 6),
                     r.clamped (fx.fluxDrive, 0.0f, 0.0f, 100.0f), r.rounded (fx.fluxStereo, 1.0f, 0, 1),
                     r.rounded (fx.fluxSync, 0.0f, 0, 1), r.rounded (fx.fluxDivision, 3.0f, 0, 7) };
    // The delay carries its state twice, as active and as delayOn. Copying one from the other
    // keeps them in step. A missing switch leaves the delay on, the other four effects off.
    s.delayOn = s.delay.active ? 1 : 0;
    s.reverbOn = on (fx.reverbActive, false);
    s.satOn = on (fx.satActive, false);
    s.lofiOn = on (fx.lofiActive, false);
    s.modOn = on (fx.modActive, false);
}

// Sets bit k for each switch that is on. An oscillator with just its reverb switch off gives 1 + 4
// + 8 + 16 = 29. A missing switch counts as on, so unresolved ids leave an oscillator routed to
// all five effects.
std::array<std::uint8_t, 3> ParameterSync::readFxMasks() const noexcept
{
    std::array<std::uint8_t, 3> masks {};
    for (std::size_t n = 0; n < 3; ++n)
        for (std::size_t k = 0; k < 5; ++k)
            if (params.isOn (osc[n].fx[k], true))
                masks[n] = static_cast<std::uint8_t> (masks[n] | (1u << k));
    return masks;
}

// A missing or non-finite master output gives full level.
float ParameterSync::masterLevel() const noexcept
{
    return params.clamped (g.masterOutput, 1.0f, 0.0f, 1.0f);
}

// Scaled from percent but not clamped: 25 gives 0.25.
float ParameterSync::masterAge() const noexcept
{
    return params.read (g.masterAge, 0.0f) / 100.0f;
}

bool ParameterSync::polyModeSelected() const noexcept
{
    return params.isOn (g.voiceMode, true);
}

bool ParameterSync::polyGlideOn() const noexcept
{
    return params.isOn (g.polyGlide, false);
}

bool ParameterSync::arpSynced() const noexcept
{
    return params.isOn (g.arpSync, true);
}

// This is the plain parameter; SoundEngine::process gives the arpeggiator the rate held by the
// modulation part instead.
float ParameterSync::arpFreeRateHz() const noexcept
{
    return params.read (g.arpRate, 8.0f);
}

// The mask keeps the subscript inside the four macros by wrapping: 4 reads the first one again.
float ParameterSync::macroPercent (int macro) const noexcept
{
    return params.read (g.macros[static_cast<std::size_t> (macro & 3)], 0.0f);
}

// Falls back to 100, while the macros fall back to 0.
float ParameterSync::aftertouchPercent() const noexcept
{
    return params.read (g.aftertouch, 100.0f);
}

float ParameterSync::keyTrackCentre() const noexcept
{
    return params.read (g.keyTrackCentre, 60.0f);
}

// Rounds to the nearest of the three steps, so 1.6 gives 2.
std::array<std::int32_t, 3> ParameterSync::lfoPitchSnaps() const noexcept
{
    std::array<std::int32_t, 3> snaps {};
    for (std::size_t k = 0; k < snaps.size(); ++k)
        snaps[k] = params.rounded (g.pitchSnaps[k], 0.0f, 0, 2);
    return snaps;
}

// The fallbacks span the whole MIDI note range, so a missing limit narrows nothing.
void ParameterSync::readKeyRanges (std::array<float, 3>& low, std::array<float, 3>& high) const noexcept
{
    for (std::size_t n = 0; n < 3; ++n)
    {
        low[n] = params.read (osc[n].keyLow, 0.0f);
        high[n] = params.read (osc[n].keyHigh, 127.0f);
    }
}

// Masking can switch an effect off but not on: one already off in settings stays off even when its
// bit is set. Bits of 18 (2 + 16) keep the reverb and modulation states and turn off delay,
// saturation and lo-fi.
void ParameterSync::maskFxSettings (const FxSettings& settings, FxSettings& out, std::uint8_t bits) noexcept
{
    out = settings;
    if ((bits & 1u) == 0)
    {
        // Both delay flags are cleared, since readFxSettings keeps them equal.
        out.delayOn = 0;
        out.delay.active = false;
    }
    if ((bits & 2u) == 0)
        out.reverbOn = 0;
    if ((bits & 4u) == 0)
        out.satOn = 0;
    if ((bits & 8u) == 0)
        out.lofiOn = 0;
    if ((bits & 16u) == 0)
        out.modOn = 0;
}
} // namespace tarvelo::dsp

/*
 * Produces synth voice patches from two sources, a flat array of preset values and a generated
 * sound recipe. For presets, parameter names are resolved once to indices, and the fields are read
 * through a small reader that limits or rescales them. The recipe path instead overwrites the
 * oscillators' main settings, the first filter with its envelope, and the amplifier envelope in a
 * patch the caller supplies, leaving the rest as it was. The release helpers return the same pair
 * of time and curve for either source.
 */
#include "phrases/LayerPatchConversion.h"

#include "engine/render/ParameterReader.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tarvelo::onenote
{
namespace
{
// Filled by position in oscillatorIds, and all members are int, so moving one here without moving
// its lookup would swap parameters with no compile error.
struct OscillatorIds
{
    int type, octave, semitone, fine, pan, voices, unison, spread, level, mode, table, position, glide, filter, filterC;
};
struct EnvelopeIds
{
    int attack, decay, sustain, release, curveAttack, curveDecay, curveRelease;
};
struct FilterIds
{
    int frequency, resonance, drive, amount, mode, source;
};
struct PresetIds
{
    std::array<OscillatorIds, 3> oscillators;
    int drift, driftRate, glide, glideMode, filter2Link;
    std::array<FilterIds, 3> filters;
    EnvelopeIds amp, filter1Env, filter2Env, filter3Env, aux, aux2;
};

int idx (const std::string& id) { return dsp::ParameterReader::indexOf (id); }

OscillatorIds oscillatorIds (const std::string& p)
{
    return { idx (p + "type"),   idx (p + "octave"),         idx (p + "semitone"),          idx (p + "fine"),
             idx (p + "pan"),    idx (p + "voices"),         idx (p + "unison"),            idx (p + "spread"),
             idx (p + "level"),  idx (p + "mode"),           idx (p + "wavetable.table"),   idx (p + "wavetable.position"),
             idx (p + "glide"),  idx (p + "filter"),         idx (p + "filterC") };
}
EnvelopeIds envelopeIds (const std::string& p)
{
    return { idx (p + "attack"), idx (p + "decay"), idx (p + "sustain"), idx (p + "release"),
             idx (p + "curve.attack"), idx (p + "curve.decay"), idx (p + "curve.release") };
}
FilterIds filterIds (const std::string& p)
{
    return { idx (p + "frequency"), idx (p + "resonance"), idx (p + "drive"),
             idx (p + "env.amount"), idx (p + "mode"), idx (p + "env.source") };
}

const PresetIds& presetIds()
{
    // A function-local static, so the string lookups run once, on the first call, and C++
    // guarantees that concurrent first calls initialise it once. The entries are positional and
    // must follow the member order of PresetIds.
    static const PresetIds ids {
        { oscillatorIds ("osc1."), oscillatorIds ("osc2."), oscillatorIds ("osc3.") },
        idx ("engine.drift"), idx ("engine.drift.rate"), idx ("voice.glide"), idx ("voice.glide.mode"),
        idx ("filter2.env.link"),
        { filterIds ("filter."), filterIds ("filter2."), filterIds ("filter3.") },
        envelopeIds ("amp."), envelopeIds ("filter.env."), envelopeIds ("filter2.env."), envelopeIds ("filter3.env."),
        envelopeIds ("aux.env."), envelopeIds ("aux2.env."),
    };
    return ids;
}

// Reads the preset values by parameter index.
class PresetValues
{
public:
    explicit PresetValues (const std::array<float, kLayerPresetValueCount>& v) noexcept : values (v) {}

    [[nodiscard]] float raw (int index) const noexcept
    {
        // An index outside the array reads as 0, which the caller's limits still apply to: a voice
        // count then becomes 1 and a cutoff 20.
        return index >= 0 && index < kLayerPresetValueCount ? values[static_cast<std::size_t> (index)] : 0.0f;
    }
    [[nodiscard]] double clamped (int index, double low, double high) const noexcept
    {
        return std::clamp (static_cast<double> (raw (index)), low, high);
    }
    // lround rounds halves away from zero, so 2.5 gives 3 and -1.5 gives -2.
    [[nodiscard]] std::int32_t rounded (int index) const noexcept { return static_cast<std::int32_t> (std::lround (raw (index))); }
    [[nodiscard]] std::int32_t rounded (int index, std::int32_t low, std::int32_t high) const noexcept
    {
        return std::clamp (rounded (index), low, high);
    }
    [[nodiscard]] bool isOn (int index) const noexcept { return raw (index) >= 0.5f; }
    // Glide times: x = v clamped 0..100, / 100; the member is 2x².
    [[nodiscard]] double glide (int index) const noexcept
    {
        // A value of 50 gives 0.5 and 100 gives 2, so the lower half of the range covers only a
        // quarter of the time and short glides get finer steps.
        const auto x = clamped (index, 0.0, 100.0) / 100.0;
        return 2.0 * x * x;
    }

private:
    const std::array<float, kLayerPresetValueCount>& values;
};

void convertOscillator (const PresetValues& v, const OscillatorIds& id, dsp::OscillatorPatch& o)
{
    o.type = v.rounded (id.type, 0, 7);
    o.octave = v.rounded (id.octave, -2, 2);
    o.semitone = v.clamped (id.semitone, -12.0, 12.0);
    o.fineCents = v.clamped (id.fine, -50.0, 50.0);
    // Pan, like unison below, is stored as a percentage: -50 becomes -0.5, and anything past 100
    // either way is held at full.
    o.pan = std::clamp (v.raw (id.pan) / 100.0, -1.0, 1.0);
    o.unisonVoices = v.rounded (id.voices, 1, 8);
    o.unisonDetune = std::clamp (v.raw (id.unison) / 100.0, 0.0, 1.0);
    o.spread = v.clamped (id.spread, 0.0, 50.0);
    o.level = v.clamped (id.level, 0.0, 1.2589254);
    o.sourceMode = v.rounded (id.mode);
    o.wavetableIndex = v.rounded (id.table);
    o.wavetablePosition = v.raw (id.position) / 100.0f;
}

dsp::EnvelopeSettings convertEnvelope (const PresetValues& v, const EnvelopeIds& id)
{
    // Times are limited to 0..10 in double and then narrowed, since the envelope settings are
    // floats; the curves below are taken as stored.
    const auto time = [&v] (int index) { return static_cast<float> (v.clamped (index, 0.0, 10.0)); };
    return { time (id.attack),        time (id.decay),          static_cast<float> (v.clamped (id.sustain, 0.0, 1.0)),
             time (id.release),       v.raw (id.curveAttack),   v.raw (id.curveDecay),
             v.raw (id.curveRelease) };
}

void convertFilters (const PresetValues& v, const PresetIds& ids, dsp::VoicePatch& p)
{
    const auto& [f1, f2, f3] = ids.filters;
    p.filter1Cutoff = v.clamped (f1.frequency, 20.0, 20000.0);
    p.filter1Resonance = v.clamped (f1.resonance, 0.0, 1.0);
    p.filter1Drive = v.clamped (f1.drive, -12.0, 36.0);
    p.filter1EnvAmount = v.clamped (f1.amount, -100.0, 100.0);
    p.filter1Mode = v.rounded (f1.mode, 0, 2);
    const auto mode2 = v.rounded (f2.mode, 0, 2);
    // Filters 1 and 2 cannot both have a nonzero mode, and filter 1 wins: with filter 1 at mode 1,
    // a stored 2 here becomes 0. Filter 1's mode must therefore be converted first.
    p.filter2Mode = mode2 > 0 && p.filter1Mode > 0 ? 0 : mode2;
    p.filter2Cutoff = v.clamped (f2.frequency, 20.0, 20000.0);
    p.filter2Resonance = v.clamped (f2.resonance, 0.0, 1.0);
    p.filter2Drive = v.clamped (f2.drive, -12.0, 36.0);
    p.filter2EnvAmount = v.clamped (f2.amount, -100.0, 100.0);
    p.filter3Mode = v.rounded (f3.mode, 0, 9);
    p.filter3Cutoff = v.clamped (f3.frequency, 20.0, 20000.0);
    // Resonance is a percentage for this filter but 0..1 for the other two, so 75 becomes 0.75.
    p.filter3Resonance = std::clamp (v.raw (f3.resonance) / 100.0, 0.0, 1.0);
    p.filter3Drive = v.clamped (f3.drive, 0.0, 12.0);
    p.filter3EnvAmount = v.clamped (f3.amount, -100.0, 100.0);
    p.filter1EnvSource = v.rounded (f1.source, 0, 5);
    const auto source2 = v.rounded (f2.source, 0, 6);
    // A stored 0 defers to the link switch, giving source 1 when it is on and 2 when off. Other
    // values are one above the patch's numbering, so 6 becomes 5.
    p.filter2EnvSource = source2 > 0 ? source2 - 1 : (v.isOn (ids.filter2Link) ? 1 : 2);
    p.filter3EnvSource = v.rounded (f3.source, 0, 5);
}
} // namespace

dsp::VoicePatch convertLayerPresetValues (const std::array<float, kLayerPresetValueCount>& values)
{
    const auto& ids = presetIds();
    const PresetValues v (values);
    dsp::VoicePatch p {};
    for (std::size_t n = 0; n < 3; ++n)
    {
        const auto& id = ids.oscillators[n];
        convertOscillator (v, id, p.oscillators[n]);
        p.oscGlideSeconds[n] = v.glide (id.glide);
        p.oscFilterRoute[n] = v.rounded (id.filter, 0, 1);
        p.oscToFilter3[n] = v.isOn (id.filterC);
    }
    p.drift = v.clamped (ids.drift, 0.0, 1.0);
    p.driftRate = v.clamped (ids.driftRate, 0.0, 100.0) / 100.0;
    p.glideSeconds = v.glide (ids.glide);
    p.glideIndividual = v.isOn (ids.glideMode);
    convertFilters (v, ids, p);
    p.ampEnv = convertEnvelope (v, ids.amp);
    p.filter1Env = convertEnvelope (v, ids.filter1Env);
    p.filter2Env = convertEnvelope (v, ids.filter2Env);
    p.filter3Env = convertEnvelope (v, ids.filter3Env);
    p.env1 = convertEnvelope (v, ids.aux);
    p.env2 = convertEnvelope (v, ids.aux2);
    p.filter3EnvIsModSource = false;
    p.env1IsModSource = false;
    p.env2IsModSource = false;
    return p;
}

// The patch is written only once a table row is found, so on false the caller's patch is
// unchanged.
bool fillPatchFromLayerPreset (std::int32_t layer, std::int32_t row, dsp::VoicePatch& out)
{
    const auto tableRow = layerPresetTableRow (layer, row);
    if (tableRow < 0)
        return false;
    out = convertLayerPresetValues (kLayerSoundPresets[static_cast<std::size_t> (tableRow)].values);
    return true;
}

float layerGainDb (const SoundRecipe& recipe) noexcept
{
    // Gains of 1 or less give 0 dB, which also keeps zero and negative values out of the
    // logarithm; a gain of 2 gives about 6.02 dB.
    return 20.0f * std::log10 (std::max (recipe.gain, 1.0f));
}

void applyRecipeToPatch (const SoundRecipe& recipe, float gainDb, dsp::VoicePatch& patch) noexcept
{
    static constexpr std::int32_t kWaveformTypes[] { 7, 0, 1, 2 };
    // Resets tuning, unison, level and routing on all three oscillators, so that these settings of
    // the incoming patch do not colour the recipe's sound. Wavetable choice and glide times are
    // left alone.
    for (std::size_t n = 0; n < 3; ++n)
    {
        auto& o = patch.oscillators[n];
        o.octave = 0;
        o.semitone = 0.0;
        o.fineCents = 0.0;
        o.pan = recipe.oscBipolar;
        o.unisonVoices = 1;
        o.unisonDetune = 0.0;
        o.spread = 0.0;
        o.level = 0.0;
        o.sourceMode = 0;
        patch.oscFilterRoute[n] = 0;
        patch.oscToFilter3[n] = false;
    }
    auto& [o1, o2, o3] = patch.oscillators;
    // Waveforms above 3 use the last table entry: 0 gives type 7, while 3 and 9 both give type 2.
    o1.type = kWaveformTypes[std::min (recipe.waveform, 3u)];
    o1.level = recipe.oscLevel * 3.0;
    o1.fineCents = -recipe.detune * 0.5;
    // The copy replaces every field of the second oscillator, so it must come after the first is
    // set up and before the second gets its own tuning and level. A detune of 10 puts the pair at
    // -5 and +5 cents; at 0 the second is silent.
    o2 = o1;
    o2.fineCents = recipe.detune * 0.5;
    o2.level = recipe.detune > 0.0f ? recipe.oscLevel * 1.5 : 0.0;
    o3.type = 5;
    o3.level = static_cast<double> (recipe.oscLevel) * recipe.auxOscLevel;
    patch.filter1Mode = 0;
    patch.filter1Cutoff = recipe.cutoff;
    patch.filter1Resonance = recipe.resonance;
    // The gain goes into the first filter's drive and not into the oscillator levels, so it is
    // expected in decibels, as layerGainDb returns it.
    patch.filter1Drive = gainDb;
    // Rescales the recipe's amount so that 6 becomes 100 and 3 becomes 50.
    patch.filter1EnvAmount = recipe.filterEnvAmount * 100.0 / 6.0;
    patch.ampEnv = { recipe.attack, recipe.decay, recipe.sustain, recipe.release, 0.0f, 0.0f, 0.0f };
    patch.filter1Env = { 0.001f, recipe.filterEnvDecay, 0.0f, recipe.release, 0.0f, 0.0f, 0.0f };
    patch.filter1EnvSource = 1;
}

LayerRelease releaseOfPreset (const dsp::VoicePatch& converted) noexcept
{
    return { converted.ampEnv.release, converted.ampEnv.releaseCurve };
}

// The curve is 0 to match the amplifier envelope that applyRecipeToPatch writes, so both report
// the same release.
LayerRelease releaseOfRecipe (const SoundRecipe& recipe) noexcept { return { recipe.release, 0.0f }; }
} // namespace tarvelo::onenote

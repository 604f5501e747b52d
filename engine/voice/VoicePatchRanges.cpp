/*
 * Brings a voice patch into the ranges the voice accepts, working on a copy. Constant tables pair
 * a pointer to a field with its limits and fallback, and applyTable runs one table over one
 * record. Fields that do not fit the tables, such as the float wavetable position, the arrays and
 * the envelopes, are limited one by one in sanitizeVoicePatch. A new numeric field needs a table
 * row or a step there, or it passes through unchecked; the bool fields are copied as they are.
 */
#include "engine/voice/VoicePatchRanges.h"

#include "engine/voice/UnisonUnit.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <type_traits>

namespace tarvelo::dsp
{
namespace
{
// One row of a limit table. Only the floating-point rows have a use for nonFinite, since an
// integer is always finite.
template <typename Record, typename Field>
struct Range
{
    Field Record::*field;
    Field low;
    Field high;
    Field nonFinite;
};

template <typename Record>
using RealRange = Range<Record, double>;
template <typename Record>
using IntRange = Range<Record, std::int32_t>;

constexpr RealRange<OscillatorPatch> kOscillatorReals[] {
    { &OscillatorPatch::semitone, -12.0, 12.0, 0.0 },
    { &OscillatorPatch::fineCents, -50.0, 50.0, 0.0 },
    { &OscillatorPatch::pan, -1.0, 1.0, 0.0 },
    { &OscillatorPatch::unisonDetune, 0.0, 1.0, 0.0 },
    { &OscillatorPatch::spread, 0.0, 50.0, 0.0 },
    { &OscillatorPatch::level, 0.0, UnisonUnit::kMaxLevel, 0.0 },
};

constexpr IntRange<OscillatorPatch> kOscillatorInts[] {
    { &OscillatorPatch::type, 0, 7, 0 },
    { &OscillatorPatch::sourceMode, 0, 2, 0 },
    { &OscillatorPatch::wavetableIndex, 0, 9, 0 },
    { &OscillatorPatch::octave, -2, 2, 0 },
    { &OscillatorPatch::unisonVoices, 1, 8, 1 },
};

constexpr RealRange<VoicePatch> kVoiceReals[] {
    { &VoicePatch::drift, 0.0, 1.0, 0.0 },
    { &VoicePatch::driftRate, 0.0, 1.0, 0.5 },
    { &VoicePatch::glideSeconds, 0.0, 2.0, 0.0 },
    { &VoicePatch::filter1Cutoff, 20.0, 20000.0, 1000.0 },
    { &VoicePatch::filter1Resonance, 0.0, 1.0, 0.0 },
    { &VoicePatch::filter1Drive, -12.0, 36.0, 0.0 },
    { &VoicePatch::filter1EnvAmount, -100.0, 100.0, 0.0 },
    { &VoicePatch::filter2Cutoff, 20.0, 20000.0, 1000.0 },
    { &VoicePatch::filter2Resonance, 0.0, 1.0, 0.0 },
    { &VoicePatch::filter2Drive, -12.0, 36.0, 0.0 },
    { &VoicePatch::filter2EnvAmount, -100.0, 100.0, 0.0 },
    { &VoicePatch::filter3Cutoff, 20.0, 20000.0, 1000.0 },
    { &VoicePatch::filter3Resonance, 0.0, 1.0, 0.0 },
    { &VoicePatch::filter3Drive, 0.0, 12.0, 0.0 },
    { &VoicePatch::filter3EnvAmount, -100.0, 100.0, 0.0 },
};

constexpr IntRange<VoicePatch> kVoiceInts[] {
    { &VoicePatch::filter1Mode, 0, 2, 0 },
    { &VoicePatch::filter2Mode, 0, 2, 0 },
    { &VoicePatch::filter3Mode, 0, 9, 0 },
    { &VoicePatch::filter1EnvSource, 0, 5, 0 },
    { &VoicePatch::filter2EnvSource, 0, 5, 0 },
    { &VoicePatch::filter3EnvSource, 0, 5, 0 },
};

// Infinity takes the fallback too, not the nearer limit: a cutoff of 50000 becomes 20000, but an
// infinite one becomes 1000.
double limit (double v, double low, double high, double nonFinite) noexcept
{
    return std::isfinite (v) ? std::clamp (v, low, high) : nonFinite;
}

template <typename Record, typename Table>
void applyTable (Record& record, const Table& table) noexcept
{
    for (const auto& r : table)
    {
        // The type of the limits picks the branch at compile time, so one function serves both
        // kinds of table.
        if constexpr (std::is_same_v<std::decay_t<decltype (r.low)>, double>)
            record.*r.field = limit (record.*r.field, r.low, r.high, r.nonFinite);
        else
            record.*r.field = std::clamp (record.*r.field, r.low, r.high);
    }
}
} // namespace

VoicePatch sanitizeVoicePatch (const VoicePatch& patch) noexcept
{
    VoicePatch p = patch;
    for (auto& o : p.oscillators)
    {
        applyTable (o, kOscillatorReals);
        applyTable (o, kOscillatorInts);
        o.wavetablePosition = std::isfinite (o.wavetablePosition) ? std::clamp (o.wavetablePosition, 0.0f, 1.0f) : 0.0f;
    }
    applyTable (p, kVoiceReals);
    applyTable (p, kVoiceInts);
    for (auto& g : p.oscGlideSeconds)
        g = limit (g, 0.0, 2.0, 0.0);
    for (auto& r : p.oscFilterRoute)
        r = std::clamp (r, 0, 1);
    // The list holds pointers so that the results land in p; a list of the settings themselves
    // would hold copies.
    for (auto* e : { &p.ampEnv, &p.filter1Env, &p.filter2Env, &p.filter3Env, &p.env1, &p.env2 })
        *e = sanitizeEnvelopeSettings (*e);
    return p;
}
} // namespace tarvelo::dsp

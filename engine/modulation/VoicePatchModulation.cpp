/*
 * Moves values between a VoicePatch and the flat slot array by way of two visitor templates that
 * pair each field with its slot. Reading and writing go through the same visitors, so the two
 * directions cannot disagree on a slot. Octaves stay outside the visitors because they need
 * rounding and are written only on request.
 */
#include "engine/modulation/VoicePatchModulation.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
// Slots of the fields, from the destination table.
constexpr std::size_t kFilter1 = 0, kFilter2 = 57, kFilter3 = 64; // cutoff, resonance, drive
constexpr std::size_t kFilter1EnvAmount = 16, kFilter2EnvAmount = 60, kFilter3EnvAmount = 67;
// For oscillator fields the constant is the slot of the first oscillator, and the other two follow
// it: level takes slots 9, 10 and 11.
constexpr std::size_t kSemitone = 3, kPan = 6, kLevel = 9, kFine = 12, kUnison = 46, kSpread = 49;
constexpr std::size_t kWavetablePosition = 61, kOscGlide = 54, kOctave = 99;
constexpr std::size_t kDrift = 15, kDriftRate = 52, kGlide = 53;
constexpr std::size_t kFirstEnvelope = 74; // amp, filter 1-3, env 1-2: attack, decay, sustain, release each

// Visits every field that the modulation reads and writes, with its slot.
template <typename Patch, typename Visit>
void forEachModulatedField (Patch& patch, Visit&& visit)
{
    visit (kFilter1, patch.filter1Cutoff);
    visit (kFilter1 + 1, patch.filter1Resonance);
    visit (kFilter1 + 2, patch.filter1Drive);
    visit (kFilter1EnvAmount, patch.filter1EnvAmount);
    visit (kFilter2, patch.filter2Cutoff);
    visit (kFilter2 + 1, patch.filter2Resonance);
    visit (kFilter2 + 2, patch.filter2Drive);
    visit (kFilter2EnvAmount, patch.filter2EnvAmount);
    visit (kFilter3, patch.filter3Cutoff);
    visit (kFilter3 + 1, patch.filter3Resonance);
    visit (kFilter3 + 2, patch.filter3Drive);
    visit (kFilter3EnvAmount, patch.filter3EnvAmount);
    visit (kDrift, patch.drift);
    visit (kDriftRate, patch.driftRate);
    visit (kGlide, patch.glideSeconds);
    for (std::size_t n = 0; n < 3; ++n)
    {
        auto& osc = patch.oscillators[n];
        visit (kOscGlide + n, patch.oscGlideSeconds[n]);
        visit (kWavetablePosition + n, osc.wavetablePosition);
        visit (kSemitone + n, osc.semitone);
        visit (kPan + n, osc.pan);
        visit (kLevel + n, osc.level);
        visit (kFine + n, osc.fineCents);
        visit (kUnison + n, osc.unisonDetune);
        visit (kSpread + n, osc.spread);
    }
}

// Kept apart from forEachModulatedField so that the write-back can skip the envelopes.
template <typename Patch, typename Visit>
void forEachEnvelopeStage (Patch& patch, Visit&& visit)
{
    // The order of this list and of the four visits below fixes the slots: env1 is entry 4, so its
    // attack is 74 + 4 * 4 = 90 and its sustain 92. Reordering either would silently move values
    // to other stages.
    const auto envelopes = { &patch.ampEnv, &patch.filter1Env, &patch.filter2Env, &patch.filter3Env, &patch.env1, &patch.env2 };
    std::size_t slot = kFirstEnvelope;
    for (auto* envelope : envelopes)
    {
        visit (slot++, envelope->attack);
        visit (slot++, envelope->decay);
        visit (slot++, envelope->sustain);
        visit (slot++, envelope->release);
    }
}

template <typename Field>
void readBack (Field& field, float value) noexcept
{
    field = static_cast<Field> (value);
}
} // namespace

// Writes just the slots that have a patch field here; the other entries of values keep what they
// held.
void buildModulationBase (ModulationValues& values, const VoicePatch& patch) noexcept
{
    const auto take = [&values] (std::size_t slot, const auto& field) { values[slot] = static_cast<float> (field); };
    forEachModulatedField (patch, take);
    forEachEnvelopeStage (patch, take);
    for (std::size_t n = 0; n < 3; ++n)
        values[kOctave + n] = static_cast<float> (patch.oscillators[n].octave);
}

void applyModulatedValuesToPatch (VoicePatch& out, const ModulationValues& values, const VoicePatch& in, PatchModulationFlags flags) noexcept
{
    // The full copy comes first, so whatever is not written back below, including envelopes and
    // octaves whose flag is off, keeps the value and precision of in.
    out = in;
    const auto give = [&values] (std::size_t slot, auto& field) { readBack (field, values[slot]); };
    forEachModulatedField (out, give);
    if (flags.envelopeTimeModulated)
        forEachEnvelopeStage (out, give);
    // Rounds to the nearest integer before clamping: 1.6 becomes 2, and 2.7 becomes 3 and then 2.
    if (flags.octaveModulated)
        for (std::size_t n = 0; n < 3; ++n)
            out.oscillators[n].octave = static_cast<std::int32_t> (std::clamp (std::lround (values[kOctave + n]), -2L, 2L));
}

// Levels are among the fields that applyModulatedValuesToPatch writes, so zeros set here are
// overwritten if that call later writes the same patch from unrouted values.
void applyOneNoteRoleRouting (int channel, VoicePatch& patch) noexcept
{
    if (channel < 1 || channel > 3)
        return;
    // kept is a zero-based index, so channel 1 silences oscillators[0] and oscillators[2].
    const std::size_t kept = channel == 1 ? 1 : (channel == 2 ? 0 : 2);
    for (std::size_t n = 0; n < 3; ++n)
        if (n != kept)
            patch.oscillators[n].level = 0.0;
}
} // namespace tarvelo::dsp

#pragma once

#include "engine/modulation/ModulationValues.h"
#include "engine/voice/VoicePatch.h"

// The bridge between a VoicePatch and the modulation's value slots: the base values taken from
// a patch, the modulated values written back into one, and the One Note role routing that keeps
// one oscillator per layer channel. Allocation-free. [audio]
namespace tarvelo::dsp
{
struct PatchModulationFlags
{
    bool envelopeTimeModulated = false; // write the six envelopes' stage values back
    bool octaveModulated = false;       // write the oscillator octaves back (rounded, -2..2)
};

// Copies the patch's modulatable fields into their slots (doubles to floats, integers converted).
void buildModulationBase (ModulationValues& values, const VoicePatch& patch) noexcept;

// out = in with the modulatable fields replaced by the modulated values.
void applyModulatedValuesToPatch (VoicePatch& out, const ModulationValues& values, const VoicePatch& in, PatchModulationFlags flags) noexcept;

// For a voice on layer channel 1..3: channel 1 keeps oscillator 2, 2 keeps 1, 3 keeps 3; the
// other two levels become 0. Other channels are left alone. The caller checks that the One Note
// phrase plays with the loaded sound, role routing is on and no key range is restricted.
void applyOneNoteRoleRouting (int channel, VoicePatch& patch) noexcept;
} // namespace tarvelo::dsp

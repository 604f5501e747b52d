#pragma once

#include "engine/voice/VoicePatch.h"
#include "phrases/LayerSoundPresets.h"
#include "phrases/SoundRecipe.h"

#include <array>
#include <cstdint>

// How the legacy sound banks become voice patches: a layer preset converted from its parameter
// values, or a part's sound recipe mapped onto a simple three-oscillator patch. [any] thread;
// the parameter indices are resolved on the first call, so make one before the audio thread
// starts (the conversions themselves neither allocate nor lock).
namespace tarvelo::onenote
{
// The patch of parameter values 0..388: a default patch with every member One Note carries set
// from its parameter, clamped into the member's range.
[[nodiscard]] dsp::VoicePatch convertLayerPresetValues (const std::array<float, kLayerPresetValueCount>& values);
// The converted preset row of a layer into out and true; false with out unchanged when the
// layer (0..2) or the row (0..9, 0..10 for layer 2) is out of range.
bool fillPatchFromLayerPreset (std::int32_t layer, std::int32_t row, dsp::VoicePatch& out);

// 20 log10 of the recipe's gain, at least 0 dB.
[[nodiscard]] float layerGainDb (const SoundRecipe& recipe) noexcept;
// Sets the members a recipe sound carries (oscillators, filter 1 and its envelope, the amplifier
// envelope); every other member stays as the caller's patch had it.
void applyRecipeToPatch (const SoundRecipe& recipe, float gainDb, dsp::VoicePatch& patch) noexcept;

// The release a layer channel's voices take: seconds and curve.
struct LayerRelease
{
    float seconds = 0.0f;
    float curve = 0.0f;
};
[[nodiscard]] LayerRelease releaseOfPreset (const dsp::VoicePatch& converted) noexcept;
[[nodiscard]] LayerRelease releaseOfRecipe (const SoundRecipe& recipe) noexcept;
} // namespace tarvelo::onenote

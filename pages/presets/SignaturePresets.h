#pragma once

#include "presets/PresetSource.h"

#include <juce_core/juce_core.h>

#include <array>

// The curated factory presets the browser's "Signature Presets" filter and the preset bar's
// stepping order list, as { name, author, bank } rows written by the factory preset generator.
namespace tarvelo::ui
{
struct SignaturePresetRow
{
    const char* name;
    const char* author;
    const char* bank;
};

inline constexpr SignaturePresetRow kSignaturePresets[] = {
#include "factory/SignaturePresetRows.inc"
};

// A factory preset outside any "QUORVANE GOLD" bank whose name, author and bank equal one row's,
// each ignoring case.
[[nodiscard]] bool isSignaturePreset (const state::PresetMetadata& preset);
} // namespace tarvelo::ui

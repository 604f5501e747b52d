#pragma once

#include "skin/effects/package/EffectsSkinPackage.h"
#include "skin/package/Package.h"

#include <array>
#include <cstddef>

// The checks a destination view's skin package must pass before its pedal slot takes it: its
// identity, its crop on the effects canvas, its rotaries (the pedal's count, matched one to one
// with the projection's "KN-" controls and their parameters) and, in a production package, the
// 129 normalised states of every rotary. [a loading worker thread]
namespace tarvelo::skin::native
{
// The rotaries of each pedal, by engine index: delay, reverb, saturation, lo-fi, modulation.
inline constexpr std::array<std::size_t, kPedalCount> kPedalRotaryCounts { 6, 6, 4, 5, 6 };

// Throws std::runtime_error with the sentence of the first failed check.
void checkDestinationView (const EffectsSkinPackage::DestinationView& view, const Package& viewPackage, std::size_t engine,
                           const EffectsSkinPackage& effects);

// The production contract of every control of the package: 129 frames, frame i at i / 128 within
// 0.000001. Throws the first sentence for a frame count that differs, the second for a value.
void checkRotaryStates (const Package& package, const char* countMessage, const char* contractMessage);
} // namespace tarvelo::skin::native

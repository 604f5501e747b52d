#pragma once

#include "models/UiModel.h"

// Which of its three sources an oscillator plays, and the parameters that say so. [message]
namespace tarvelo::ui
{
inline constexpr int kNumOscillators = 3;

constexpr bool isOscillator (int oscillator) noexcept { return oscillator >= 0 && oscillator < kNumOscillators; }

inline constexpr int kAnalogSource = 0;
inline constexpr int kWavetableSource = 1;
inline constexpr int kOneShotSource = 2;

// The parameters of one oscillator that choose and shape its source.
struct OscillatorControls
{
    preview::Control type, mode, table, position, oneShot;
};

// Oscillator 0..2; the caller checks the range.
OscillatorControls oscillatorControls (int oscillator);

// kOneShotSource when the oscillator's one-shot switch is at 0.5 or above, else kWavetableSource
// when its mode is, else kAnalogSource; kAnalogSource without a model or for an oscillator
// outside 0..2.
int oscillatorSourceKind (const preview::UiModel* model, int oscillator);
} // namespace tarvelo::ui

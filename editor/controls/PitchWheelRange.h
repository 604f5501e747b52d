#pragma once

#include "editor/controls/ControlEnvironment.h"

// The pitch wheel's range in whole semitones, as the settings menu and the preset bar show and
// set it: `pitchbend.range.up` upwards, `pitchbend.range.down` downwards, each 0..24 semitones
// over its normalised range. [message]
namespace tarvelo::ui
{
inline constexpr int kMaxPitchWheelSemitones = 24;

// The model's normalised value times 24, rounded.
[[nodiscard]] int pitchWheelRange (const ControlEnvironment& environment, bool up);
// One gesture writing semitones / 24 (semitones clamped to 0..24).
void setPitchWheelRange (const ControlEnvironment& environment, bool up, int semitones);
} // namespace tarvelo::ui

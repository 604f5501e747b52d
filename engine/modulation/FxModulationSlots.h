#pragma once

#include "engine/modulation/ModulationValues.h"
#include "engine/effects/FxSettings.h"

// The 28 effect values of an effects chain that the modulation moves, each with its value slot:
// they become base values and are taken back from a modulated copy. Allocation-free. [audio]
namespace tarvelo::dsp
{
// Writes the effect values of settings into their slots.
void writeFxModulationBase (ModulationValues& values, const FxSettings& settings) noexcept;
// Replaces the effect values of settings by the values of their slots.
void takeModulatedFxValues (FxSettings& settings, const ModulationValues& values) noexcept;
} // namespace tarvelo::dsp

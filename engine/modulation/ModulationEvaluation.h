#pragma once

#include "engine/modulation/LfoRoute.h"
#include "engine/modulation/MatrixRow.h"
#include "engine/modulation/ModulationContribution.h"
#include "engine/modulation/ModulationSources.h"
#include "engine/modulation/ModulationValues.h"

#include <array>

// The modulation arithmetic: source values and depths become contributions, which are summed
// per destination by its scale kind (linear, octaves, pitch, gain, resonance) and applied to
// the destination's value slots within its bounds. Allocation-free. [audio]
namespace tarvelo::dsp
{
constexpr int kMaxContributions = 27; // three LFO routes and 24 rows

// The LFO routes, then one entry per listed row (an out-of-range row contributes nothing).
// out holds at least 3 + rowCount entries; returns that count.
int buildModulationContributions (const ModulationSources& sources,
                                  const std::array<MatrixRow, 24>& rows,
                                  const int* rowList,
                                  int rowCount,
                                  const std::array<LfoRoute, 3>& lfoRoutes,
                                  ModulationContribution* out) noexcept;

void applyModulationContributions (ModulationValues& values, const ModulationContribution* contributions, int count) noexcept;

// Destination 0..109 at voice level whose every slot is one of the 18 interpolated per-voice slots.
bool isPerVoiceDestination (int destination) noexcept;
// The 18 slots that a cached per-voice evaluation interpolates: filter cutoffs, resonances and
// drives, oscillator pans and levels, wavetable positions.
extern const std::array<int, 18> kPerVoiceSlots;
} // namespace tarvelo::dsp

#pragma once

#include "engine/voice/VoiceMath.h"

#include <cstddef>

// One filter path's cutoffs over a run of its envelope's values: a sample whose value differs from
// the last one taken (a NaN differs from everything) takes the value and the map's cutoff there.
// Each sample's cutoff and taken value go into the rows; cutoff and last are the path's state.
// Under a constant map a row without zeros needs no step-by-step loop. [audio]
namespace tarvelo::dsp
{
void envelopeCutoffRows (const voicemath::EnvelopeCutoff& map, const float* value, std::size_t n, double& cutoff,
                         float& last, double* cutoffRow, float* valueRow) noexcept;
} // namespace tarvelo::dsp

#pragma once

#include "engine/voice/UnitChunk.h"

#include <cstddef>

// The oscillators' sums over their mono unison units, four samples side by side in AVX2: each
// sample's sums in unit order, as the sample loop adds them, so the bits are its bits. [audio]
namespace tarvelo::dsp::unitsums
{
constexpr std::size_t kOscillators = 3;

// The sums of the first `mixed` units for samples from 0 up to a multiple of four (none without
// AVX2): left[k][s], the unit outputs times gain[j][k] added from 0 in unit order. Returns the
// samples summed; the rest are the caller's.
std::size_t sumFourAtATime (const UnitRows& rows, std::size_t n, int mixed, const double (*gain)[kOscillators],
                            double (*left)[UnitChunk::kChunk]) noexcept;
} // namespace tarvelo::dsp::unitsums

#pragma once

#include "engine/voice/CustomWavetable.h"

#include <cstddef>
#include <memory>

// Band-limited custom wavetables from mono audio. [message or worker thread]
namespace tarvelo::dsp
{
// Null unless `count` is 1..256 whole frames of 2048 finite samples of magnitude at most 64, and
// the band-limited result is not silent. Every level drops DC and bin 1024; the whole table is
// scaled so that its peak is 0.98.
std::shared_ptr<const CustomWavetable> buildCustomWavetable (const float* samples, std::size_t count);
} // namespace tarvelo::dsp

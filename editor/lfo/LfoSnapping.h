#pragma once

#include "editor/lfo/LfoPitchReadout.h"

// The LFO graph's grids. Non-finite input counts as 0; a grid of 0 leaves the value free. [any]
namespace tarvelo::ui044
{
// x clamped to 0..1 and rounded to 1 / grid (grid at most 64).
float snapToTimeGrid (float x, int grid) noexcept;

// y clamped to -1..1 and rounded to 2 / grid across the range (grid at most 64).
float snapToValueGrid (float y, int grid) noexcept;

// y moved to the nearest whole step of the readout's semitones; unchanged without a scale or step.
float snapToPitchGrid (const LfoPitchReadout& readout, float y) noexcept;

// The readout's snap when it has a step, else the value grid.
float snapValue (const LfoPitchReadout& readout, float y, int valueGrid) noexcept;
} // namespace tarvelo::ui044

#pragma once

#include "engine/modulation/EditableShape.h"

// The two-point shape an LFO graph shows for a built-in waveform. [any]
namespace tarvelo::ui044
{
// The default shape with baseline mode min(shapeIndex + 1, 6), smoothing clamped to 1e-9..0.49,
// baseline value clamped to -1..1 and the points (0, w(0)) and (1, w(1)) of that waveform.
[[nodiscard]] dsp::mod::EditableShape makeBuiltinShape (int shapeIndex, float smoothing, float baseline);

// The smoothing of a 1 ms edge (at least one sample) as a fraction of one cycle at rateHz.
[[nodiscard]] float builtinEdgeSmoothing (double rateHz, double sampleRate);
} // namespace tarvelo::ui044

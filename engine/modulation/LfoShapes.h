#pragma once

#include "engine/modulation/EditableShape.h"

#include <cstdint>

// The LFO waveforms: the six built-in shapes and the editable shape with its optional baseline.
// Pure functions, shared by the LFO engine and the editor's LFO graphs. [any]
namespace tarvelo::dsp
{
enum LfoShape : int
{
    kLfoSine = 0,
    kLfoTriangle = 1,
    kLfoSaw = 2,
    kLfoRamp = 3,
    kLfoSquare = 4,
    kLfoSampleAndHold = 5,
    kLfoEditable = 6
};

// Shapes sine..square at phase 0..1 (clamped), -1..1; squareWidth is the square's edge width in cycles.
float builtInShapeValue (int shape, double phase, double squareWidth) noexcept;

// LFO 0..2's held value for one cycle, -1..1; the sequence restarts with the cycle counter.
float sampleAndHoldValue (int lfo, std::int64_t cycle) noexcept;

// The shape's baseline at phase 0..1: none (0), sine..square (1..5) or the constant value (6).
float evaluateLfoShape (const mod::EditableShape& shape, double phase) noexcept;

// The editable shape at phase 0..1 (non-finite counts as 0).
float evaluateEditableShape (const mod::EditableShape& shape, double phase) noexcept;

// The editable shape samples after a control period that starts at periodPhase (unwrapped).
float editableShapeAfter (const mod::EditableShape& shape, double periodPhase, double samples, double increment) noexcept;
} // namespace tarvelo::dsp

#pragma once

#include "engine/modulation/EditableShape.h"

#include <juce_core/juce_core.h>

#include <array>

// The `editableShapes` state text. Format 2 (written): [2, shape, shape, shape], a shape being
// [core, baselineShape, baselineFlags, baselineValue, smoothing]. Format 1 (older states, read
// only): [1, core, core], the third shape at its default. A core is
// [timeGrid, valueGrid, [x, y, curve, kind], ...] with 2 to 33 points. [any]
namespace tarvelo::state
{
using EditableShapes = std::array<dsp::mod::EditableShape, 3>;

juce::String writeEditableShapes (const EditableShapes& shapes);
juce::var writeEditableShape (const dsp::mod::EditableShape& shape);

// `requiredFormat` 1 or 2, or 0 for either. A string of at most 49,152 characters; any failure
// leaves `shapes` untouched.
bool readEditableShapes (const juce::var& value, EditableShapes& shapes, int requiredFormat);

// One core / one format-2 shape; `shape` is written only on success.
bool readEditableShapeV1 (const juce::var& value, dsp::mod::EditableShape& shape);
bool readEditableShapeV2 (const juce::var& value, dsp::mod::EditableShape& shape);
} // namespace tarvelo::state

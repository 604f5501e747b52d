#pragma once

#include "engine/modulation/EditableShape.h"

#include <juce_core/juce_core.h>

// The ".quorvane-lfo" file: one shape as a JSON object {"format", "version", "timeGrid",
// "valueGrid", "points": [[x, y, curve, kind], ...], "baseline": [mode, flags, baseline,
// smoothing]}. Version 2 is written; versions 1 (no "baseline") and 2 are read. [message]
namespace tarvelo::ui044
{
inline constexpr const char* kLfoShapeFileExtension = "quorvane-lfo";
inline constexpr const char* kLfoShapeFileFilter = "*.quorvane-lfo";
inline constexpr int kMaxLfoShapeFileBytes = 16384;

juce::var writeLfoShapeFile (const dsp::mod::EditableShape& shape);

// The whole file text: the object on one line, ending in CR LF, without a byte-order mark.
juce::String lfoShapeFileText (const dsp::mod::EditableShape& shape);

// True and `shape` filled when `value` is a valid, canonical shape object; on failure `shape`
// is untouched.
bool readLfoShapeFile (const juce::var& value, dsp::mod::EditableShape& shape);
} // namespace tarvelo::ui044

#pragma once

#include "editor/preview/PreviewSource.h"
#include "engine/voice/WavetableBank.h"

#include <juce_graphics/juce_graphics.h>

// The waveform an oscillator preview strokes. Inside the bounds less 4 px on each side, a value v
// lies at the vertical centre minus 0.4 x v x the inner height. [message]
namespace tarvelo::ui
{
// Empty while the source shows a caption. A one-shot record holding a sample: 256 vertical bars,
// each a sub-path from its column's maximum to its minimum (clamped to -1..1), spread over the
// inner width. Otherwise 201 points of one cycle at phases i / 200.
juce::Path createWaveformPath (const PreviewSource& source, const dsp::WavetableBank& bank,
                               juce::Rectangle<float> bounds);

// The cycle of a wavetable or analog source at phase 0..1: a valid custom table read at level 0;
// else the built-in table between frames floor (4 x position) and the next (at most frame 4);
// the analog formulas (pulse widths 0.5, 0.29 and 0.15). 0 for the noise shapes and for a value
// that is not finite.
float cycleValue (const PreviewSource& source, const dsp::WavetableBank& bank, double phase);
} // namespace tarvelo::ui

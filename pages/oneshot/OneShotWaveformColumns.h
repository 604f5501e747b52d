#pragma once

#include "presets/format/OneShotPreview.h"

#include <juce_graphics/juce_graphics.h>

namespace tarvelo::ui
{
// The waveform of the visible part `view` (fractions of the sample) as one vertical segment per
// pixel column of the plot, at x = plot x + column: from the largest to the smallest value of the
// detail bins the column covers, zero always included, each clamped to -1..1 and drawn at 0.44 of
// the plot height per unit about its centre line. The cost follows the plot width, never the
// sample's length; values that are not numbers are skipped.
juce::Path makeWaveformColumns (const preview::OneShotPreview& source, juce::Range<double> view,
                                juce::Rectangle<float> plot);
} // namespace tarvelo::ui

#pragma once

#include "engine/output/ScopeFrame.h"

#include <juce_graphics/juce_graphics.h>

#include <cstddef>

// The plain scope of the waveform visualiser: a light panel with a centre line and both channels
// drawn one point per pixel column, with min-max bars where a column holds several samples. [message]
namespace tarvelo::ui044
{
// The first upward zero crossing of the left channel in the first half of the valid samples; 0
// when there is none.
std::size_t scopeTrigger (const dsp::ScopeFrame& snapshot);

void paintLightOscilloscope (juce::Graphics& g, juce::Rectangle<float> bounds, const dsp::ScopeFrame& snapshot,
                             float displayGain);
} // namespace tarvelo::ui044

#pragma once

#include <juce_graphics/juce_graphics.h>

// Draws one frame of a visualiser mode into the trail at width x height pixels. The editor reaches
// "lissajous" and "ribbon"; every other mode draws nothing. [message]
namespace tarvelo::ui044
{
class VisualizerState;

void paintVisualizerMode (const VisualizerState& state, juce::Graphics& g, float width, float height, int modeIndex,
                          juce::Colour colour, bool useModeColours, bool painterFlag, juce::Colour accent);
} // namespace tarvelo::ui044

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The stroking helpers of the visualiser painters and the native skins' scope drawing: curved
// joints, rounded caps, a thickness of at least 0.2 and an opacity clamped to 0..1 (a non-finite
// one counts as 0). [message]
namespace tarvelo::ui044
{
void strokePathWith (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float thickness, float opacity);

void strokePolyline (juce::Graphics& g, const std::vector<juce::Point<float>>& points, juce::Colour colour,
                     float thickness, float opacity, bool closed);

// A point of the component's scope area (inset by 8): x 0..1 left to right, y -1..1 bottom to top.
juce::Point<float> scopePoint (const juce::Component& component, float x, float y);
} // namespace tarvelo::ui044

#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tarvelo::ui
{
// The routing canvas's titles, column and oscillator captions and hints, in canvas units.
void paintRoutingCanvas (juce::Graphics& g);
} // namespace tarvelo::ui

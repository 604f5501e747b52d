#pragma once

#include <juce_graphics/juce_graphics.h>

// The two drawings of the main page's widgets that the native skins repeat in their artwork: the
// dice's roll rotation and the ribbed performance wheel. [message]
namespace tarvelo::ui::r73
{
// Radians for a roll phase: an ease-out full turn, 0 outside 0 < phase < 1 and for NaN.
[[nodiscard]] float diceRollAngle (float phase) noexcept;

// A ribbed wheel turned by value 0..1 (NaN draws 0.5) with its position mark, dimmed when disabled.
// Draws nothing when the area leaves no wheel.
void paintPerformanceWheel (juce::Graphics& g, juce::Rectangle<float> area, float value, bool enabled);
} // namespace tarvelo::ui::r73

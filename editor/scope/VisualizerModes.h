#pragma once

#include <juce_graphics/juce_graphics.h>

// The renderer's vocabulary of visualiser modes, by index. [any]
namespace tarvelo::ui044
{
inline constexpr int kVisualizerModeCount = 17;
inline constexpr int kTargetingMode = 3, kLissajousMode = 7, kRibbonMode = 15;

// The mode's name for an index 0..16.
const char* visualizerModeName (int index);

// The index of a mode name; a name not in the list gives the targeting mode.
int visualizerModeIndex (const juce::String& name);

// Whether the mode's trail fades instead of being cleared each frame.
bool isPersistentVisualizerMode (int index);

// The mode's own colour, used when mode colours are asked for.
juce::Colour visualizerModeColour (int index);
} // namespace tarvelo::ui044

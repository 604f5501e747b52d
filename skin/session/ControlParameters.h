#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace tarvelo::skin::native
{
// What input on a live page control edits: a knob's active parameter (its alternate one while its
// linked sync switch is on), else the component id when the tree has a parameter of that id, else
// nothing. [message]
juce::StringArray controlParameterIds (const juce::Component& component, const juce::AudioProcessorValueTreeState& parameters);
} // namespace tarvelo::skin::native

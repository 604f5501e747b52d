#pragma once

#include "engine/notes/ArpSettings.h"

#include <juce_core/juce_core.h>

#include <cstdint>

// The `arpeggiator` state text: a JSON object {"version": 1, "enabled", "latch", "mode",
// "rate", "octaves"} in this order. [any]
namespace tarvelo::state
{
juce::String writeArpeggiatorState (const dsp::ArpSettings& settings);
// The text of the settings a packed word holds.
juce::String writeArpeggiatorWord (std::uint32_t word);

// At most 512 characters, exactly the six keys, integers and bools in range; `word` is written
// only on success.
bool readArpeggiatorState (const juce::String& text, std::uint32_t& word);
} // namespace tarvelo::state

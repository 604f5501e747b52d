#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// The bytes that describe everything a live control's flat picture depends on: a header (ref,
// width, height, enabled, source id), then what its kind shows. Strings carry their terminating
// zero; integers and floats are 4 bytes, int64 8, little-endian; booleans 1 byte. Only equality
// matters. No value: the control cannot be described (or is being edited) and must be redrawn.
// [message]
namespace tarvelo::skin::native
{
std::optional<juce::MemoryBlock> controlSignature (juce::Component& component, const juce::String& ref);
} // namespace tarvelo::skin::native

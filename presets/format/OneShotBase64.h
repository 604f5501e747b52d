#pragma once

#include <juce_core/juce_core.h>

// The base64 text (standard alphabet, "=" padding) of a payload's compressed audio, decoded with
// the framework's decoder into a block sized for it beforehand. [any]
namespace tarvelo::state
{
// False when the text is not base64; `bytes` then holds what was decoded before the fault.
bool decodeOneShotBase64 (const juce::String& text, juce::MemoryBlock& bytes);
} // namespace tarvelo::state

#pragma once

#include <juce_core/juce_core.h>

#include <string_view>

// Lookups between a parameter's id text and its index in the id table. They may allocate
// (the first call builds a sorted index); never call them on the audio thread. [message]
namespace tarvelo::state
{
// -1 when no parameter has this id (exact, case-sensitive).
int parameterIndexOf (std::string_view id);
int parameterIndexOf (const juce::String& id);

// The id of parameter index 0..505; empty out of range.
juce::String parameterIdText (int index);
} // namespace tarvelo::state

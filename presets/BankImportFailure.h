#pragma once

#include <juce_core/juce_core.h>

// How the steps of the bank import end: false with one sentence in the error text. [any]
namespace tarvelo::state
{
inline bool failImport (juce::String& error, const juce::String& message)
{
    error = message;
    return false;
}

// A step's fallback sentence, used only when no earlier step has set the error text.
inline bool failImportUnlessSet (juce::String& error, const juce::String& fallback)
{
    if (error.isEmpty())
        error = fallback;
    return false;
}
} // namespace tarvelo::state

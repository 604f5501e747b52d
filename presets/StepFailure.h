#pragma once

#include <juce_core/juce_core.h>

// How the steps of a library operation end: false with one sentence in the error text. [any]
namespace tarvelo::state
{
inline bool failWith (juce::String& error, const juce::String& message)
{
    error = message;
    return false;
}

// A step's fallback sentence, used only when no earlier step has set the error text.
inline bool failUnlessSet (juce::String& error, const juce::String& fallback)
{
    if (error.isEmpty())
        error = fallback;
    return false;
}
} // namespace tarvelo::state

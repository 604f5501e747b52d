#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// The verified atomic write every writer of the preset library uses: the text goes to a hidden
// temporary file beside the destination, is read back and compared, then replaces the
// destination. The destination is never half written and no temporary file is left. [any]
namespace tarvelo::state
{
// Success, or failure with the sentence the user sees. `beforeReadBack`, when given, is called
// with the written temporary file before it is checked (tests change it there).
juce::Result writePresetFileAtomically (const juce::File& destination, const juce::String& text,
                                        const std::function<void (const juce::File&)>& beforeReadBack = {});
} // namespace tarvelo::state

#pragma once

#include <juce_core/juce_core.h>

// The three identity forms of a listed preset, the key of the hidden set: "factory:" and "user:"
// with the source category and name, and "user-file:" with the SHA-256 of the file's full path
// for presets that only their file tells apart. [any]
namespace tarvelo::state
{
// "user-file:" (exact case) and 64 lower-case hexadecimal digits.
bool isUserFileIdentity (const juce::String& text);

// "factory:" or "user:", the source category, ":" and the name.
juce::String namedPresetIdentity (bool factory, const juce::String& sourceCategory, const juce::String& name);

// "user-file:" and the SHA-256 of the path's UTF-8 bytes.
juce::String userFileIdentity (const juce::String& fullPath);

// The source category, ":" and the name in lower case: one preset per key in a bank or a list.
juce::String presetNameKey (const juce::String& sourceCategory, const juce::String& name);

// The scan's de-duplication key: "F:" or "U:", the source category, ":" and the name in lower case.
juce::String presetListKey (bool factory, const juce::String& sourceCategory, const juce::String& name);
} // namespace tarvelo::state

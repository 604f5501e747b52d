#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The four macro names and their `macroNamesV1` state text, a JSON array of four strings. [any]
namespace tarvelo::state
{
using MacroNames = std::array<juce::String, 4>;

MacroNames defaultMacroNames();

// 1 to 12 characters, no surrounding white space, no code point below 32 nor 127.
bool isValidMacroName (const juce::String& name);

juce::String writeMacroNames (const MacroNames& names);

// `names` is set to the defaults first; a void value gives true with the defaults. Otherwise a
// string of at most 1024 UTF-8 bytes holding four valid names, else false with the defaults.
bool readMacroNames (const juce::var& value, MacroNames& names);

// A typed name made valid: control characters dropped, trimmed, cut to 12 characters; the
// fallback when nothing is left or the characters read are not UTF-8.
juce::String sanitizeMacroName (const juce::String& input, const juce::String& fallback);
} // namespace tarvelo::state

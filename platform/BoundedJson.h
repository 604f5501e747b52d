#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

// The one JSON reader for texts that come from outside (state, presets, content): the
// framework's parser recurses without a limit, so a text nested deeper than kMaxJsonDepth
// levels, or with anything but white space after its top-level object or array, is refused
// before it is parsed. [any]
namespace tarvelo::platform
{
constexpr int kMaxJsonDepth = 256;

// The text's length in bytes. The framework's getNumBytesAsUTF8 decodes every character on the
// way and stops early at bytes that decode to zero, such as a stray 0x80.
std::size_t utf8ByteCount (const juce::String& text) noexcept;

// Whether the text's bytes are valid UTF-8. The framework's character walk (length(), indexing,
// comparisons) trusts every lead byte and runs past the end of a text cut inside a sequence, so
// a text from outside is checked before anything walks it.
bool isValidUtf8 (const juce::String& text);

// True and the parsed object or array in `result`; false (result void) for any invalid text.
bool parseBoundedJson (const juce::String& text, juce::var& result);

// A JSON object: the framework's var::isObject is also true for arrays.
inline bool isJsonObject (const juce::var& v) noexcept { return v.getDynamicObject() != nullptr; }

// A JSON integer as the parser gives it (32- or 64-bit int; not a double such as 1.0).
inline bool isJsonInteger (const juce::var& v) noexcept { return v.isInt() || v.isInt64(); }

// An integer or double that is finite.
inline bool isFiniteJsonNumber (const juce::var& v) noexcept
{
    return isJsonInteger (v) || (v.isDouble() && std::isfinite (double (v)));
}
} // namespace tarvelo::platform

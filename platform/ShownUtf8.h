#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// Strict UTF-8 checks on raw bytes and text for messages about bytes that are not UTF-8. The
// framework's checks let an overlong form through that decodes to 0, which its copies then run
// past. [any]
namespace tarvelo::platform
{
// The length of the well-formed UTF-8 sequence that begins the bytes (a zero byte is one), or 0:
// shortest forms only, no surrogates, nothing beyond U+10FFFF. byteCount is at least 1.
std::size_t utf8SequenceLength (const char* bytes, std::size_t byteCount);

// Whether every byte belongs to a shortest-form UTF-8 sequence of a character other than 0.
bool isStrictUtf8 (const char* bytes, std::size_t byteCount);

// As above for a text's bytes up to its terminator.
bool isStrictUtf8 (const juce::String& text);

// The bytes as text, each byte that belongs to no such sequence shown as U+FFFD.
juce::String shownUtf8 (const char* bytes, std::size_t byteCount);

// As above for a text's bytes up to its terminator, which nothing here decodes past.
juce::String shownUtf8 (const juce::String& text);
} // namespace tarvelo::platform

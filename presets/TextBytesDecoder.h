#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// Turns the bytes of a preset document or a bank manifest into text: UTF-16 when a UTF-16
// byte-order mark opens them, else UTF-8 with its byte-order mark skipped. The bytes are checked
// before a String exists: the framework's UTF-8 walk trusts every lead byte and reads past the end
// of a text cut inside a sequence. The text ends at the first NUL, as a String would. [any]
namespace tarvelo::state
{
// True and the text; false (text empty) for bytes that are not well-formed UTF-8 (overlong forms,
// surrogates, cut sequences, values above U+10FFFF) or UTF-16 (an odd byte count, an unpaired
// surrogate).
bool decodeTextBytes (const void* data, std::size_t numBytes, juce::String& text);
} // namespace tarvelo::state

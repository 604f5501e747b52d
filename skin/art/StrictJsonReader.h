#pragma once

#include "content/integrity/ContentCancellation.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

// Reads one JSON document (RFC 8259) from a byte buffer into a juce::var, stricter than
// juce::JSON: duplicate keys, NUL, non-scalar UTF-8, integers beyond 64 bits and non-finite
// numbers are refused; size, value count, nesting and distinct key names are bounded; a long read
// can be cancelled.
// Every failure throws std::runtime_error "invalid JSON: " + a reason; a throw from the cancel
// check passes through unchanged. Used once per document. [one thread]
namespace tarvelo::skin::native
{
class StrictJsonReader
{
public:
    static constexpr std::uint64_t kMaxDocumentBytes = 16'777'216;
    static constexpr std::uint64_t kMaxValues = 1'000'000;
    static constexpr std::uint64_t kContainerDepths = 128; // containers start at depth 0..127
    static constexpr std::uint64_t kCancelInterval = 1024;  // the check runs at values 1, 1025, 2049, …
    // Distinct object keys per document. Every new name grows juce's global identifier pool and
    // every member is a linear search of its object, so without this bound a document within the
    // value bound could take minutes.
    static constexpr std::size_t kMaxKeyNames = 1024;

    // The buffer is neither copied nor owned. maxDocumentBytes in 1..kMaxDocumentBytes, maxValues
    // in 1..kMaxValues; size in 1..maxDocumentBytes.
    StrictJsonReader (const std::uint8_t* data, std::uint64_t size, std::uint64_t maxDocumentBytes,
                      std::uint64_t maxValues, state::CancelCheck cancelCheck);

    // One value at depth 0, then only white space to the end of the buffer.
    juce::var readDocument();

    // One value from the current position (leading white space skipped); the position is left on
    // the byte after it. An object member with an empty key is read, counted and checked for
    // duplicates but not stored: juce::Identifier cannot hold an empty name.
    juce::var readValue (std::uint64_t depth);

private:
    const std::uint8_t* data;
    std::uint64_t size;
    std::uint64_t position = 0;
    std::uint64_t valueCount = 0;
    std::uint64_t maxValues;
    state::CancelCheck cancelCheck;
    std::set<std::string> keyNames;

    juce::var readObject (std::uint64_t depth);
    juce::var readArray (std::uint64_t depth);
    juce::var readLiteral();
    std::string readString();
    void readEscape (std::string& bytes);
    void readUnicodeEscape (std::string& bytes);
    void readUtf8Sequence (std::string& bytes);
    std::uint16_t readHex4();
    juce::var readNumber();

    void skipWhitespace() noexcept;
    void skipDigits() noexcept;
    [[nodiscard]] bool atDigit() const noexcept;
    [[nodiscard]] bool consume (std::uint8_t byte) noexcept;
};
} // namespace tarvelo::skin::native

#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Long string literals of a JSON text kept out of the framework's parser, which copies a string
// character by character: a text carrying megabytes of base64 spends most of its parse there.
// Each long literal of plain ASCII is handed to the parser as a short marker and put back into
// the parsed value as one copy of its bytes, so the result is the one the parser would give. [any]
namespace tarvelo::platform
{
class JsonLongLiterals
{
public:
    static constexpr std::ptrdiff_t kMinLength = 4096;

    // Skips the plain bytes of the literal that opens just before `p` with `quote`; returns the
    // first byte that is not plain (its closing quote, an escape, a non-ASCII byte or the end).
    // The literal is noted when it is long, wholly plain and not an object key.
    const char* skipPlainRun (const char* p, char quote);

    // A byte inside a literal that is not plain: when it could spell a marker, markers are off.
    void noteOtherByte (const char* p) noexcept;

    // Whether the parser should see the text with markers in place of the noted literals.
    [[nodiscard]] bool shouldStandIn() const noexcept { return ! spans.empty() && ! markersAmbiguous; }

    // The text with each noted literal's contents replaced by its marker.
    [[nodiscard]] juce::String textWithMarkers (const char* text) const;

    // Puts the literals back where the parser returned their markers.
    void restore (juce::var& value) const;

private:
    struct Span
    {
        const char* begin;
        const char* end;
    };

    std::vector<Span> spans;
    bool markersAmbiguous = false;
};
} // namespace tarvelo::platform

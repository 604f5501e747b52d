/*
 * Picks the decoder by the opening byte-order mark, and each decoder checks its entire input
 * before it assigns the text. Bytes after a NUL are still checked although they do not reach the
 * text, so a malformed tail fails the document.
 */
#include "presets/TextBytesDecoder.h"

#include "platform/ShownUtf8.h"

#include <cstdint>
#include <vector>

namespace tarvelo::state
{
namespace
{
bool decodeUtf8 (const std::uint8_t* bytes, std::size_t numBytes, juce::String& text)
{
    std::size_t start = numBytes >= 3 && bytes[0] == 0xef && bytes[1] == 0xbb && bytes[2] == 0xbf ? 3 : 0;
    std::size_t textEnd = numBytes;
    for (std::size_t at = start; at < numBytes;)
    {
        const auto length = platform::utf8SequenceLength (reinterpret_cast<const char*> (bytes) + at, numBytes - at);
        if (length == 0)
            return false;
        // Remembers the first NUL only; the loop goes on to check the rest.
        if (bytes[at] == 0 && textEnd == numBytes)
            textEnd = at;
        at += length;
    }
    const auto* chars = reinterpret_cast<const char*> (bytes);
    text = juce::String (juce::CharPointer_UTF8 (chars + start), juce::CharPointer_UTF8 (chars + textEnd));
    return true;
}

bool decodeUtf16 (const std::uint8_t* bytes, std::size_t numBytes, bool bigEndian, juce::String& text)
{
    if (numBytes % 2 != 0)
        return false;
    // Unit 0 starts at byte 2, behind the mark.
    const auto unitAt = [&] (std::size_t i) {
        const auto a = bytes[2 + 2 * i], b = bytes[3 + 2 * i];
        return std::uint32_t (bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    // Leaves out the mark: 6 bytes hold 2 units. The caller has made sure of at least 2 bytes, so
    // this cannot wrap below zero.
    const auto numUnits = numBytes / 2 - 1;
    std::vector<juce::juce_wchar> points;
    points.reserve (numUnits + 1);
    for (std::size_t i = 0; i < numUnits; ++i)
    {
        auto unit = unitAt (i);
        if (unit >= 0xdc00 && unit <= 0xdfff)
            return false;
        if (unit >= 0xd800 && unit <= 0xdbff)
        {
            // A high surrogate in last place gets 0 as its partner and fails the range test.
            const auto next = i + 1 < numUnits ? unitAt (i + 1) : 0u;
            if (next < 0xdc00 || next > 0xdfff)
                return false;
            // For D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            unit = 0x10000 + ((unit - 0xd800) << 10) + (next - 0xdc00);
            ++i;
        }
        points.push_back (juce::juce_wchar (unit));
    }
    // The String constructor reads up to a zero, so the list needs one even when the document has
    // none.
    points.push_back (0);
    text = juce::String (juce::CharPointer_UTF32 (points.data()));
    return true;
}
} // namespace

bool decodeTextBytes (const void* data, std::size_t numBytes, juce::String& text)
{
    text = {};
    const auto* bytes = static_cast<const std::uint8_t*> (data);
    if (numBytes == 0 || bytes == nullptr)
        return true;
    const bool bigEndianMark = numBytes >= 2 && bytes[0] == 0xfe && bytes[1] == 0xff;
    const bool littleEndianMark = numBytes >= 2 && bytes[0] == 0xff && bytes[1] == 0xfe;
    const bool decoded = bigEndianMark || littleEndianMark ? decodeUtf16 (bytes, numBytes, bigEndianMark, text)
                                                           : decodeUtf8 (bytes, numBytes, text);
    if (! decoded)
        text = {};
    return decoded;
}
} // namespace tarvelo::state

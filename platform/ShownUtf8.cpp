/*
 * Walks bytes one UTF-8 sequence at a time through a single validator, whose result 0 means that
 * no sequence starts here. The strict check stops at the first 0, while the display form writes a
 * replacement character and goes on. Both refuse a zero byte, which the validator itself accepts.
 */
#include "platform/ShownUtf8.h"

#include <cstring>
#include <string>

namespace tarvelo::platform
{
namespace
{
constexpr const char* kReplacementCharacter = "\xef\xbf\xbd";
constexpr std::size_t kReplacementBytes = 3;

// A name's or text's sequence: well formed and not a zero.
std::size_t textSequenceLength (const char* bytes, std::size_t byteCount)
{
    return bytes[0] == 0 ? 0 : utf8SequenceLength (bytes, byteCount);
}
} // namespace

std::size_t utf8SequenceLength (const char* bytes, std::size_t byteCount)
{
    const auto* b = reinterpret_cast<const unsigned char*> (bytes);
    const auto lead = b[0];
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // The second byte's range, narrowed for four leads: 0xe0 and 0xf0 raise the low end to bar
    // overlong forms, 0xed stops before the surrogates and 0xf4 at U+10FFFF.
    unsigned char low = 0x80, high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2;
    else if (lead >= 0xe0 && lead <= 0xef)
        length = 3, low = lead == 0xe0 ? 0xa0 : low, high = lead == 0xed ? 0x9f : high;
    else if (lead >= 0xf0 && lead <= 0xf4)
        length = 4, low = lead == 0xf0 ? 0x90 : low, high = lead == 0xf4 ? 0x8f : high;
    // The length test must come before b[1] is read, or a sequence cut off at the end would be
    // read past.
    if (length == 0 || length > byteCount || b[1] < low || b[1] > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((b[i] & 0xc0) != 0x80)
            return 0;
    return length;
}

bool isStrictUtf8 (const char* bytes, std::size_t byteCount)
{
    for (std::size_t at = 0, length = 0; at < byteCount; at += length)
        if ((length = textSequenceLength (bytes + at, byteCount - at)) == 0)
            return false;
    return true;
}

bool isStrictUtf8 (const juce::String& text)
{
    const auto* bytes = text.toRawUTF8();
    return isStrictUtf8 (bytes, std::strlen (bytes));
}

juce::String shownUtf8 (const char* bytes, std::size_t byteCount)
{
    std::string shown;
    for (std::size_t at = 0; at < byteCount;)
    {
        const auto length = textSequenceLength (bytes + at, byteCount - at);
        if (length == 0)
            shown.append (kReplacementCharacter, kReplacementBytes);
        else
            shown.append (bytes + at, length);
        // Moves one byte after a failure, so e2 82 41 shows two replacements and then "A".
        at += length == 0 ? 1 : length;
    }
    return juce::String::fromUTF8 (shown.data(), int (shown.size()));
}

juce::String shownUtf8 (const juce::String& text)
{
    const auto* bytes = text.toRawUTF8();
    return shownUtf8 (bytes, std::strlen (bytes));
}
} // namespace tarvelo::platform

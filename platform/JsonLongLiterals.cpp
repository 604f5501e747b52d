#include "platform/JsonLongLiterals.h"

namespace tarvelo::platform
{
namespace
{
// Markers are this byte and the literal's index; no other parsed string can start with it
// once the text holds it nowhere inside a literal and escapes no code point.
constexpr char kMarker = '\x01';

// Printable or control ASCII that the parser copies unchanged: no quote, escape, marker or end.
bool isPlain (char c, char quote) noexcept
{
    return c > kMarker && c != quote && c != '\\' && static_cast<unsigned char> (c) < 0x80;
}

bool isObjectKey (const char* afterClosingQuote) noexcept
{
    auto p = afterClosingQuote;
    while (juce::CharacterFunctions::isWhitespace (*p))
        ++p;
    return *p == ':';
}
} // namespace

const char* JsonLongLiterals::skipPlainRun (const char* p, char quote)
{
    const auto* begin = p;
    while (isPlain (*p, quote))
        ++p;
    if (*p == quote && p - begin >= kMinLength && ! isObjectKey (p + 1))
        spans.push_back ({ begin, p });
    return p;
}

void JsonLongLiterals::noteOtherByte (const char* p) noexcept
{
    if (*p == kMarker || (*p == '\\' && p[1] == 'u'))
        markersAmbiguous = true;
}

juce::String JsonLongLiterals::textWithMarkers (const char* text) const
{
    juce::MemoryOutputStream out;
    for (std::size_t i = 0; i < spans.size(); ++i)
    {
        out.write (text, std::size_t (spans[i].begin - text));
        out << kMarker << juce::String (i);
        text = spans[i].end;
    }
    out << text;
    return out.toUTF8();
}

void JsonLongLiterals::restore (juce::var& value) const
{
    if (auto* array = value.getArray())
    {
        for (auto& element : *array)
            restore (element);
    }
    else if (auto* object = value.getDynamicObject())
    {
        auto& properties = object->getProperties();
        for (int i = 0; i < properties.size(); ++i)
            restore (*properties.getVarPointerAt (i));
    }
    else if (value.isString())
    {
        const auto text = value.toString();
        if (*text.toRawUTF8() != kMarker)
            return;
        const auto& span = spans[std::size_t (text.substring (1).getLargeIntValue())];
        value = juce::String (juce::CharPointer_UTF8 (span.begin), juce::CharPointer_UTF8 (span.end));
    }
}
} // namespace tarvelo::platform

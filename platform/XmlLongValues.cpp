#include "platform/XmlLongValues.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace tarvelo::platform
{
namespace
{
// Markers are this byte and the value's index; no parsed value can start with it once the text
// holds it nowhere.
constexpr char kMarker = '\x01';

bool startsWithIgnoringCase (std::string_view text, std::string_view lowerPrefix) noexcept
{
    if (text.size() < lowerPrefix.size())
        return false;
    for (std::size_t k = 0; k < lowerPrefix.size(); ++k)
        if (juce::CharacterFunctions::toLowerCase (juce::juce_wchar (text[k])) != juce::juce_wchar (lowerPrefix[k]))
            return false;
    return true;
}

// Appends the UTF-8 bytes of the reference at the start of `entity` (one the markup scan
// admitted) as the parser's String appends would, and returns the reference's length.
std::size_t appendEntity (std::string& result, std::string_view entity)
{
    struct Named
    {
        std::string_view name;
        char character;
    };
    static constexpr Named named[] { { "&amp;", '&' }, { "&quot;", '"' }, { "&apos;", '\'' }, { "&lt;", '<' }, { "&gt;", '>' } };
    for (const auto& [name, character] : named)
    {
        if (startsWithIgnoringCase (entity, name))
        {
            result += character;
            return name.size();
        }
    }
    const bool hex = entity[2] == 'x' || entity[2] == 'X';
    std::size_t at = hex ? 3 : 2;
    int64_t charCode = 0;
    for (; entity[at] != ';'; ++at)
        charCode = hex ? (charCode << 4) | juce::CharacterFunctions::getHexDigitValue (juce::juce_wchar (entity[at]))
                       : charCode * 10 + (entity[at] - '0');
    // A String append stops at a zero character.
    if (const auto character = (juce::juce_wchar) charCode; character != 0)
    {
        char bytes[8];
        juce::CharPointer_UTF8 end (bytes);
        end.write (character);
        result.append (bytes, std::size_t (end.getAddress() - bytes));
    }
    return at + 1;
}

// One pass over the value's bytes, with no String append: each of those measures the whole
// string first.
juce::String decoded (std::string_view value)
{
    std::string result;
    result.reserve (value.size());
    std::size_t at = 0;
    while (at < value.size())
    {
        const auto reference = std::min (value.find ('&', at), value.size());
        result.append (value.data() + at, reference - at);
        at = reference == value.size() ? reference : reference + appendEntity (result, value.substr (reference));
    }
    return juce::String (juce::CharPointer_UTF8 (result.data()), juce::CharPointer_UTF8 (result.data() + result.size()));
}

bool repeatsAttributeName (const juce::XmlElement& element)
{
    for (int i = 1; i < element.getNumAttributes(); ++i)
        for (int k = 0; k < i; ++k)
            if (element.getAttributeName (i) == element.getAttributeName (k))
                return true;
    return false;
}
} // namespace

XmlLongValues::XmlLongValues (std::string_view scanned, std::vector<XmlValueSpan> values) : text (scanned), spans (std::move (values)) {}

bool XmlLongValues::shouldStandIn() const noexcept
{
    return ! spans.empty() && text.find (kMarker) == std::string_view::npos;
}

juce::String XmlLongValues::textWithMarkers() const
{
    juce::MemoryOutputStream out;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < spans.size(); ++i)
    {
        out.write (text.data() + copied, spans[i].begin - copied);
        out << kMarker << juce::String (i);
        copied = spans[i].end;
    }
    out.write (text.data() + copied, text.size() - copied);
    return out.toUTF8();
}

bool XmlLongValues::restore (juce::XmlElement& element) const
{
    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        const auto value = element.getAttributeValue (i);
        if (*value.toRawUTF8() != kMarker)
            continue;
        if (repeatsAttributeName (element))
            return false;
        const auto& span = spans[std::size_t (value.substring (1).getLargeIntValue())];
        element.setAttribute (element.getAttributeName (i), decoded (text.substr (span.begin, span.end - span.begin)));
    }
    for (auto* child : element.getChildIterator())
        if (! restore (*child))
            return false;
    return true;
}
} // namespace tarvelo::platform

#include "platform/BoundedXml.h"

#include "platform/BoundedJson.h"
#include "platform/XmlLongValues.h"
#include "platform/XmlMarkupScan.h"

#include <string_view>

namespace tarvelo::platform
{
namespace
{
char lowerAscii (char c) noexcept { return c >= 'A' && c <= 'Z' ? char (c - 'A' + 'a') : c; }

bool containsIgnoringCase (std::string_view text, std::string_view lowerNeedle) noexcept
{
    for (std::size_t i = 0; i + lowerNeedle.size() <= text.size(); ++i)
    {
        std::size_t k = 0;
        while (k < lowerNeedle.size() && lowerAscii (text[i + k]) == lowerNeedle[k])
            ++k;
        if (k == lowerNeedle.size())
            return true;
    }
    return false;
}

// The position after `terminator` at or past `from`, or the text's end.
std::size_t skipPast (std::string_view text, std::size_t from, std::string_view terminator) noexcept
{
    const auto found = text.find (terminator, from);
    return found == std::string_view::npos ? text.size() : found + terminator.size();
}

// The position of the '>' that closes the tag opened at `from`, outside quoted attribute values.
std::size_t tagEnd (std::string_view text, std::size_t from) noexcept
{
    char quote = 0;
    for (auto i = from; i < text.size(); ++i)
    {
        const char c = text[i];
        if (quote != 0)
            quote = c == quote ? char (0) : quote;
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '>')
            return i;
    }
    return text.size();
}

// Whether no element opens deeper than kMaxXmlDepth levels and no processing instruction stands
// inside an element: the framework's parser loops forever on one followed by text. Comments and
// CDATA sections are skipped as the parser skips them; a malformed rest is left to it.
bool hasSafeStructure (std::string_view text) noexcept
{
    int depth = 0;
    std::size_t i = 0;
    while ((i = text.find ('<', i)) != std::string_view::npos)
    {
        const auto rest = text.substr (i);
        if (rest.rfind ("<!--", 0) == 0)
            i = skipPast (text, i + 4, "-->");
        else if (rest.rfind ("<![CDATA[", 0) == 0)
            i = skipPast (text, i + 9, "]]>");
        else if (rest.rfind ("<?", 0) == 0)
        {
            if (depth > 0)
                return false;
            i = skipPast (text, i + 2, "?>");
        }
        else
        {
            const auto end = tagEnd (text, i + 1);
            if (rest.rfind ("</", 0) == 0)
                --depth;
            else if (rest.rfind ("<!", 0) != 0 && (end >= text.size() || text[end - 1] != '/'))
                if (++depth > kMaxXmlDepth)
                    return false;
            i = end;
        }
    }
    return true;
}
} // namespace

std::unique_ptr<juce::XmlElement> parseBoundedXml (const juce::String& text)
{
    if (! isValidUtf8 (text))
        return nullptr;
    const std::string_view bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
    if (containsIgnoringCase (bytes, "<!doctype") || ! hasSafeStructure (bytes))
        return nullptr;
    std::vector<XmlValueSpan> longValues;
    if (! hasPlainMarkupWithinDepth (bytes, kMaxXmlDepth, XmlLongValues::kMinBytes, longValues))
        return nullptr;
    const XmlLongValues values (bytes, std::move (longValues));
    if (values.shouldStandIn())
        if (auto root = juce::XmlDocument (values.textWithMarkers()).getDocumentElement(); root == nullptr || values.restore (*root))
            return root;
    return juce::XmlDocument (text).getDocumentElement();
}
} // namespace tarvelo::platform

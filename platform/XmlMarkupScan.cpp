/*
 * Moves a cursor once through the text and stops at the first form it refuses. Comments, CDATA
 * sections and processing instructions are passed over whole, so tags inside them do not count.
 * Opening tags raise the depth, closing tags lower it, and going over the limit refuses the text.
 * When a list is supplied, values that hold references are recorded as byte offsets on the way.
 */
#include "platform/XmlMarkupScan.h"

#include <algorithm>
#include <array>

namespace tarvelo::platform
{
namespace
{
constexpr std::size_t kMaxDecimalDigits = 12; // the parser's own limits
constexpr std::size_t kMaxHexDigits = 8;

bool isSpace (char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit (char c) noexcept { return c >= '0' && c <= '9'; }
bool isHexDigit (char c) noexcept { return isDigit (c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The parser's identifier characters within ASCII.
bool isNameChar (char c) noexcept
{
    return isDigit (c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-' || c == ':' || c == '.';
}

bool startsWithIgnoringCase (std::string_view text, std::size_t at, std::string_view lowerPrefix) noexcept
{
    // Needs at to be no more than the text's size, or the unsigned subtraction would wrap.
    if (text.size() - at < lowerPrefix.size())
        return false;
    for (std::size_t k = 0; k < lowerPrefix.size(); ++k)
    {
        const char c = text[at + k];
        if ((c >= 'A' && c <= 'Z' ? char (c - 'A' + 'a') : c) != lowerPrefix[k])
            return false;
    }
    return true;
}

// The length of the digits of `accept` from `at` that a ';' ends, 0 when they are missing,
// too many or not ended.
std::size_t referenceDigits (std::string_view text, std::size_t at, bool (*accept) (char) noexcept, std::size_t most) noexcept
{
    // The count may reach most + 1, so that an extra digit is noticed: with most 8, nine
    // hexadecimal digits give k = 9 and the result 0.
    std::size_t k = 0;
    while (at + k < text.size() && k <= most && accept (text[at + k]))
        ++k;
    return k >= 1 && k <= most && at + k < text.size() && text[at + k] == ';' ? k : 0;
}

// The length of the entity reference at the '&' at `at`, 0 when it is not one of the plain forms.
std::size_t entityLength (std::string_view text, std::size_t at) noexcept
{
    // The names include the ';', so "&amp" without one does not match, while "&amp;" gives 1 + 4 =
    // 5.
    static constexpr std::array<std::string_view, 5> named { "amp;", "quot;", "apos;", "lt;", "gt;" };
    for (const auto name : named)
        if (startsWithIgnoringCase (text, at + 1, name))
            return 1 + name.size();
    if (at + 2 >= text.size() || text[at + 1] != '#')
        return 0;
    // "&#x41;" gives 3 + 2 + 1 = 6. When the hexadecimal form fails, the decimal attempt below
    // fails as well, since 'x' is no digit.
    if (text[at + 2] == 'x' || text[at + 2] == 'X')
        if (const auto k = referenceDigits (text, at + 3, isHexDigit, kMaxHexDigits))
            return 3 + k + 1;
    if (const auto k = referenceDigits (text, at + 2, isDigit, kMaxDecimalDigits))
        return 2 + k + 1;
    return 0;
}

class MarkupScan
{
public:
    MarkupScan (std::string_view scanned, int deepest, std::size_t minBytes = 0, std::vector<XmlValueSpan>* values = nullptr) noexcept
        : text (scanned), maxDepth (deepest), minValueBytes (minBytes), entityValues (values)
    {
    }

    bool run()
    {
        while (at < text.size() && ! refused)
        {
            if (text[at] == '&')
                skipEntity();
            else if (text[at] == '<')
                readMarkup();
            else
                ++at;
        }
        return ! refused;
    }

private:
    void skipPast (std::string_view terminator) noexcept
    {
        const auto found = text.find (terminator, at);
        at = found == std::string_view::npos ? text.size() : found + terminator.size();
    }

    void skipEntity() noexcept
    {
        const auto length = entityLength (text, at);
        // A refused reference has length 0 and leaves the cursor in place, so the calling loops
        // must test refused to end.
        refused = length == 0;
        at += length;
    }

    void skipSpace() noexcept
    {
        while (at < text.size() && isSpace (text[at]))
            ++at;
    }

    void skipName() noexcept
    {
        while (at < text.size() && isNameChar (text[at]))
            ++at;
    }

    // substr shortens the count near the end of the text, but throws if the cursor is beyond it.
    [[nodiscard]] bool startsWith (std::string_view prefix) const noexcept { return text.substr (at, prefix.size()) == prefix; }

    void readMarkup()
    {
        // The longer openers must be tested before "<!", which matches them too and would end
        // "<!-- a > b -->" at its first '>'.
        if (startsWith ("<!--"))
            skipPast ("-->");
        else if (startsWith ("<![CDATA["))
            skipPast ("]]>");
        else if (startsWith ("<?"))
            skipPast ("?>");
        else if (startsWith ("</") || startsWith ("<!"))
        {
            // The parser ends the open element at the first '>', quotes or not.
            if (text[at + 1] == '/')
                depth = std::max (0, depth - 1);
            skipPast (">");
        }
        else
            readElement();
    }

    void readElement()
    {
        ++at;
        const auto nameStart = at;
        skipName();
        if (at == nameStart)
        {
            refused = true;
            return;
        }
        while (! refused)
        {
            skipSpace();
            // Must come before startsWith, because an unclosed attribute value leaves the cursor
            // one past the text's size.
            if (at >= text.size())
                return;
            if (startsWith ("/>"))
            {
                at += 2;
                return;
            }
            if (text[at] == '>')
            {
                ++at;
                // Self-closing tags return above without counting. With maxDepth 2, "<a><b><c/>"
                // passes, while "<a><b><c>" reaches 3 and is refused.
                refused = ++depth > maxDepth;
                return;
            }
            readAttribute();
        }
    }

    void readAttribute()
    {
        const auto nameStart = at;
        skipName();
        skipSpace();
        if (at == nameStart || at >= text.size() || text[at] != '=')
        {
            refused = true;
            return;
        }
        ++at;
        skipSpace();
        if (at >= text.size() || (text[at] != '"' && text[at] != '\''))
        {
            refused = true;
            return;
        }
        const char quote = text[at++];
        const auto valueStart = at;
        bool hasEntity = false;
        // Only the quote that opened the value ends it, so '<', '>' and the other quote are
        // ordinary bytes here.
        while (at < text.size() && text[at] != quote && ! refused)
        {
            if (text[at] == '&')
            {
                hasEntity = true;
                skipEntity();
            }
            else
                ++at;
        }
        // The cursor is on the closing quote here, so an unclosed value is not listed. The size is
        // that of the raw bytes, in which "&amp;" counts as 5.
        if (hasEntity && entityValues != nullptr && ! refused && at < text.size() && at - valueStart >= minValueBytes)
            entityValues->push_back ({ valueStart, at });
        ++at;
    }

    // A view and not a copy: the caller's bytes must outlive the scan.
    const std::string_view text;
    const int maxDepth;
    const std::size_t minValueBytes;
    std::vector<XmlValueSpan>* const entityValues;
    std::size_t at = 0;
    // Does not fall below 0, so stray closing tags give later elements no extra levels.
    int depth = 0;
    bool refused = false;
};
} // namespace

bool hasPlainMarkupWithinDepth (std::string_view text, int maxDepth) noexcept
{
    // With no list the scan stores nothing and needs no allocation.
    return MarkupScan (text, maxDepth).run();
}

bool hasPlainMarkupWithinDepth (std::string_view text, int maxDepth, std::size_t minBytes, std::vector<XmlValueSpan>& entityValues)
{
    // Drops the entries of an earlier call. After a refusal the list may still hold values passed
    // before that point, so the result has to be checked first.
    entityValues.clear();
    return MarkupScan (text, maxDepth, minBytes, &entityValues).run();
}
} // namespace tarvelo::platform

#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// A scan of XML text that reads tags, attribute values and entity references the way the
// framework's parser does, so that the depth it counts is never below the parser's recursion
// depth. Text the scan cannot read exactly that way is refused: a tag or attribute that breaks
// the plain form, a '<' without a tag name, an entity reference other than the five named ones
// and short decimal or hexadecimal character references. [any]
namespace tarvelo::platform
{
// The bytes of one quoted attribute value, quotes excluded.
struct XmlValueSpan
{
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Whether the text reads in that plain form with no element open deeper than maxDepth levels.
bool hasPlainMarkupWithinDepth (std::string_view text, int maxDepth) noexcept;

// The same scan; it also lists, in text order, the attribute values of at least minBytes bytes
// that hold an entity reference.
bool hasPlainMarkupWithinDepth (std::string_view text, int maxDepth, std::size_t minBytes, std::vector<XmlValueSpan>& entityValues);
} // namespace tarvelo::platform

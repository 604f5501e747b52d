#pragma once

#include <string_view>

// A scan of XML text that reads tags, attribute values and entity references the way the
// framework's parser does, so that the depth it counts is never below the parser's recursion
// depth. Text the scan cannot read exactly that way is refused: a tag or attribute that breaks
// the plain form, a '<' without a tag name, an entity reference other than the five named ones
// and short decimal or hexadecimal character references. [any]
namespace tarvelo::platform
{
// Whether the text reads in that plain form with no element open deeper than maxDepth levels.
bool hasPlainMarkupWithinDepth (std::string_view text, int maxDepth) noexcept;
} // namespace tarvelo::platform

/*
 * Checks isStrictUtf8 and shownUtf8 on the same byte strings: valid text comes through unchanged,
 * and each byte that belongs to no valid sequence becomes one replacement character.
 */
#include "platform/ShownUtf8.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvelo::platform
{
TEST (ShownUtf8, EachByteOutsideAShortestFormSequenceIsShownAsAReplacementCharacter)
{
    struct Case
    {
        std::string bytes;
        bool valid;
        std::string shown;
    };
    // U+FFFD, the replacement character, in its three UTF-8 bytes.
    const std::string r = "\xef\xbf\xbd";
    // Literals such as "\x80" "abc" are split because a hex escape would otherwise take the
    // letters a to f as further digits. The marks count bytes, not characters: the three bytes of
    // a surrogate give three.
    const Case cases[] = {
        { "plain.txt", true, "plain.txt" },
        { "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb9", true, "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb9" },
        { "\x80" "abc", false, r + "abc" },                 // stray continuation byte
        { "ab\xe2\x82", false, "ab" + r + r },             // cut at the end
        { "\xe2" "a\xe2" "a", false, r + "a" + r + "a" },  // cut mid-text
        { "\xc0\x80" "a", false, r + r + "a" },            // overlong 0, which the framework decodes as 0
        { "\xe0\x80\xaf", false, r + r + r },              // overlong "/"
        { "\xed\xa0\x80", false, r + r + r },              // surrogate
        { "\xf4\x90\x80\x80", false, r + r + r + r },      // beyond U+10FFFF
        { "\xff", false, r },
        { "", true, "" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (isStrictUtf8 (c.bytes.data(), c.bytes.size()), c.valid) << c.shown;
        EXPECT_EQ (shownUtf8 (c.bytes.data(), c.bytes.size()).toStdString(), c.shown) << c.shown;
    }
}

TEST (ShownUtf8, ATextIsShownUpToItsTerminator)
{
    // Five bytes end after 0xE2 0x82, two thirds of a three-byte character, so two marks follow
    // "a/b".
    const auto cut = juce::String::fromUTF8 ("a/b\xe2\x82", 5);
    EXPECT_EQ (shownUtf8 (cut).toStdString(), "a/b\xef\xbf\xbd\xef\xbf\xbd");
}
} // namespace tarvelo::platform

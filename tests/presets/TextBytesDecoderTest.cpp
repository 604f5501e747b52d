/*
 * Runs a table of byte strings through the text decoder, which takes UTF-8 with or without a mark
 * and UTF-16 with one. Malformed input of either kind is refused as a whole.
 */
#include "presets/TextBytesDecoder.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvelo::state
{
TEST (TextBytesDecoder, DecodesUtf8AndMarkedUtf16AndRefusesMalformedBytesBeforeMakingAText)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        bool decodes;
        juce::String text;
    };
    const auto euro = juce::String::fromUTF8 ("\xe2\x82\xac");
    const auto clef = juce::String::fromUTF8 ("\xf0\x9d\x84\x9e");
    // Rows with a NUL give their length, since a string made from the bare literal would end
    // there. Text stops at the NUL but checking goes on: "ab\0cd" gives "ab", while 0xff after a
    // NUL fails.
    const Case cases[] = {
        { "plain UTF-8", "a\xe2\x82\xac", true, "a" + euro },
        { "UTF-8 mark skipped", "\xef\xbb\xbf<x/>", true, "<x/>" },
        { "ends at a NUL", std::string ("ab\0cd", 5), true, "ab" },
        { "UTF-16 little endian", std::string ("\xff\xfe" "a\0\xac\x20", 6), true, "a" + euro },
        { "UTF-16 big endian pair", std::string ("\xfe\xff\xd8\x34\xdd\x1e", 6), true, clef },
        { "cut inside a sequence", "ab\xe2\x82", false, {} },
        { "stray continuation", "a\x80", false, {} },
        { "overlong slash", "\xc0\xaf", false, {} },
        { "encoded surrogate", "\xed\xa0\x80", false, {} },
        { "above U+10FFFF", "\xf4\x90\x80\x80", false, {} },
        { "invalid after a NUL", std::string ("a\0\xff", 3), false, {} },
        { "UTF-16 odd byte count", std::string ("\xff\xfe" "a\0b", 5), false, {} },
        { "UTF-16 lone high surrogate", std::string ("\xff\xfe\x34\xd8" "a\0", 6), false, {} },
        { "UTF-16 lone low surrogate", std::string ("\xfe\xff\xdd\x1e", 4), false, {} },
    };
    for (const auto& c : cases)
    {
        // Starts out filled, so the failing rows also show that a refusal clears the text.
        juce::String text ("left over");
        EXPECT_EQ (decodeTextBytes (c.bytes.data(), c.bytes.size(), text), c.decodes) << c.what;
        EXPECT_EQ (text, c.text) << c.what;
    }
}
} // namespace tarvelo::state

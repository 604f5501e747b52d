/*
 * Checks parseBoundedJson, which accepts only an object or array at the top level and limits
 * nesting and the size of number literals. Accepted texts must read as JUCE's own parser reads
 * them, including string literals long enough to get separate treatment. Refused texts must return
 * false, and the helpers for UTF-8 and number kinds are tested alongside.
 */
#include "platform/BoundedJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvelo::platform
{
namespace
{
juce::String nested (int depth)
{
    return juce::String::repeatedString ("[", depth) + juce::String::repeatedString ("]", depth);
}
} // namespace

TEST (BoundedJson, ParsesObjectsAndArraysUpToTheDepthBound)
{
    juce::var v;
    // Brackets and an escaped quote inside a string must count neither as nesting nor as the
    // string's end.
    ASSERT_TRUE (parseBoundedJson (" {\"a\": [1, 2.5, \"]]\\\"[\"], \"b\": true} \n", v));
    EXPECT_EQ (v["a"][2].toString(), "]]\"[");
    EXPECT_TRUE (parseBoundedJson (nested (kMaxJsonDepth), v));
    EXPECT_TRUE (v.isArray());
}

TEST (BoundedJson, RefusesDeepMalformedAndTrailingTexts)
{
    // The number cases sit just past the limits: 19 digits before the point where 18 pass, and an
    // exponent of 1234 where 400 passes. Leading zeros do not count towards an exponent's size. A
    // number also needs a digit before its point.
    const juce::String bad[] {
        nested (kMaxJsonDepth + 1),
        juce::String::repeatedString ("[", 100000),
        juce::String::repeatedString ("{\"a\":", 300) + "1" + juce::String::repeatedString ("}", 300),
        "[1, 2] x",
        "[1, 2]]",
        "[1, 2",
        "\"text\"",
        "12",
        "",
        "[\"open]",
        "{\"a\" 1}",
        "[9999999999999999999]",
        "[-1234567890123456789.5]",
        "[-.222222222222222222225]", // the framework would gather the fraction as an integer
        "[.5]",
        "[0.0099e9999776482582]", // found by the fuzzer
        "[1E-2147483649]",
        "[1e99999999999999999]", // the framework's double reader would overflow an int on the exponent
        "[1.5E+1234]",
        "[-2e-0001234]",
        "[0.0000000000000000000000000000001]", // a literal of 33 characters
        "{\"a\": [1, 12345678901234567890123456789012345]}",
    };
    for (const auto& text : bad)
    {
        // Starting from 5 shows that a refusal clears the result instead of leaving the old value.
        juce::var v (5);
        EXPECT_FALSE (parseBoundedJson (text, v)) << text.substring (0, 40);
        EXPECT_TRUE (v.isVoid());
    }
}

TEST (BoundedJson, RefusesTextsThatAreNotUtf8)
{
    // Cut inside a four-byte sequence: the framework's character walk would run past the end.
    const char cut[] = { '[', '"', 'a', '"', ',', ' ', '"', char (0xf0), char (0x9f), 0 };
    const char stray[] = { '[', '"', char (0x80), '"', ']', 0 };
    juce::var v;
    EXPECT_FALSE (isValidUtf8 (juce::String::fromUTF8 (cut)));
    EXPECT_FALSE (isValidUtf8 (juce::String::fromUTF8 (stray))); // not only the bytes before it
    EXPECT_EQ (utf8ByteCount (juce::String::fromUTF8 (stray)), 5u);
    EXPECT_FALSE (parseBoundedJson (juce::String::fromUTF8 (cut), v));
    EXPECT_FALSE (parseBoundedJson (juce::String::fromUTF8 (stray), v));
    EXPECT_TRUE (parseBoundedJson (juce::String (juce::CharPointer_UTF8 ("[\"\xc3\xa4\xf0\x9f\x8e\xb9\"]")), v));
    // Length counts characters, not bytes: a two-byte and a four-byte sequence make 2.
    EXPECT_EQ (v[0].toString().length(), 2);
}

TEST (BoundedJson, ReadsLongLiteralsAsTheFrameworksParserDoes)
{
    // The 8 characters repeated 512 times make 4096, the shortest literal treated as long.
    const auto plain = juce::String::repeatedString ("QUJD+/09", 512);
    // Leaves out character i, so the duplicate key below pairs a long value with one of 4095
    // characters.
    const auto at = [] (const juce::String& text, int i) { return text.substring (0, i) + text.substring (i + 1); };
    // The raw 01 byte and the 0 after it stand in separate literals, because a hex escape would
    // take the 0 as a further digit.
    const juce::String texts[] {
        "{\"pcm\": \"" + plain + "\", \"b\": [\"" + plain + "x\", '" + plain + "\"']}",
        "[\"" + plain.substring (1) + "\"]", // one short of the stand-in length
        "[\"" + plain + "\\n\", \"\\\"" + plain + "\"]",
        juce::String::fromUTF8 ("[\"\xc3\xa4") + plain + "\"]",
        juce::String::fromUTF8 ("[\"\xc1\x81") + plain + "\"]", // an overlong 'A' the parser shortens
        "{\"" + plain + "\" : 1, \"k\": \"" + plain + "\"}",
        "[\"\\u00010\", \"" + plain + "\"]", // a text that spells a marker keeps it
        juce::String::fromUTF8 ("[\"\x01") + "0\", \"" + plain + "\"]",
        "{\"a\": \"" + plain + "\", \"a\": \"" + at (plain, 7) + "\"}",
    };
    for (const auto& text : texts)
    {
        juce::var v;
        ASSERT_TRUE (parseBoundedJson (text, v)) << text.substring (0, 40);
        EXPECT_EQ (juce::JSON::toString (v, true), juce::JSON::toString (juce::JSON::parse (text), true)) << text.substring (0, 40);
    }

    // Special treatment of a long literal must not hide a syntax error right beside it.
    for (const auto& text : { "[\"" + plain + "\" \"x\"]", "{\"a\": \"" + plain + "\" : 1}", "[\"" + plain + "]", "[\"" + plain + "\", x]" })
    {
        juce::var v;
        EXPECT_FALSE (parseBoundedJson (text, v)) << text.substring (0, 40);
    }
}

TEST (BoundedJson, ReadsEveryNumberTheFrameworksWriterPrints)
{
    // Integers of up to 18 digits: the parser cannot gather more.
    juce::Array<juce::var> numbers { std::numeric_limits<double>::max() / 2.0, -std::numeric_limits<double>::min(),
                                     -999999999999999999LL, std::numeric_limits<int>::min() };
    juce::Random random (19);
    for (int i = 0; i < 2000; ++i)
    {
        // The factor of 1 to 2 keeps the largest value near 2e307, still a finite double.
        const auto magnitude = std::pow (10.0, random.nextDouble() * 614.0 - 307.0);
        numbers.add ((random.nextBool() ? -1.0 : 1.0) * magnitude * (1.0 + random.nextDouble()));
        numbers.add (-random.nextDouble() * std::pow (10.0, double (random.nextInt (12)) - 6.0));
    }
    for (const auto& number : numbers)
    {
        // The array is needed because a bare number at the top level is refused.
        const auto text = juce::JSON::toString (juce::Array<juce::var> { number }, true);
        juce::var v;
        ASSERT_TRUE (parseBoundedJson (text, v)) << text;
        EXPECT_NEAR (double (v[0]), double (number), std::abs (double (number)) * 1e-9) << text; // the reader keeps 18 figures, leading zeros too
    }
}

TEST (BoundedJson, TellsIntegersFromDoubles)
{
    juce::var v;
    // 1e400 parses but overflows to infinity, so a caller needs isFiniteJsonNumber as well as a
    // successful parse. 1.0 stays a double although it is whole, and 9999999999 is an integer
    // beyond 32 bits. Twenty digits inside a string are text, which the number limits do not
    // touch.
    ASSERT_TRUE (parseBoundedJson ("[1, 1.0, 9999999999, 1e400, 999999999999999999, 0.000012345678901234567890123, "
                                   "1.5e-0000000000000000000012, \"12345678901234567890\"]", v));
    EXPECT_TRUE (isJsonInteger (v[4]));
    EXPECT_NEAR (double (v[5]), 0.000012345678901234567890123, 1.0e-17);
    EXPECT_TRUE (isJsonInteger (v[0]));
    EXPECT_FALSE (isJsonInteger (v[1]));
    EXPECT_TRUE (isJsonInteger (v[2]));
    EXPECT_TRUE (isFiniteJsonNumber (v[1]));
    EXPECT_FALSE (isFiniteJsonNumber (v[3]));
}
} // namespace tarvelo::platform

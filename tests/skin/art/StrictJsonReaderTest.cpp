/*
 * Drives StrictJsonReader with tables of refused and accepted documents, then with tests for its
 * limits, its cancel check and input cut short. Most tests go through read, which parses a whole
 * document under given bounds. A refusal is expected as the kInvalidJson text followed by one
 * reason, and kAllReasons ties the tables together: each reason in it must have a refused row, and
 * a truncated document must fail with one of them.
 */
#include "skin/art/ArtTexts.h"
#include "skin/art/StrictJsonReader.h"
#include "support/FailureText.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
using namespace tarvelo;
using skin::native::StrictJsonReader;
namespace text = skin::native::artText;

// The largest bounds the reader accepts as well as the defaults of read; one more than either is
// itself refused.
constexpr auto kBytes = StrictJsonReader::kMaxDocumentBytes;
constexpr auto kValues = StrictJsonReader::kMaxValues;

// A new reason belongs here, in a row of kRefusals and in the count that
// RefusalTableCoversEveryReason checks. EveryPrefixOfAValidObjectFailsWithAReason uses the list
// too.
const std::vector<const char*> kAllReasons {
    text::kParserLimits,        text::kDocumentSize,          text::kMissingValue,
    text::kCancelled,           text::kNestingDepth,          text::kInvalidLiteral,
    text::kUnexpectedToken,     text::kDuplicateKey,          text::kKeyNameBound,
    text::kMissingColon,        text::kMissingObjectComma,    text::kMissingArrayComma,
    text::kStringStart,         text::kUnterminatedString,    text::kControlCharacter,
    text::kTruncatedEscape,     text::kUnsupportedEscape,     text::kTruncatedUnicodeEscape,
    text::kInvalidUnicodeEscape, text::kUnpairedLowSurrogate, text::kHighSurrogateAlone,
    text::kInvalidLowSurrogate, text::kNulString,             text::kInvalidUtf8Lead,
    text::kTruncatedUtf8,       text::kInvalidUtf8Continuation, text::kInvalidUtf8Scalar,
    text::kMissingIntegerDigits, text::kLeadingZero,          text::kMissingFractionDigits,
    text::kMissingExponentDigits, text::kIntegerRange,        text::kFloatingRange,
    text::kTrailingBytes,
};

juce::var read (const std::string& document, std::uint64_t maxBytes = kBytes, std::uint64_t maxValues = kValues,
                state::CancelCheck cancel = {})
{
    // Passes pointer and length, so nothing relies on a terminating zero. The document belongs to
    // the caller and stays alive until readDocument has returned.
    StrictJsonReader reader (reinterpret_cast<const std::uint8_t*> (document.data()), document.size(), maxBytes, maxValues,
                             std::move (cancel));
    return reader.readDocument();
}

std::string nested (int depth, const std::string& inner = "")
{
    // nested (2, "7") gives "[[7]]".
    return std::string (std::size_t (depth), '[') + inner + std::string (std::size_t (depth), ']');
}

// Turns the text into UTF-8 so that strings are compared, and printed on failure, byte by byte.
std::string bytesOf (const juce::String& s) { return s.toStdString(); }

// An object of count members, each with a name of its own.
std::string distinctKeys (std::size_t count)
{
    std::string document = "{";
    // distinctKeys (2) gives {"k0":0,"k1":0}. The comma goes before each member but the first,
    // since the reader refuses a trailing one.
    for (std::size_t i = 0; i < count; ++i)
        document += (i > 0 ? ",\"k" : "\"k") + std::to_string (i) + "\":0";
    return document + "}";
}

// One document the reader must refuse, with the reason it must give. The fields with defaults come
// last, so a row spells out only the bounds up to the one it changes.
struct Refusal
{
    const char* name;
    std::string document;
    const char* reason;
    std::uint64_t maxBytes = kBytes;
    std::uint64_t maxValues = kValues;
    bool cancelled = false;
};

const std::vector<Refusal> kRefusals {
    { "DocumentBoundZero", "0", text::kParserLimits, 0 },
    { "DocumentBoundAboveSixteenMiB", "0", text::kParserLimits, kBytes + 1 },
    { "ValueBoundZero", "0", text::kParserLimits, kBytes, 0 },
    { "ValueBoundAboveAMillion", "0", text::kParserLimits, kBytes, kValues + 1 },
    { "EmptyBuffer", "", text::kDocumentSize },
    { "LongerThanItsBound", "123", text::kDocumentSize, 2 },
    { "WhiteSpaceOnly", " \t\r\n", text::kMissingValue },
    { "FourthValueOverABoundOfThree", "[1,2,3]", text::kMissingValue, kBytes, 3 },
    { "CheckAnsweringTrue", "0", text::kCancelled, kBytes, kValues, true },
    { "OneHundredTwentyNineArrays", nested (129), text::kNestingDepth },
    { "ObjectAtDepth128", nested (128, "{}"), text::kNestingDepth },
    { "ShortLiteral", "tru", text::kInvalidLiteral },
    { "MisspeltLiteral", "[nul]", text::kInvalidLiteral },
    { "TrailingArrayComma", "[1,]", text::kUnexpectedToken },
    { "ClosingBracket", "]", text::kUnexpectedToken },
    { "ByteOrderMark", "\xEF\xBB\xBF" "1", text::kUnexpectedToken },
    { "PlusSign", "+1", text::kUnexpectedToken },
    { "DuplicateKey", R"({"a":1,"a":2})", text::kDuplicateKey },
    { "DuplicateKeyThroughEscape", R"({"a":1,"\u0061":2})", text::kDuplicateKey },
    { "DuplicateEmptyKey", R"({"":1,"":2})", text::kDuplicateKey },
    { "OneKeyNameAboveTheBound", distinctKeys (StrictJsonReader::kMaxKeyNames + 1), text::kKeyNameBound },
    { "KeyWithoutColon", R"({"a" 1})", text::kMissingColon },
    { "MembersWithoutComma", R"({"a":1 "b":2})", text::kMissingObjectComma },
    { "ObjectCutAfterValue", R"({"a":1)", text::kMissingObjectComma },
    { "CommaAfterLastMember", R"({"a":1,})", text::kStringStart },
    { "BareKey", "{a:1}", text::kStringStart },
    { "ElementsWithoutComma", "[1 2]", text::kMissingArrayComma },
    { "LiteralFollowedByLetterInArray", "[truex]", text::kMissingArrayComma },
    { "ArrayCut", "[1", text::kMissingArrayComma },
    { "UnterminatedString", "\"abc", text::kUnterminatedString },
    { "RawTab", "\"a\tb\"", text::kControlCharacter },
    { "RawLineFeed", "\"a\nb\"", text::kControlCharacter },
    { "BackslashAtTheEnd", "\"\\", text::kTruncatedEscape },
    { "UnknownEscape", R"("\x")", text::kUnsupportedEscape },
    { "ShortUnicodeEscape", "\"\\u12", text::kTruncatedUnicodeEscape },
    { "NonHexUnicodeEscape", R"("\u12G4")", text::kInvalidUnicodeEscape },
    { "LoneLowSurrogate", R"("\uDC00")", text::kUnpairedLowSurrogate },
    { "LoneHighSurrogate", R"("\uD83D")", text::kHighSurrogateAlone },
    { "HighSurrogateThenLetter", R"("\uD83Dx")", text::kHighSurrogateAlone },
    { "HighSurrogateThenU0041", R"("\uD83D\u0041")", text::kInvalidLowSurrogate },
    { "EscapedNul", R"("\u0000")", text::kNulString },
    { "OverlongC080", "\"\xC0\x80\"", text::kInvalidUtf8Lead },
    { "BareContinuationByte", "\"\x80\"", text::kInvalidUtf8Lead },
    { "LeadF5", "\"\xF5\x80\x80\x80\"", text::kInvalidUtf8Lead },
    { "SequenceCutByTheEnd", "\"\xE2\x82", text::kTruncatedUtf8 },
    { "BadContinuation", "\"\xE2\x28\xA1\"", text::kInvalidUtf8Continuation },
    { "SurrogateEDA080", "\"\xED\xA0\x80\"", text::kInvalidUtf8Scalar },
    { "AboveU10FFFF", "\"\xF4\x90\x80\x80\"", text::kInvalidUtf8Scalar },
    { "OverlongE08080", "\"\xE0\x80\x80\"", text::kInvalidUtf8Scalar },
    { "OverlongF0808080", "\"\xF0\x80\x80\x80\"", text::kInvalidUtf8Scalar },
    { "MinusAlone", "-", text::kMissingIntegerDigits },
    { "MinusLetter", "-a", text::kMissingIntegerDigits },
    { "LeadingZero", "01", text::kLeadingZero },
    { "NegativeLeadingZero", "-00", text::kLeadingZero },
    { "FractionWithoutDigits", "1.", text::kMissingFractionDigits },
    { "ExponentWithoutDigits", "1e", text::kMissingExponentDigits },
    { "SignedExponentWithoutDigits", "1e+", text::kMissingExponentDigits },
    { "TwoToTheSixtyThree", "9223372036854775808", text::kIntegerRange },
    { "BelowMinusTwoToTheSixtyThree", "-9223372036854775809", text::kIntegerRange },
    { "TwentyDigits", "18446744073709551626", text::kIntegerRange },
    { "Overflowing", "1e400", text::kFloatingRange },
    { "NegativeOverflowing", "-1.5e400", text::kFloatingRange },
    { "LiteralFollowedByLetter", "truex", text::kTrailingBytes },
    { "TwoValues", "1 2", text::kTrailingBytes },
};

// Empty, but the type ties the tests and the rows below to its name and gives GetParam its row
// type.
class StrictJsonRefusal : public testing::TestWithParam<Refusal>
{
};

TEST_P (StrictJsonRefusal, GivesItsReason)
{
    const auto& row = GetParam();
    // A row that isn't cancelled passes an empty check, so these rows also cover reading without
    // one.
    const auto cancel = row.cancelled ? state::CancelCheck ([] { return true; }) : state::CancelCheck();
    EXPECT_EQ (test::failureOf ([&] { read (row.document, row.maxBytes, row.maxValues, cancel); }),
               std::string (text::kInvalidJson) + row.reason);
}

// The row's name becomes part of the test's name, so names must be unique within the table and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P (Rows, StrictJsonRefusal, testing::ValuesIn (kRefusals),
                          [] (const testing::TestParamInfo<Refusal>& info) { return std::string (info.param.name); });

// Keeps the table complete. Reasons are compared by their text, so two constants with the same
// wording would count as one.
TEST (StrictJsonReader, RefusalTableCoversEveryReason)
{
    std::set<std::string> covered;
    for (const auto& row : kRefusals)
        covered.insert (row.reason);
    for (const auto* reason : kAllReasons)
        EXPECT_EQ (covered.count (reason), 1u) << reason;
    EXPECT_EQ (kAllReasons.size(), 34u); // the 33 of the grammar and the key name bound
}

// The order must match the list of type tests in ReadsAsItsType, where a kind is used as an index.
enum class Kind { Int, Int64, Double, Bool, Void, String };

// One document the reader must accept, with the var type and the value it must turn into.
struct Accepted
{
    const char* name;
    std::string document;
    Kind kind;
    juce::var value;
};

// Whole numbers become int if they fit and int64 if not, so 2147483647 and 2147483648 differ in
// type. A fraction or exponent makes a double even when the value is whole, as in "1.0" and "1e2".
// "-0" is the int 0 and loses its sign. The smallest int is written as a subtraction because
// 2147483648 alone doesn't fit an int. The literals after \x7F are split because b is a hex digit.
const std::vector<Accepted> kAccepted {
    { "LargestInt", "2147483647", Kind::Int, 2147483647 },
    { "JustAboveInt", "2147483648", Kind::Int64, juce::int64 (2147483648LL) },
    { "SmallestInt", "-2147483648", Kind::Int, int (-2147483647 - 1) },
    { "JustBelowInt", "-2147483649", Kind::Int64, juce::int64 (-2147483649LL) },
    { "SmallestInt64", "-9223372036854775808", Kind::Int64, std::numeric_limits<juce::int64>::min() },
    { "LargestInt64", "9223372036854775807", Kind::Int64, std::numeric_limits<juce::int64>::max() },
    { "MinusZero", "-0", Kind::Int, 0 },
    { "OnePointZero", "1.0", Kind::Double, 1.0 },
    { "OneEtwo", "1e2", Kind::Double, 100.0 },
    { "SignedExponent", "-1.5E-2", Kind::Double, -0.015 },
    { "ZeroFraction", "0.5", Kind::Double, 0.5 },
    { "True", "true", Kind::Bool, true },
    { "False", " false\t", Kind::Bool, false },
    { "Null", "\r\nnull\n", Kind::Void, {} },
    { "SurrogatePair", R"("\uD83D\uDE00")", Kind::String, juce::String::fromUTF8 ("\xF0\x9F\x98\x80") },
    { "TwoByteEscape", R"("\u00e9")", Kind::String, juce::String::fromUTF8 ("\xC3\xA9") },
    { "ThreeByteEscape", R"("\u20AC")", Kind::String, juce::String::fromUTF8 ("\xE2\x82\xAC") },
    { "Escapes", R"("\"\/\\\b\f\n\r\t")", Kind::String, juce::String ("\"/\\\b\f\n\r\t") },
    { "RawDelete", "\"a\x7F" "b\"", Kind::String, juce::String ("a\x7F" "b") },
    { "RawLargestCodePoint", "\"\xF4\x8F\xBF\xBF\"", Kind::String, juce::String::fromUTF8 ("\xF4\x8F\xBF\xBF") },
    { "EmptyString", "\"\"", Kind::String, juce::String() },
};

class StrictJsonScalar : public testing::TestWithParam<Accepted>
{
};

TEST_P (StrictJsonScalar, ReadsAsItsType)
{
    const auto& row = GetParam();
    const auto value = read (row.document);
    // In the order of Kind, so that kinds[4] is isVoid for Kind::Void.
    const std::vector<bool> kinds { value.isInt(), value.isInt64(), value.isDouble(), value.isBool(), value.isVoid(), value.isString() };
    EXPECT_TRUE (kinds[std::size_t (row.kind)]);
    // Compares type and value together; a plain var comparison could let the int 1 pass for the
    // double 1.0.
    EXPECT_TRUE (value.equalsWithSameType (row.value)) << value.toString();
    if (row.kind == Kind::String)
        EXPECT_EQ (bytesOf (value.toString()), bytesOf (row.value.toString()));
}

INSTANTIATE_TEST_SUITE_P (Rows, StrictJsonScalar, testing::ValuesIn (kAccepted),
                          [] (const testing::TestParamInfo<Accepted>& info) { return std::string (info.param.name); });

TEST (StrictJsonReader, UnderflowFollowsTheConversion)
{
    // libstdc++'s from_chars reports a value that underflows to zero as out of range and keeps
    // subnormal results.
    EXPECT_EQ (test::failureOf ([] { read ("1e-400"); }), std::string (text::kInvalidJson) + text::kFloatingRange);
    // The smallest positive double. It must come back as itself and not be refused or flushed to
    // zero.
    const auto subnormal = read ("5e-324");
    ASSERT_TRUE (subnormal.isDouble());
    EXPECT_EQ (double (subnormal), std::numeric_limits<double>::denorm_min());
}

TEST (StrictJsonReader, ObjectsKeepDocumentOrderAndKeysPerObject)
{
    // "a" occurs at the top level and again in both objects under "k", which is allowed because
    // duplicates are refused only within one object.
    const auto value = read (R"({"z":{"inner":[1,"x",{}]},"a":[],"m":null, "k" : [ {"a":1}, {"a":2} ] })");
    auto* object = value.getDynamicObject();
    ASSERT_NE (object, nullptr);
    const auto& properties = object->getProperties();
    ASSERT_EQ (properties.size(), 4);
    EXPECT_EQ (properties.getName (0).toString(), "z");
    EXPECT_EQ (properties.getName (1).toString(), "a");
    EXPECT_EQ (properties.getName (2).toString(), "m");
    EXPECT_EQ (properties.getName (3).toString(), "k");
    // Reads down through the nested values to show that each one landed under its own parent.
    const auto inner = value["z"]["inner"];
    ASSERT_TRUE (inner.isArray());
    ASSERT_EQ (inner.size(), 3);
    EXPECT_TRUE (inner[2].getDynamicObject() != nullptr);
    EXPECT_EQ (int (value["k"][0]["a"]), 1);
    EXPECT_EQ (int (value["k"][1]["a"]), 2);
    EXPECT_TRUE (value["a"].isArray());
    EXPECT_EQ (value["a"].size(), 0);
}

TEST (StrictJsonReader, EmptyKeyIsReadButNotStored)
{
    // The member with the empty name is parsed and then dropped, so one property is left of two. A
    // second empty key in the same object would still be refused as a duplicate, as
    // DuplicateEmptyKey shows.
    const auto value = read (R"({"":1,"a":2})");
    const auto& properties = value.getDynamicObject()->getProperties();
    ASSERT_EQ (properties.size(), 1);
    EXPECT_EQ (properties.getName (0).toString(), "a");
    EXPECT_EQ (int (value["a"]), 2);
    // the empty key's value still counts against the bound: three values in all
    EXPECT_EQ (test::failureOf ([] { read (R"({"":1,"a":2})", kBytes, 2); }), std::string (text::kInvalidJson) + text::kMissingValue);
}

TEST (StrictJsonReader, KeyNameBoundCountsDistinctNamesOfTheDocument)
{
    // Exactly as many names as the bound allows, so this must still be read in full.
    const auto full = distinctKeys (StrictJsonReader::kMaxKeyNames);
    EXPECT_EQ (read (full).getDynamicObject()->getProperties().size(), int (StrictJsonReader::kMaxKeyNames));
    // the same names again in other objects are no new names; one more name is
    EXPECT_EQ (read ("[" + full + "," + full + "," + full + "]").size(), 3);
    // "k0" is already known and costs nothing; "new" is the name that goes over the bound.
    EXPECT_EQ (test::failureOf ([&] { read ("[" + full + R"(,{"k0":1,"new":2}])"); }),
               std::string (text::kInvalidJson) + text::kKeyNameBound);
}

TEST (StrictJsonReader, NestsOneHundredTwentyEightContainers)
{
    // The number inside the innermost array is accepted, so the depth limit concerns containers
    // and not the values they hold.
    auto value = read (nested (128, "7"));
    for (int depth = 0; depth < 128; ++depth)
    {
        ASSERT_TRUE (value.isArray()) << depth;
        const juce::var element = value[0]; // a copy: value[0] lives inside value
        value = element;
    }
    EXPECT_EQ (int (value), 7);
}

TEST (StrictJsonReader, ValueBoundCountsEveryValue)
{
    // The array and its two elements make three values, exactly the bound. With a third element
    // the fourth value is refused.
    EXPECT_EQ (read ("[1,2]", kBytes, 3).size(), 2);
    EXPECT_EQ (test::failureOf ([] { read ("[1,2,3]", kBytes, 3); }), std::string (text::kInvalidJson) + text::kMissingValue);
}

TEST (StrictJsonReader, ReadValueLeavesWhatFollows)
{
    const std::string document = " [1] x";
    // Built directly and not through read, because the test needs the same reader for two calls.
    StrictJsonReader reader (reinterpret_cast<const std::uint8_t*> (document.data()), document.size(), kBytes, kValues, {});
    EXPECT_EQ (reader.readValue (0).size(), 1);
    // The first call stops right after the bracket. The second goes on from there, skips the space
    // and fails on the x as an unexpected token; readDocument would have reported trailing bytes
    // instead.
    EXPECT_EQ (test::failureOf ([&] { reader.readValue (0); }), std::string (text::kInvalidJson) + text::kUnexpectedToken);
}

std::string numbersArray (int count)
{
    std::string document = "[";
    // numbersArray (3) gives "[0,1,2]", which is four values with the array itself.
    for (int i = 0; i < count; ++i)
        document += (i > 0 ? "," : "") + std::to_string (i);
    return document + "]";
}

TEST (StrictJsonReader, CancelCheckRunsOncePerThousandTwentyFourValues)
{
    int calls = 0;
    // The check runs before the first value and then after each 1024, that is with 0, 1024 and
    // 2048 values behind it. Returning false lets the reading go on.
    const auto value = read (numbersArray (2050), kBytes, kValues, [&calls] { ++calls; return false; });
    EXPECT_EQ (value.size(), 2050);
    EXPECT_EQ (calls, 3); // values 1, 1025 and 2049 of the 2,051
}

TEST (StrictJsonReader, CancelCheckFailuresPassThroughUnchanged)
{
    // Derives from nothing, so it gets through only if the reader neither swallows what the check
    // throws nor turns it into an error of its own.
    struct Superseded
    {
    };
    EXPECT_THROW (read ("[1]", kBytes, kValues, []() -> bool { throw Superseded(); }), Superseded);
    // The message must arrive without the kInvalidJson text in front, so a caller can tell an
    // abandoned load from a bad document.
    EXPECT_EQ (test::failureOf ([] { read ("0", kBytes, kValues, []() -> bool { throw std::runtime_error ("Obsolete load"); }); }),
               "Obsolete load");
}

// About 4 KiB of every construct the reader knows, closed only by its last byte.
std::string fourKibObject()
{
    std::string document = "{\n";
    for (int i = 0; document.size() < 4000; ++i)
    {
        const auto n = std::to_string (i);
        document += " \"key" + n + "\\u00e9\\uD83D\\uDE00\": {\"s\": \"a\\n\\\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\","
                    " \"n\": [-" + n + ", 1.5e-3, 0, 9223372036854775807, true, false, null], \"e\": {}, \"a\": [[]]},\n";
    }
    // The last member has no comma after it, and the brace that closes the object is the final
    // byte, so no shorter prefix is a whole document.
    return document + " \"end\": 1\n}";
}

TEST (StrictJsonReader, EveryPrefixOfAValidObjectFailsWithAReason)
{
    const auto document = fourKibObject();
    ASSERT_GE (document.size(), 4000u);
    // The full document must be valid first, or the failures below would say nothing about the
    // cuts.
    EXPECT_TRUE (read (document).getDynamicObject() != nullptr);
    std::set<std::string> reasons;
    for (const auto* reason : kAllReasons)
        reasons.insert (std::string (text::kInvalidJson) + reason);
    // Starts with the empty document and stops one byte short of the whole. A prefix that was
    // accepted would give an empty failure, which isn't in the set, so it is caught as well.
    for (std::size_t length = 0; length < document.size(); ++length)
    {
        const auto failure = test::failureOf ([&] { read (document.substr (0, length)); });
        ASSERT_EQ (reasons.count (failure), 1u) << length << ": " << failure;
    }
}
} // namespace

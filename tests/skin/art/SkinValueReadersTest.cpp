/*
 * Checks the small readers that turn juce::var values into coordinates, integers, bounds and
 * arrays, and the two helpers that throw. The tests compare failure sentences and not just the
 * fact of a throw, which fixes the order of the checks: a wrong type is reported before a wrong
 * range. truncatedInteger is the lenient one and gives a number for all the inputs tried here,
 * while the coordinate readers refuse whatever doesn't fit.
 */
#include "skin/art/ArtTexts.h"
#include "skin/art/SkinValueReaders.h"
#include "support/FailureText.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace tarvelo;
using namespace tarvelo::skin::native;
namespace text = artText;

// JSON::parse expects an object or array at the top, which is why single values below are wrapped
// in an array and taken out with [0].
juce::var json (const char* document) { return juce::JSON::parse (document); }

TEST (SkinValueReaders, NumericCoordinateTakesOnlyFiniteNumbers)
{
    EXPECT_EQ (numericCoordinate (json ("[0.5]")[0]), 0.5);
    // 2^40 doesn't fit an int but is exact in a double, so it shows that 64-bit values aren't
    // narrowed on the way.
    EXPECT_EQ (numericCoordinate (juce::var (juce::int64 (1) << 40)), double (juce::int64 (1) << 40));
    EXPECT_EQ (numericCoordinate (-3), -3.0);
    // A juce::var would convert "0.5" or true to a double by itself, so the reader must look at
    // the type before it converts.
    for (const auto& value : { json (R"(["0.5"])")[0], json ("[true]")[0], json ("[null]")[0], juce::var(), json ("[[1]]")[0] })
        EXPECT_EQ (test::failureOf ([&] { numericCoordinate (value); }), text::kExpectedNumericCoordinate) << juce::JSON::toString (value);
    // These have the right type but no usable value, hence a sentence of their own.
    for (const auto value : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity() })
        EXPECT_EQ (test::failureOf ([&] { numericCoordinate (value); }), text::kNonfiniteCoordinate) << value;
}

TEST (SkinValueReaders, TruncatedIntegerNeverConvertsOutOfRange)
{
    constexpr auto kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    // Fractions are cut towards zero, so -7.9 gives -7. Values out of range stop at the nearest
    // int limit and NaN gives 0, where a plain cast from double would be undefined behaviour. For
    // 2^40 the low 32 bits are all zero, so simple narrowing would give 0 and not kMax.
    const std::pair<juce::var, int> cases[] = {
        { 7, 7 },       { -7.9, -7 },          { 7.9, 7 },         { 1.0e300, kMax },
        { -1.0e300, kMin }, { std::numeric_limits<double>::quiet_NaN(), 0 }, { juce::var (juce::int64 (1) << 40), kMax },
        { "12", 12 },   { juce::var(), 0 },    { true, 1 },
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ (truncatedInteger (value), expected) << value.toString();
}

TEST (SkinValueReaders, IntegerCoordinateIsWholeAndWithinItsBounds)
{
    EXPECT_EQ (integerCoordinate (8192.0, 1, 8192), 8192);
    EXPECT_EQ (integerCoordinate (1, 1, 8192), 1);
    // 2.5 would pass the range check once truncated to 2, so wholeness has to be tested on the
    // value before it is converted.
    for (const auto& value : { juce::var (0), juce::var (8193), juce::var (2.5), juce::var (-0.5) })
        EXPECT_EQ (test::failureOf ([&] { integerCoordinate (value, 1, 8192); }), text::kInvalidIntegerCoordinate)
            << value.toString();
    EXPECT_EQ (test::failureOf ([] { integerCoordinate ("7", 1, 8192); }), text::kExpectedNumericCoordinate);
}

TEST (SkinValueReaders, BoundsAreFourIntegersOfAtLeastOnePixel)
{
    // Positions may be 0 to 8192 and sizes 1 to 8192, each checked alone. The sum isn't limited:
    // this rectangle starts at y = 8192 and ends at 16384.
    EXPECT_EQ (readBounds (json ("[0, 8192, 1, 8192]")), juce::Rectangle<int> (0, 8192, 1, 8192));
    const std::pair<const char*, const char*> refused[] {
        { "[0, 0, 10]", text::kInvalidBoundedArray },          { "[0, 0, 10, 10, 1]", text::kInvalidBoundedArray },
        { R"({"x": 0})", text::kInvalidBoundedArray },          { "[0, 0, 0, 10]", text::kInvalidIntegerCoordinate },
        { "[-1, 0, 10, 10]", text::kInvalidIntegerCoordinate }, { "[0, 0, 10, 8193]", text::kInvalidIntegerCoordinate },
        { "[0, 0, 10, true]", text::kExpectedNumericCoordinate },
    };
    for (const auto& [document, sentence] : refused)
        EXPECT_EQ (test::failureOf ([&] { readBounds (json (document)); }), sentence) << document;
}

TEST (SkinValueReaders, BoundedArrayThrowUnlessAndCancel)
{
    EXPECT_EQ (boundedArray (json ("[1, 2]"), 1, 2).size(), 2);
    EXPECT_EQ (test::failureOf ([] { boundedArray (json ("[]"), 1, 2); }), text::kInvalidBoundedArray);
    // The text itself is passed, not parsed, so the var is a string. With a minimum of 0 it can be
    // refused only for not being an array.
    EXPECT_EQ (test::failureOf ([] { boundedArray ("[1]", 0, 2); }), text::kInvalidBoundedArray);
    EXPECT_EQ (test::failureOf ([] { throwUnless (false, "the message"); }), "the message");
    // failureOf gives an empty string when nothing is thrown, which is how success is asserted
    // here.
    EXPECT_EQ (test::failureOf ([] { throwUnless (true, "the message"); }), "");
    // An empty check means that the load can't be cancelled; it must not be called.
    EXPECT_EQ (test::failureOf ([] { throwIfCancelled ({}); }), "");
    EXPECT_EQ (test::failureOf ([] { throwIfCancelled ([] { return false; }); }), "");
    EXPECT_EQ (test::failureOf ([] { throwIfCancelled ([] { return true; }); }), text::kObsoleteSkinLoad);
}
} // namespace

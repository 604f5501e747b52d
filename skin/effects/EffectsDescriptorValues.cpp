/*
 * Turns loosely typed descriptor values into ints, arrays and rectangles, testing each range
 * before a conversion could overflow or wrap.
 */
#include "skin/effects/EffectsDescriptorValues.h"

#include "skin/art/SkinValueReaders.h"

#include <cmath>
#include <limits>

namespace tarvelo::skin::native
{
namespace
{
// Whether truncating the number toward zero gives an int.
bool truncatesToInt (double value) noexcept
{
    // The bounds are exclusive and one beyond int, because truncation drops the fraction:
    // 2147483647.9 becomes 2147483647 and passes, 2147483648.0 does not. A double holds both
    // bounds exactly.
    constexpr auto lowest = double (std::numeric_limits<int>::min()) - 1.0;
    constexpr auto highest = double (std::numeric_limits<int>::max()) + 1.0;
    return std::isfinite (value) && value > lowest && value < highest;
}

bool fitsInt (juce::int64 value) noexcept
{
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// Whether the framework's text-to-int parse (leading white space, a minus, then digits) stays
// within int: its unsigned accumulator wraps on a longer digit run, reading "4294967424" as 128.
bool textFitsInt (const juce::String& text)
{
    auto rest = text.trimStart();
    const bool negative = rest.startsWithChar ('-');
    if (negative)
        rest = rest.substring (1);
    // Leading zeros add nothing to the value and must not use up the digit count.
    rest = rest.trimCharactersAtStart ("0");
    int digits = 0;
    while (digits < rest.length() && juce::CharacterFunctions::isDigit (rest[digits]))
        ++digits;
    // Nine digits reach at most 999,999,999, which fits an int; ten digits need a comparison.
    constexpr int kSafeDigits = 9, kIntDigits = 10;
    if (digits <= kSafeDigits)
        return true;
    const auto magnitude = rest.substring (0, kIntDigits).getLargeIntValue();
    // The sign is applied first, so "-2147483648" passes and "2147483648" is refused. Eleven or
    // more digits fail on the count.
    return digits == kIntDigits && fitsInt (negative ? -magnitude : magnitude);
}
} // namespace

int convertedInteger (const juce::var& value, const char* message)
{
    if (value.isDouble())
        throwUnless (truncatesToInt (double (value)), message);
    else if (value.isInt64())
        throwUnless (fitsInt (juce::int64 (value)), message);
    else if (value.isString())
        throwUnless (textFitsInt (value.toString()), message);
    // Other kinds, such as a bool, an int or an absent value, convert directly; an absent one
    // gives 0.
    return int (value);
}

bool isJsonInteger (const juce::var& value) { return value.isInt() || value.isInt64(); }

const juce::Array<juce::var>& exactArray (const juce::var& value, int count, const char* message)
{
    const auto* array = value.getArray();
    throwUnless (array != nullptr && array->size() == count, message);
    return *array;
}

bool liesInside (std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, int width, int height) noexcept
{
    // The sums are 64-bit, so coordinates from the int range cannot overflow. An empty rectangle
    // on the far edge passes: x 100, w 0 in width 100.
    return x >= 0 && y >= 0 && w >= 0 && h >= 0 && x + w <= width && y + h <= height;
}
} // namespace tarvelo::skin::native

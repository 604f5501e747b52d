/*
 * Checks and converts single JSON values. The strict readers build on each other: readBounds
 * passes its four elements to integerCoordinate, which relies on numericCoordinate, which relies
 * on isNumber, and their failures go through throwUnless. truncatedInteger stands apart, since it
 * converts or clamps a value where the others would reject it.
 */
#include "skin/art/SkinValueReaders.h"

#include "skin/art/ArtTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace tarvelo::skin::native
{
namespace
{
constexpr int kRectangleElements = 4;
constexpr int kMaxCoordinate = 8192;
} // namespace

void throwUnless (bool condition, const char* message)
{
    if (! condition)
        throw std::runtime_error (message);
}

// An empty check is not called and counts as not cancelled.
void throwIfCancelled (const state::CancelCheck& cancel) { throwUnless (! (cancel && cancel()), artText::kObsoleteSkinLoad); }

const juce::Array<juce::var>& boundedArray (const juce::var& value, int minimum, int maximum)
{
    const auto* array = value.getArray();
    throwUnless (array != nullptr && array->size() >= minimum && array->size() <= maximum, artText::kInvalidBoundedArray);
    return *array;
}

bool isNumber (const juce::var& value) { return value.isInt() || value.isInt64() || value.isDouble(); }

int truncatedInteger (const juce::var& value)
{
    if (! isNumber (value))
        return int (value);
    const auto number = double (value);
    if (std::isnan (number))
        return 0;
    // Both int limits are exact as doubles, so the clamped value fits: −2.9 gives −2 and 1e12
    // gives 2,147,483,647.
    return int (std::clamp (std::trunc (number), double (std::numeric_limits<int>::min()),
                            double (std::numeric_limits<int>::max())));
}

double numericCoordinate (const juce::var& value)
{
    throwUnless (isNumber (value), artText::kExpectedNumericCoordinate);
    const auto number = double (value);
    throwUnless (std::isfinite (number), artText::kNonfiniteCoordinate);
    return number;
}

int integerCoordinate (const juce::var& value, int minimum, int maximum)
{
    const auto number = numericCoordinate (value);
    // The range is tested while the number is still a double, so the cast below cannot overflow;
    // 3.0 passes and 3.5 does not.
    throwUnless (number >= minimum && number <= maximum && number == std::floor (number), artText::kInvalidIntegerCoordinate);
    return int (number);
}

juce::Rectangle<int> readBounds (const juce::var& value)
{
    // Position and size are limited separately, so x + width can reach 16,384.
    const auto& elements = boundedArray (value, kRectangleElements, kRectangleElements);
    const auto x = integerCoordinate (elements[0], 0, kMaxCoordinate);
    const auto y = integerCoordinate (elements[1], 0, kMaxCoordinate);
    const auto width = integerCoordinate (elements[2], 1, kMaxCoordinate);
    const auto height = integerCoordinate (elements[3], 1, kMaxCoordinate);
    return { x, y, width, height };
}
} // namespace tarvelo::skin::native

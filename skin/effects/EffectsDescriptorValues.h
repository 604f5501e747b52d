#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// The value readings of an effects descriptor. "Converted to an integer" is juce::var::toInt,
// lenient (fractions cut, text parsed), except that a number outside the int range is refused with
// the caller's sentence before any conversion, so no file asks for an undefined float-to-int
// conversion; "a JSON integer" must have been written as one. Each throws std::runtime_error with
// the sentence given. [any]
namespace tarvelo::skin::native
{
int convertedInteger (const juce::var& value, const char* message);

// Whether the value was written as an integer (a JSON reader's int or int64).
bool isJsonInteger (const juce::var& value);

// The var's array, which must hold exactly count entries.
const juce::Array<juce::var>& exactArray (const juce::var& value, int count, const char* message);

// Whether the rectangle at x, y of w × h lies inside a canvas of width × height (w and h may be 0).
bool liesInside (std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, int width, int height) noexcept;
} // namespace tarvelo::skin::native

#pragma once

#include "content/integrity/ContentCancellation.h"

#include <juce_graphics/juce_graphics.h>

// The strict readers of skin documents' values (a juce::var from juce::JSON::parse): none accepts a
// value it cannot use exactly. Every failure is a std::runtime_error with the sentence shown.
// Free functions without state. [any]
namespace tarvelo::skin::native
{
// Throws the message when the condition is false.
void throwUnless (bool condition, const char* message);

// "Obsolete skin load request" when the check is set and answers true.
void throwIfCancelled (const state::CancelCheck& cancel);

// The var's array of minimum..maximum elements ("Invalid bounded array"); it lives as long as the var.
const juce::Array<juce::var>& boundedArray (const juce::var& value, int minimum, int maximum);

// Whether the var is an int, int64 or double (a bool is not a number).
bool isNumber (const juce::var& value);

// The var as an int the way juce::var converts it, except that a number is truncated toward zero
// and clamped to the int range (NaN gives 0), so no file can ask for an undefined conversion.
int truncatedInteger (const juce::var& value);

// An int, int64 or double var ("Expected numeric coordinate"), finite ("Nonfinite coordinate").
double numericCoordinate (const juce::var& value);

// A numeric coordinate that is a whole number within minimum..maximum ("Invalid integer coordinate").
int integerCoordinate (const juce::var& value, int minimum, int maximum);

// [x, y, width, height]: x and y 0..8192, width and height 1..8192.
juce::Rectangle<int> readBounds (const juce::var& value);
} // namespace tarvelo::skin::native

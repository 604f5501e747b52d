#pragma once

#include <juce_core/juce_core.h>

// JSON equality of skin documents: two values are equal when their canonical texts are. [any]
namespace tarvelo::skin
{
// Compact one-line JSON with every object's properties in ascending code-point order of their
// names (recursively), arrays in order, numbers with at most 15 decimal places.
juce::String canonicalJson (const juce::var& value);

// A missing property reads as null, so two missing properties are equal.
bool jsonEquals (const juce::var& a, const juce::var& b);
} // namespace tarvelo::skin

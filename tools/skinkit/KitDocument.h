#pragma once

#include <juce_core/juce_core.h>

// Edits of a juce::var tree by path: "chunks/1/descriptor/width" names the property "width" of
// the object "descriptor" of element 1 of the array "chunks". set adds a missing last property at
// the end of its object; a missing path on the way throws std::invalid_argument, as does remove of
// a missing field.
namespace tarvelo::skin::kit
{
void setAtPath (juce::var& root, const juce::String& path, const juce::var& value);
void removeAtPath (juce::var& root, const juce::String& path);
juce::var valueAtPath (const juce::var& root, const juce::String& path);

// Every value of the tree, as a JSON reader counts them (objects, arrays, strings, numbers, literals).
std::uint64_t countValues (const juce::var& value);

// The kit's one JSON formatter: juce::JSON, multi-line, 15 decimal places.
juce::String jsonText (const juce::var& value);
} // namespace tarvelo::skin::kit

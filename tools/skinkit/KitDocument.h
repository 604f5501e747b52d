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

// An edit of a formatted text, for what a var cannot hold (a duplicate key, text after the root, a
// nesting too deep to parse): the last occurrence of from becomes to; throws std::invalid_argument
// when the text has none.
juce::String replaceLast (const juce::String& text, const juce::String& from, const juce::String& to);

// depth nested arrays around one zero: "[[0]]" for 2.
juce::String nestedArrays (int depth);

// Rewrites a UTF-8 text file as UTF-16 little-endian behind a byte-order mark.
void rewriteAsUtf16 (const juce::File& file);
} // namespace tarvelo::skin::kit

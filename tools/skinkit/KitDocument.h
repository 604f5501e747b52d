#pragma once

#include <juce_core/juce_core.h>

#include <initializer_list>
#include <utility>
#include <vector>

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

// A JSON object of the properties in order, and arrays of the numbers.
juce::var objectOf (std::initializer_list<std::pair<const char*, juce::var>> properties);
juce::var integerArray (std::initializer_list<int> values);
juce::var numberArray (std::initializer_list<double> values);

// The kit's one JSON formatter: juce::JSON, multi-line, 15 decimal places.
juce::String jsonText (const juce::var& value);

// An edit of a formatted text, for what a var cannot hold (a duplicate key, text after the root, a
// nesting too deep to parse): the last occurrence of from becomes to; throws std::invalid_argument
// when the text has none.
juce::String replaceLast (const juce::String& text, const juce::String& from, const juce::String& to);

// Edits of a writer's document, made in order at write time.
struct DocumentEdit
{
    juce::String path;
    juce::var value;
    bool removes = false;
};
using TextEdits = std::vector<std::pair<juce::String, juce::String>>;

void applyEdits (juce::var& document, const std::vector<DocumentEdit>& edits);
// Each edit of the list in turn, as replaceLast.
juce::String withTextEdits (juce::String text, const TextEdits& edits);

// depth nested arrays around one zero: "[[0]]" for 2.
juce::String nestedArrays (int depth);

// Rewrites a UTF-8 text file as UTF-16 little-endian behind a byte-order mark.
void rewriteAsUtf16 (const juce::File& file);
} // namespace tarvelo::skin::kit

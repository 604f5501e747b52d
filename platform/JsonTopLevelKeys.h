#pragma once

#include <juce_core/juce_core.h>

// Counts the members of a JSON text's top-level object as written, repeated keys included: the
// framework's object keeps only the last of repeated keys, so a text whose count differs from
// its parsed object's size repeats a key. [any]
namespace tarvelo::platform
{
// The key count of a text that parsed as a JSON object (strings in either quote, as the
// framework's parser reads them); meaningless for other texts.
[[nodiscard]] int countTopLevelKeys (const juce::String& objectText);
} // namespace tarvelo::platform

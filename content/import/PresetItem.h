#pragma once

#include "content/ContentLibrary.h"

// One preset file of a package as a plan item. [content job threads]
namespace tarvelo::state
{
// The preset item of a file of 1 byte to 76 MiB that reads as a preset: id "preset-" + its
// digest, its stored texts, its own bank or else `defaultBank`. Throws std::runtime_error: "A
// preset exceeds its portable size limit.", or the file name + ": " + the reader's sentence.
ContentLibrary::Item presetItemFromFile (const juce::File& file, const juce::String& defaultBank);
} // namespace tarvelo::state

#pragma once

#include "content/ContentLibrary.h"

// One audio file of a package as a one-shot or wavetable plan item. [content job threads]
namespace tarvelo::state
{
inline constexpr int kWavetableFrameSamples = 2048;

// Completes an item whose name and file, and optionally id, root note and category, are set:
// decodes the file (a wavetable also through the wavetable rule and, with descriptor metadata,
// its frame keys), then sets kind, bytes, sha256 and a default id. `metadata` is the descriptor
// entry or void. Throws std::runtime_error with the sentence the user sees.
void prepareAudioItem (ContentLibrary::Item& item, int kind, const juce::var& metadata);
} // namespace tarvelo::state

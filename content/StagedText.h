#pragma once

#include <juce_core/juce_core.h>

// Writes a text file into a staging folder: new, in full, UTF-8 without a byte-order mark, flushed
// and proved by its digest before anyone uses it. Throws std::runtime_error with the sentence the
// user sees; a failed write leaves its partial file to the staging folder's owner. [content job threads]
namespace tarvelo::state
{
// Refuses a file that already exists (a link counts, even a dangling one) and leaves it unchanged.
void writeStagedText (const juce::File& file, const juce::String& text);
} // namespace tarvelo::state

#pragma once

#include <juce_core/juce_core.h>

// The inventory text of a bank, whose digest fingerprints what a deletion confirms: one line per
// preset file and one for the bank's skin, sorted in code-point order and joined with blank
// lines. [any]
namespace tarvelo::state
{
// Full path, identity, then size in bytes ":" modification time in ms since 1970, on three lines.
juce::String presetInventoryLine (const juce::File& file, const juce::String& identity);

// "optional-skin:" and the skin's fingerprint.
juce::String skinInventoryLine (const juce::String& skinFingerprint);

// A skin entry: its path below the skin folder, then size ":" modification time.
juce::String skinEntryLine (const juce::File& entry, const juce::File& skinFolder);

// The SHA-256 of the sorted lines joined with "\n\n".
juce::String inventoryDigest (juce::StringArray lines);
} // namespace tarvelo::state

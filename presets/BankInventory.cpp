/*
 * Describes presets and skin files as text lines and reduces a set of lines to one digest, so that
 * a changed path, identity, size or time changes the result.
 */
#include "presets/BankInventory.h"

#include "content/integrity/Sha256Digests.h"
#include "presets/BankDeletionTexts.h"

namespace tarvelo::state
{
namespace
{
juce::String sizeAndTime (const juce::File& file)
{
    return juce::String (file.getSize()) + ":" + juce::String (file.getLastModificationTime().toMilliseconds());
}
} // namespace

juce::String presetInventoryLine (const juce::File& file, const juce::String& identity)
{
    return file.getFullPathName() + "\n" + identity + "\n" + sizeAndTime (file);
}

juce::String skinInventoryLine (const juce::String& skinFingerprint)
{
    return bankDeletionTexts::kSkinLinePrefix + skinFingerprint;
}

juce::String skinEntryLine (const juce::File& entry, const juce::File& skinFolder)
{
    return entry.getRelativePathFrom (skinFolder) + "\n" + sizeAndTime (entry);
}

juce::String inventoryDigest (juce::StringArray lines)
{
    // Sorting makes the digest independent of the order in which files were found; it works on the
    // function's own copy.
    lines.sort (false);
    // Lines contain single line breaks themselves, so a blank line separates them.
    return sha256HexOfText (lines.joinIntoString ("\n\n"));
}
} // namespace tarvelo::state

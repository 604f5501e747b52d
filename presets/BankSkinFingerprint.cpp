/*
 * Reduces a bank's skin folder to one digest, built from the skin reader's package digest and one
 * inventory line for each entry below the folder. A missing skin gives an empty string, while a
 * linked or unsuitable one throws std::runtime_error.
 */
#include "content/ExpansionSkinFolders.h"
#include "platform/FolderListing.h"
#include "presets/BankDeletionTexts.h"
#include "presets/BankInventory.h"
#include "presets/PresetManager.h"

#include <stdexcept>

namespace tarvelo::state
{
namespace
{
// Entries below a bank skin folder that a fingerprint walks, files and folders alike.
constexpr int kMaxSkinEntries = 24576;

[[noreturn]] void fail (const char* message)
{
    throw std::runtime_error (message);
}
} // namespace

juce::String PresetManager::bankSkinFingerprint (const juce::File& skinFolder)
{
    // A dangling link does not exist but must not pass for a missing skin, so it goes on to the
    // next check and fails there.
    if (! skinFolder.exists() && ! skinFolder.isSymbolicLink())
        return {};
    if (skinFolder.isSymbolicLink() || skinFolder.getParentDirectory().isSymbolicLink() || ! skinFolder.isDirectory())
        fail (bankDeletionTexts::kSkinLinked);

    juce::StringArray lines { skin::readExpansionSkin (skinFolder).packageSha256 };
    platform::visitFolder (skinFolder, true, [&] (const platform::FolderEntry& entry) {
        // The package digest already takes one line, so the size equals the number of the current
        // entry: 24576 entries pass and the next one fails.
        if (lines.size() > kMaxSkinEntries || ! entry.hasUtf8Name() || entry.file.isSymbolicLink())
            fail (bankDeletionTexts::kSkinUnsafe);
        lines.add (skinEntryLine (entry.file, skinFolder));
        return true;
    });
    return inventoryDigest (lines);
}
} // namespace tarvelo::state

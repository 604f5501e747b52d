#include "content/ExpansionSkinFolders.h"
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
    if (! skinFolder.exists() && ! skinFolder.isSymbolicLink())
        return {};
    if (skinFolder.isSymbolicLink() || skinFolder.getParentDirectory().isSymbolicLink() || ! skinFolder.isDirectory())
        fail (bankDeletionTexts::kSkinLinked);

    juce::StringArray lines { skin::readExpansionSkin (skinFolder).packageSha256 };
    for (const auto& item : juce::RangedDirectoryIterator (skinFolder, true, "*", juce::File::findFilesAndDirectories,
                                                           juce::File::FollowSymlinks::no))
    {
        const auto entry = item.getFile();
        if (lines.size() > kMaxSkinEntries || entry.isSymbolicLink())
            fail (bankDeletionTexts::kSkinUnsafe);
        lines.add (skinEntryLine (entry, skinFolder));
    }
    return inventoryDigest (lines);
}
} // namespace tarvelo::state

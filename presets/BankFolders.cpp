/*
 * Decides which names a bank may have, finds the skin folder a bank owns and makes staging
 * folders. The name tests build on each other: the import rule is the plain folder-name rule minus
 * the built-in collections. The functions share no state and look at the disk afresh on each call.
 * They report trouble in two ways: the skin search throws a sentence for the user, while the
 * staging helper returns an empty File.
 */
#include "presets/BankFolders.h"

#include "content/ExpansionSkinListing.h"
#include "content/OrdinaryFiles.h"
#include "presets/BankTexts.h"
#include "presets/PresetCollections.h"
#include "presets/format/PresetFolderName.h"

#include <stdexcept>

namespace tarvelo::state
{
namespace
{
[[noreturn]] void fail (const char* message) { throw std::runtime_error (message); }
} // namespace

bool isValidBankName (const juce::String& name)
{
    return isValidPresetFolderName (name);
}

bool isImportableBankName (const juce::String& name)
{
    return isValidBankName (name) && ! isBuiltInCollectionName (name);
}

juce::File findBankSkinFolder (const juce::File& userFolder, const juce::String& bankName)
{
    juce::File result;
    int folders = 0;
    for (const auto& listed : listFolderEntries (userFolder))
    {
        const auto& entry = listed.file;
        // A link to a folder counts as a folder; its owner test refuses it. A name that is not
        // UTF-8 is no bank's.
        if (! listed.hasUtf8Name() || ! entry.isDirectory())
            continue;
        // Folders are counted before their names are compared, so unrelated ones use up the limit
        // too: the 4096th passes, the 4097th throws.
        if (++folders > kMaxBankFolders)
            fail (bankTexts::kTooManyBankFolders);
        if (! entry.getFileName().equalsIgnoreCase (bankName))
            continue;
        const auto skinFolder = entry.getChildFile (skin::kBankSkinFolderName);
        // exists() is false for a link whose target is gone, so the link test keeps such a skin
        // from being passed over as absent.
        if (! skinFolder.exists() && ! skinFolder.isSymbolicLink())
            continue;
        // The loop runs on after a match because a case-sensitive disk can hold both "Bank" and
        // "bank"; a second owner is refused rather than picked by listing order.
        if (entry.isSymbolicLink() || result != juce::File())
            fail (bankTexts::kSkinOwnershipAmbiguous);
        result = skinFolder;
    }
    return result;
}

juce::File createBankStagingFolder (const juce::File& parent, const juce::String& prefix)
{
    if (! parent.isDirectory())
        return {};
    const auto folder = parent.getChildFile (prefix + juce::Uuid().toString());
    if (folder.exists() || folder.isSymbolicLink() || ! folder.createDirectory().wasOk() || ! isOrdinaryFolder (folder))
        return {};
    return folder;
}
} // namespace tarvelo::state

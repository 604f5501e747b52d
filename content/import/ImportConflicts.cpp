/*
 * Compares one item at a time with what is installed and reports matches without changing
 * anything. Presets collide by category and name and give a yes or no, while skins collide by id
 * with a different digest and are returned, so the caller can compare their versions.
 */
#include "content/import/ImportConflicts.h"

#include "content/ExpansionSkinListing.h"

namespace tarvelo::state
{
PresetManager::List scanUserPresets (const juce::File& base, const CancelCheck& cancel)
{
    PresetManager::List list;
    if (! base.isDirectory())
        return list;
    PresetManager::KeySet keys;
    // Cancelling ends the scan early with a partial list; the check that follows throws, so no
    // caller mistakes it for a complete one.
    PresetManager::scanPresetFolder (base, false, list, keys, [&cancel] { return cancelRequested (cancel); }, true, true, false);
    throwIfImportCancelled (cancel);
    return list;
}

bool userPresetCollides (const PresetManager::List& users, const ContentLibrary::Item& preset)
{
    // Only the name ignores letter case: "warm" collides with "Warm" in "Pads", but not with
    // "Warm" in "pads".
    for (const auto& user : users)
        if (user.sourceCategory == preset.category && user.name.equalsIgnoreCase (preset.name))
            return true;
    return false;
}

bool otherPackagePresetCollides (const std::vector<InstalledPackage>& receipts, const juce::String& packageId,
                                 const ContentLibrary::Item& preset)
{
    for (const auto& package : receipts)
    {
        // A package never collides with itself, so a new version may bring the same presets again.
        if (package.receipt["id"].toString() == packageId)
            continue;
        // A receipt whose items are not an array contributes no presets.
        if (const auto* items = package.receipt["items"].getArray())
            for (const auto& installed : *items)
                if (int (installed["kind"]) == int (ContentKind::presets) && installed["category"].toString() == preset.category
                    && installed["name"].toString().equalsIgnoreCase (preset.name))
                    return true;
    }
    return false;
}

std::vector<skin::ExpansionSkin> bankSkinsOfOtherArtwork (const juce::File& base, const ContentLibrary::Item& skinItem)
{
    std::vector<skin::ExpansionSkin> found;
    for (auto& listed : skin::listExpansionSkins (base, true))
        if (listed.id == skinItem.id && listed.packageSha256 != skinItem.sha256
            && listed.folder.getFileName() == skin::kBankSkinFolderName)
            found.push_back (std::move (listed));
    return found;
}

std::vector<ContentLibrary::Item> installedSkinsOfOtherArtwork (const std::vector<ContentLibrary::Item>& inventory,
                                                                const ContentLibrary::Item& skinItem)
{
    std::vector<ContentLibrary::Item> found;
    // An installed copy with the same sha256 is the same artwork and needs no update, so it is
    // left out.
    for (const auto& installed : inventory)
        if (installed.isKind (ContentKind::skins) && installed.id == skinItem.id && installed.sha256 != skinItem.sha256)
            found.push_back (installed);
    return found;
}
} // namespace tarvelo::state

#pragma once

#include "content/ContentLibrary.h"
#include "content/ExpansionSkin.h"
#include "content/InstalledReceipts.h"
#include "presets/PresetManager.h"

#include <vector>

// What installed content an item of an import collides with: user presets and presets of other
// packages of the same category and name, bank skins and installed skins of the same id with other
// artwork. The inspection lists these as conflicts, the publish refuses or updates. [content job threads]
namespace tarvelo::state
{
// The user presets of the base (none when it is not a folder); throws the cancel sentence when
// cancelled.
PresetManager::List scanUserPresets (const juce::File& base, const CancelCheck& cancel);

// A user preset whose category as written in its file is the preset's and whose name is the
// preset's, letter case ignored.
bool userPresetCollides (const PresetManager::List& users, const ContentLibrary::Item& preset);

// A preset item of the same category and name (letter case ignored) in the receipt of a package
// whose id is not packageId.
bool otherPackagePresetCollides (const std::vector<InstalledPackage>& receipts, const juce::String& packageId,
                                 const ContentLibrary::Item& preset);

// The ".quorvane-skin" folders of the base's banks that hold a skin of the item's id with another
// package digest.
std::vector<skin::ExpansionSkin> bankSkinsOfOtherArtwork (const juce::File& base, const ContentLibrary::Item& skinItem);

// The installed skin items of the inventory with the item's id and another sha256, in order.
std::vector<ContentLibrary::Item> installedSkinsOfOtherArtwork (const std::vector<ContentLibrary::Item>& inventory,
                                                                const ContentLibrary::Item& skinItem);
} // namespace tarvelo::state

#pragma once

#include "content/ExpansionSkin.h"

#include <juce_core/juce_core.h>

#include <vector>

// Which expansion skins a library base offers (bank skins in ".quorvane-skin" of its bank folders,
// and installed skins) and whether one more may be installed there. Re-entrant; touches only the
// disk. [skin list worker, content job threads]
namespace tarvelo::skin
{
inline constexpr int kMaxListedSkins = 64;
inline constexpr int kMaxLibraryBaseEntries = 4096;
inline constexpr const char* kBankSkinFolderName = ".quorvane-skin";

// The skins offered, sorted by name in code-point order; an id met twice in conflict is left
// out, and so is any skin that cannot be read. Never throws.
std::vector<ExpansionSkin> listExpansionSkins (const juce::File& libraryBase, bool allowProof);

// Returns when the id may be installed beside the skins already there; else throws
// std::runtime_error with the refusal.
void checkExpansionSkinInstallable (const juce::File& libraryBase, const juce::String& id);
} // namespace tarvelo::skin

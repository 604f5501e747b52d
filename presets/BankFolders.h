#pragma once

#include <juce_core/juce_core.h>

// Bank names and the folders of banks in the user preset folder: an imported bank is a
// first-level folder named after it, and may own one expansion skin in its ".quorvane-skin"
// child. Touches only the disk. [any]
namespace tarvelo::state
{
inline constexpr int kMaxBankFolders = 4096;
inline constexpr const char* kExportStagingPrefix = ".bank-export-";

// The folder-name rule: 1 to 64 characters, trimmed, not starting with '.', no CR, LF or TAB
// and a legal file name (none of " # @ , ; : < > * ^ | ? \ /).
bool isValidBankName (const juce::String& name);

// What an import may name a bank: a valid bank name that is not a built-in collection's.
bool isImportableBankName (const juce::String& name);

// The ".quorvane-skin" folder of the one first-level folder of `userFolder` whose name equals the
// bank name ignoring case; an empty File when none owns one. Throws std::runtime_error with the
// sentence the user sees when there are more than 4096 folders, or when the owner is a link or
// not the only one.
juce::File findBankSkinFolder (const juce::File& userFolder, const juce::String& bankName);

// A new sibling of `parent`'s children named prefix + 32 lower-case hexadecimal digits of a new
// random UUID; created, or an empty File when it could not be (`parent` itself must exist).
juce::File createBankStagingFolder (const juce::File& parent, const juce::String& prefix);
} // namespace tarvelo::state

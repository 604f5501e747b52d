#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

// The recovery folder of a deleted user bank: where each file goes, the receipt "RESTORE.json"
// that says how to put it back, the moves with their undo, and the clean-up of emptied folders.
// Nothing is ever deleted but folders left empty and a recovery folder whose files all went back.
// [message thread, under the library lock]
namespace tarvelo::state
{
struct BankRecoveryMove
{
    juce::File source, destination;
    bool skinFolder = false;
};

using BankRecoveryPlan = std::vector<BankRecoveryMove>;
// 0 or an errno value; never replaces an existing destination.
using BankFileMove = std::function<int (const juce::File& source, const juce::File& destination)>;

enum class BankRecoveryOutcome
{
    moved,         // every planned move was made
    restored,      // a move failed and every moved entry went back
    partlyRestored // a move failed and some moved entries stay in the recovery folder
};

// "Deleted QUORVANE Banks" beside the user preset folder.
juce::File bankRecoveryRoot (const juce::File& userFolder);

// Each preset file to its path below the user folder plus ".deleted" inside the recovery folder,
// in the given order; then the skin folder, when given, to "optional-skin.deleted".
BankRecoveryPlan planBankRecovery (const std::vector<juce::File>& presetFiles, const juce::File& skinFolder,
                                   const juce::File& userFolder, const juce::File& recoveryFolder);

// "bank", "presets" (each with "original" and "recovery", a "/" path relative to the user folder),
// "restore" and, with a skin, "skin", as indented JSON.
juce::String bankRecoveryReceiptText (const juce::String& bank, const BankRecoveryPlan& plan,
                                      const juce::File& userFolder);

// Makes the moves in plan order; at the first that fails, moves back in reverse order each moved
// entry whose former path is free.
BankRecoveryOutcome carryOutBankRecovery (const BankRecoveryPlan& plan, const juce::File& userFolder,
                                          const BankFileMove& move);

// From each source's folder upwards, deletes empty folders below the user folder until one is
// not empty or cannot be deleted.
void removeEmptiedFolders (const BankRecoveryPlan& plan, const juce::File& userFolder);
} // namespace tarvelo::state

#pragma once

#include "content/ContentLibrary.h"
#include "content/InstallReceipt.h"

#include <vector>

// The writing half of a publish: the selected items copied or written into the private staging
// folder at their receipt paths, and the ledger of what the folder then holds. Throws
// std::runtime_error with the sentence the user sees; the staging folder's owner deletes what a
// failure leaves. [content job threads, under the library lock]
namespace tarvelo::state
{
// The receipt entries of the items, in their order. `resolvable` is what preset dependencies
// resolve against: the plan's items, then the installed inventory.
std::vector<ReceiptItem> stageSelectedItems (const std::vector<ContentLibrary::Item>& selected,
                                             const std::vector<ContentLibrary::Item>& resolvable,
                                             const juce::File& stageFolder, const CancelCheck& cancel);

// Every file of the folder with its size and SHA-256, in scan order.
std::vector<FileLedgerEntry> ledgerOfStagedFolder (const juce::File& stageFolder, const CancelCheck& cancel);

// Throws "A reviewed audio resource changed." unless the ledger lists each one-shot and wavetable
// at its path with its installed digest.
void checkStagedAudioAgainstLedger (const std::vector<ReceiptItem>& items, const std::vector<FileLedgerEntry>& ledger);
} // namespace tarvelo::state

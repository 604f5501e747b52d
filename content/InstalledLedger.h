#pragma once

#include "content/integrity/ContentCancellation.h"

#include <juce_core/juce_core.h>

// Proves a package folder against its receipt's file ledger: exactly the listed files, each of its
// recorded size and SHA-256, and nothing else but the receipt. Throws std::runtime_error with the
// sentence the user sees. [content job threads]
namespace tarvelo::state
{
inline constexpr int kMaxLedgerEntries = 9216;

void verifyInstalledLedger (const juce::File& packageFolder, const juce::var& receipt, const CancelCheck& cancel);
} // namespace tarvelo::state

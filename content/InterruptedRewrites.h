#pragma once

#include <juce_core/juce_core.h>

// Repairs a library after a process died inside a receipt rewrite (a skin removal or the skin
// update of a publish), between moving item folders aside and replacing the receipt, or before
// deleting what the rewrite left behind. A recovery folder whose receipt still lists its item is
// moved back (the rewrite rolls back); once every receipt reads, the recovery folders and receipt
// backups that no receipt needs are deleted (the rewrite had finished). [content job threads and
// the message thread, under the library lock]
namespace tarvelo::state
{
// Whether the content root holds ".skin-removal-recovery-" entries.
bool hasRecoveryEntries (const juce::File& contentRoot);

// Never throws; a step that fails leaves its entries for the next attempt.
void recoverInterruptedRewrites (const juce::File& libraryBase);
} // namespace tarvelo::state

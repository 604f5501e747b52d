#pragma once

#include "content/integrity/ContentCancellation.h"
#include "content/FileLedgerEntry.h"

#include <juce_core/juce_core.h>

// Copies one resource of a bank's skin into a staging folder and proves the copy against its
// ledger row; the bank export and the bank import share it. [the calling thread]
namespace tarvelo::state
{
// Copies exactly row.bytes bytes from the source's position to the new target (its parent folder
// is created), checks that the source holds no more, then reads the target back against row.bytes
// and row.sha256. False with the sentence the user sees; a failed copy leaves the partly written
// target to the caller's folder clean-up. A set cancel check is asked before every block.
bool stageSkinResource (juce::InputStream& source, const juce::File& target, const FileLedgerEntry& row,
                        const CancelCheck& cancel, juce::String& error);
} // namespace tarvelo::state

#pragma once

#include "content/integrity/ContentCancellation.h"
#include "content/ImportCounters.h"

#include <juce_core/juce_core.h>

// Checks a content archive with our own directory reader, then extracts every entry through the
// framework's ZIP reader into the destination: paths validated, unique regardless of case, each
// entry's bytes exactly its declared size and CRC-32, within the inspection's shared counters.
// Throws std::runtime_error with the sentence the user sees; files extracted before a failure stay
// in the destination for its staging folder's owner to delete. [content job threads]
namespace tarvelo::state
{
// The largest archive file that is opened.
inline constexpr juce::int64 kMaxContentArchiveBytes = 1207959552;

void validateZipArchive (const juce::File& archive, const juce::File& destination, ImportCounters& counters,
                         const CancelCheck& cancel);
} // namespace tarvelo::state

#pragma once

#include "content/integrity/ContentCancellation.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>

// The one writer of every byte that enters a staging folder or the library: an exact, declared
// count of bytes into a new file, with cancellation before each block, progress into the thread's
// frame, an optional ZIP CRC-32 and a check that the source holds nothing more. Throws
// std::runtime_error with the sentence the user sees; a failed copy leaves its partial file for
// the staging folder's owner to delete. [content job threads]
namespace tarvelo::state
{
// The largest resource a copy accepts.
inline constexpr std::uint64_t kMaxContentResourceBytes = 1073741824;

// Copies byteCount bytes from the source's position into destination, which must not exist.
void copyContentStream (juce::InputStream& source, const juce::File& destination, std::uint64_t byteCount,
                        const CancelCheck& cancel, std::optional<std::uint32_t> expectedCrc32);

// Copies a regular file (not a link) and proves the copy by comparing content-file digests.
void copyContentFile (const juce::File& source, const juce::File& destination, const CancelCheck& cancel);
} // namespace tarvelo::state

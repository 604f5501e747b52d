#pragma once

#include "content/integrity/ContentCancellation.h"

#include <juce_core/juce_core.h>

#include <cstdint>

// The fingerprint of an import source that proves it unchanged between review and installation:
// 64 lower-case hexadecimal characters. Throws std::runtime_error with the sentence the user sees.
// [content job threads]
namespace tarvelo::state
{
// The most data a source folder may hold.
inline constexpr std::int64_t kMaxSourceFolderBytes = 1073741824;
// The largest import file (1152 MiB).
inline constexpr std::int64_t kMaxImportFileBytes = 1207959552;

// A folder: the digest of its listing, each file's content path and digest; a file: its digest.
// Refuses a linked source or parent and a path that is not UTF-8; sizes are checked before any
// data is read.
juce::String sourceFingerprint (const juce::File& source, const CancelCheck& cancel);
} // namespace tarvelo::state

#pragma once

#include <juce_core/juce_core.h>

// One row of the file ledger of a package, receipt or skin: a file and the digest that proves it.
namespace tarvelo::state
{
struct FileLedgerEntry
{
    juce::String path;   // package-relative, "/" separators
    juce::String sha256; // 64 lower-case hexadecimal characters (isSha256Digest)
    juce::int64 bytes = 0;
};
} // namespace tarvelo::state

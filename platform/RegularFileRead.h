#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// Reading a file a user names, bounded: a FIFO, socket or device is refused without a blocking
// open or a read, and no more than one byte past the limit is read. [any]
namespace tarvelo::platform
{
enum class RegularFileRead
{
    read,     // the whole file is in the block
    tooLarge, // the file holds more than the limit
    refused,  // not a regular file (after following links), or it cannot be opened or read
};

// Checked with stat before the open and with fstat after it (opened non-blocking), so what is
// read is the regular file that was checked.
RegularFileRead readRegularFile (const juce::File& file, std::size_t maxBytes, juce::MemoryBlock& bytes);
} // namespace tarvelo::platform

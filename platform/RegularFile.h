#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <optional>

// Files that come from outside are read only when they are regular files: the entry is checked
// without following a link to a non-regular file, opened without blocking and checked again on
// the open descriptor, so a FIFO, socket or device never blocks a reader and is never read. [any]
namespace tarvelo::platform
{
enum class RegularFileFailure
{
    none,
    missing,    // no entry at the path
    notRegular, // a folder, FIFO, socket, device or a link to one
    unreadable, // the entry could not be opened or read
    tooLarge,   // more than the bytes allowed
};

struct RegularFileRead
{
    RegularFileFailure failure = RegularFileFailure::none;
    juce::MemoryBlock bytes;
};

// The descriptor of the regular file at the path, opened read-only with O_NONBLOCK and O_CLOEXEC
// (a link to a regular file is followed), or -1 with the failure.
int openRegularFile (const juce::File& file, RegularFileFailure& failure);

// The whole file when it is a regular file of at most maxBytes bytes; reads at most maxBytes + 1.
RegularFileRead readRegularFile (const juce::File& file, std::size_t maxBytes);
} // namespace tarvelo::platform

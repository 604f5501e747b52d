#pragma once

#include <juce_core/juce_core.h>

// What a path names before a file is written over it. [any]
namespace tarvelo::platform
{
enum class FileKind
{
    missing,           // nothing there
    regularFile,       // a regular file
    linkToRegularFile, // a symbolic link whose target is a regular file
    other,             // a folder, FIFO, socket, device, any other link, or an entry that cannot be read
};

// Read with lstat, then, for a link only, with stat of its target.
FileKind fileKindAt (const juce::File& path) noexcept;
} // namespace tarvelo::platform

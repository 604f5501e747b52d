#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

// What proves a file or folder unchanged without reading it: seven values of the file system
// and a valid flag. Only file systems with stable, local identities give valid ones; an invalid
// identity matches no cache, so whatever it guards is read again. [any]
namespace tarvelo::state
{
struct FileIdentity
{
    // The device, the inode number's high and low words, the size, and the modification,
    // status-change and birth times in nanoseconds.
    std::array<std::uint64_t, 7> values {};
    bool valid = false;

    // Equal valid flags and, when both are valid, equal values.
    bool operator== (const FileIdentity& other) const noexcept
    {
        return valid == other.valid && (! valid || values == other.values);
    }
    bool operator!= (const FileIdentity& other) const noexcept { return ! (*this == other); }
};

// Never throws; invalid when the entry is missing, is not of the asked kind, or lies on a file
// system without stable identities.
FileIdentity captureFileIdentity (const juce::File& entry, bool isFolder);

// Whether the file system holding an entry gives stable identities.
using IdentityFileSystemCheck = bool (*) (const juce::File& entry);

// Test seam: the check captureFileIdentity asks instead of the platform's; nullptr restores it.
void replaceIdentityFileSystemCheck (IdentityFileSystemCheck check) noexcept;
} // namespace tarvelo::state

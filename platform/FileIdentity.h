#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <optional>

// What identifies a file or folder on this platform, as seven numbers: the device, the inode
// number as high and low 32-bit words, the size, and the modification, status-change and birth
// times in nanoseconds (birth 0 when the file system does not report it). [any]
namespace tarvelo::platform
{
using FileIdentityValues = std::array<std::uint64_t, 7>;

// The entry's values, not following a link; nullopt when it cannot be read, is not a folder
// (isFolder) or a regular file (otherwise), or its status-change time is 0 or less.
std::optional<FileIdentityValues> readFileIdentityValues (const juce::File& entry, bool isFolder);

// Whether the file system holding the entry keeps inode numbers stable and local: ext2/3/4, XFS,
// Btrfs, F2FS and tmpfs. FAT, exFAT, network, FUSE and overlay file systems do not.
bool hasStableFileIdentities (const juce::File& entry);
} // namespace tarvelo::platform

// Linux: statx for the values, statfs for the file system's type.
#include "platform/FileIdentity.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

namespace tarvelo::platform
{
namespace
{
// Seconds and remainder in one count: 2 s and 5 ns give 2000000005.
std::int64_t nanoseconds (const struct statx_timestamp& time)
{
    return std::int64_t (time.tv_sec) * 1000000000 + std::int64_t (time.tv_nsec);
}

constexpr unsigned long kStableFileSystems[] = {
    EXT4_SUPER_MAGIC, // also ext2 and ext3
    XFS_SUPER_MAGIC,
    BTRFS_SUPER_MAGIC,
    F2FS_SUPER_MAGIC,
    TMPFS_MAGIC,
};
} // namespace

std::optional<FileIdentityValues> readFileIdentityValues (const juce::File& entry, bool isFolder)
{
    struct statx info {};
    constexpr unsigned int wanted = STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_CTIME | STATX_BTIME;
    // With AT_SYMLINK_NOFOLLOW a link reports its own mode, which is neither folder nor regular
    // file, so the kind test below turns it away.
    if (::statx (AT_FDCWD, entry.getFullPathName().toRawUTF8(), AT_SYMLINK_NOFOLLOW, wanted, &info) != 0)
        return std::nullopt;

    const bool kindMatches = isFolder ? S_ISDIR (info.stx_mode) : S_ISREG (info.stx_mode);
    const auto changeTime = nanoseconds (info.stx_ctime);
    // The mask tells which fields the file system really filled in, so the change time counts only
    // when its bit is set.
    if (! kindMatches || (info.stx_mask & STATX_CTIME) == 0 || changeTime <= 0)
        return std::nullopt;

    const auto birthTime = (info.stx_mask & STATX_BTIME) != 0 ? nanoseconds (info.stx_btime) : 0;
    // The order of the values is fixed by the header. The inode number is split into words:
    // 0x100000002 becomes 1 and 2.
    return FileIdentityValues { std::uint64_t (makedev (info.stx_dev_major, info.stx_dev_minor)),
                                info.stx_ino >> 32,
                                info.stx_ino & 0xffffffffu,
                                info.stx_size,
                                std::uint64_t (nanoseconds (info.stx_mtime)),
                                std::uint64_t (changeTime),
                                std::uint64_t (birthTime) };
}

// Unlike the statx call above, statfs follows a link, so the answer is then about the target's
// file system. A failed call counts as not stable.
bool hasStableFileIdentities (const juce::File& entry)
{
    struct statfs info {};
    if (::statfs (entry.getFullPathName().toRawUTF8(), &info) != 0)
        return false;
    for (auto type : kStableFileSystems)
        if ((unsigned long) info.f_type == type)
            return true;
    return false;
}
} // namespace tarvelo::platform

/*
 * Renames files through a replaceable table of calls and syncs the folders whose entries changed.
 * A move tries the no-replace rename first and falls back to a test and a plain rename; a
 * replacement syncs the new bytes, makes the backup, then renames over the target. Errors travel
 * as returned errno values, so each helper captures errno before a later call such as close can
 * overwrite it. The table is one shared static object, while the fallback rename, the final rename
 * and the backup copy go straight to the system.
 */
#include "platform/FileMoves.h"

#include "platform/DescriptorWrites.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvelo::platform
{
namespace
{
constexpr std::size_t kCopyBufferBytes = 65536;

int errorOf (int result) { return result == 0 ? 0 : errno; }

int renameNoReplaceSystem (const std::string& source, const std::string& destination)
{
    return errorOf (::renameat2 (AT_FDCWD, source.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE));
}

int hardLinkSystem (const std::string& existing, const std::string& newLink)
{
    return errorOf (::link (existing.c_str(), newLink.c_str()));
}

// fsync of a file or folder opened read-only with the flags.
int syncOpened (const std::string& path, int flags)
{
    const int fd = ::open (path.c_str(), O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0)
        return errno;
    // The fsync error is saved before close, which may set errno itself.
    const int error = errorOf (::fsync (fd));
    ::close (fd);
    return error;
}

int syncFolderSystem (const std::string& folder) { return syncOpened (folder, O_DIRECTORY); }

std::string pathOf (const juce::File& file) { return file.getFullPathName().toStdString(); }

// moveWithoutReplacing passes the destination first, so the new entry's folder is synced before
// the folder that lost the old entry.
void syncParentsOf (const juce::File& first, const juce::File& second)
{
    const auto firstParent = first.getParentDirectory();
    fileMoveCalls().syncFolder (pathOf (firstParent));
    // Within one folder a single sync covers both the added and the removed entry.
    if (second.getParentDirectory() != firstParent)
        fileMoveCalls().syncFolder (pathOf (second.getParentDirectory()));
}

// The fallback where renameat2 lacks the flag: the caller's lock keeps the destination absent
// between the test and the rename.
int renameIfAbsent (const std::string& source, const std::string& destination)
{
    struct stat status {};
    // lstat does not follow links, so a dangling link at the destination also counts as occupied.
    if (::lstat (destination.c_str(), &status) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return errorOf (::rename (source.c_str(), destination.c_str()));
}

int copyDescriptor (int from, int to)
{
    char buffer[kCopyBufferBytes];
    for (;;)
    {
        const auto got = ::read (from, buffer, sizeof (buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        // End of input: the copy counts as done only once its bytes are synced.
        if (got == 0)
            return errorOf (::fsync (to));
        // A failed write must not come back as 0, which callers read as success, so EIO stands in
        // when errno is 0.
        if (! writeAllToDescriptor (to, buffer, std::size_t (got)))
            return errno != 0 ? errno : EIO;
    }
}

// A new file at destination with the source's bytes, synced.
int copyToNewFile (const std::string& source, const std::string& destination)
{
    const int from = ::open (source.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return errno;
    // O_EXCL makes an existing backup fail with EEXIST instead of being truncated.
    const int to = ::open (destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (to < 0)
    {
        const int error = errno;
        ::close (from);
        return error;
    }
    int error = copyDescriptor (from, to);
    // A close error is reported only when the copy itself succeeded, so the first error wins.
    if (::close (to) != 0 && error == 0)
        error = errno;
    ::close (from);
    return error;
}

// Errors after which a copy may still work where a link does not; EMLINK means the target already
// has its maximum number of links. Others, such as EEXIST, go back to the caller.
bool lacksHardLinks (int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

int keepBackup (const std::string& target, const std::string& backup)
{
    const int linked = fileMoveCalls().hardLink (target, backup);
    return lacksHardLinks (linked) ? copyToNewFile (target, backup) : linked;
}
} // namespace

FileMoveCalls systemFileMoveCalls()
{
    return { renameNoReplaceSystem, hardLinkSystem, syncFolderSystem };
}

FileMoveCalls& fileMoveCalls()
{
    static FileMoveCalls calls = systemFileMoveCalls();
    return calls;
}

int moveWithoutReplacing (const juce::File& source, const juce::File& destination)
{
    const auto from = pathOf (source), to = pathOf (destination);
    int error = fileMoveCalls().renameNoReplace (from, to);
    if (error == EINVAL)
        error = renameIfAbsent (from, to);
    if (error == 0)
        syncParentsOf (destination, source);
    return error;
}

int replaceKeepingBackup (const juce::File& target, const juce::File& replacement, const juce::File& backup)
{
    const auto targetPath = pathOf (target), replacementPath = pathOf (replacement), backupPath = pathOf (backup);
    if (const int error = syncOpened (replacementPath, 0))
        return error;
    // The old target needs its second name before the rename below takes its path; a failure here
    // leaves the target untouched.
    if (const int error = keepBackup (targetPath, backupPath))
        return error;
    // The backup's entry is synced before the rename, so that a power cut does not keep the new
    // target and lose the backup.
    fileMoveCalls().syncFolder (pathOf (backup.getParentDirectory()));
    if (::rename (replacementPath.c_str(), targetPath.c_str()) != 0)
        return errno;
    syncParentsOf (target, replacement);
    return 0;
}
} // namespace tarvelo::platform

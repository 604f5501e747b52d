/*
 * Classifies the entry itself with lstat first and follows a link only afterwards, so a dangling
 * link or a link to a folder comes out as other, never as missing.
 */
#include "platform/FileKind.h"

#include <cerrno>
#include <sys/stat.h>

namespace tarvelo::platform
{
FileKind fileKindAt (const juce::File& path) noexcept
{
    const auto* name = path.getFullPathName().toRawUTF8();
    struct stat entry {};
    if (::lstat (name, &entry) != 0)
        return errno == ENOENT ? FileKind::missing : FileKind::other;
    if (S_ISREG (entry.st_mode))
        return FileKind::regularFile;
    struct stat target {};
    if (S_ISLNK (entry.st_mode) && ::stat (name, &target) == 0 && S_ISREG (target.st_mode))
        return FileKind::linkToRegularFile;
    return FileKind::other;
}
} // namespace tarvelo::platform

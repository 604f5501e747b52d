/*
 * Narrows what a path can be in steps: lstat, a non-blocking open that follows no final link,
 * fstat on the descriptor, then a comparison of the two results. The whole-file reader and the
 * stream both start from that descriptor and do not look at the path again. The reader closes it
 * before returning, while the stream holds it until destruction. Open failures travel in errno,
 * which the reader turns into a failure kind.
 */
#include "platform/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvelo::platform
{
namespace
{
constexpr std::size_t kReadChunkBytes = 65536;

bool sameRegularFile (const struct stat& listed, const struct stat& opened)
{
    // An inode number is unique only within one file system, so the device has to match too.
    return S_ISREG (opened.st_mode) && listed.st_dev == opened.st_dev && listed.st_ino == opened.st_ino;
}

// A regular file renamed over the path between the lstat and the open (an atomic replacement) is
// what the path names now: accepted when a second lstat lists the opened file itself.
bool renamedIntoPlace (const char* path, const struct stat& opened)
{
    struct stat again {};
    return S_ISREG (opened.st_mode) && ::lstat (path, &again) == 0 && sameRegularFile (again, opened);
}

// The error comes in by value because close may overwrite errno.
int closeWithError (int fd, int error)
{
    ::close (fd);
    errno = error;
    return -1;
}
} // namespace

bool isRegularFileEntry (const juce::File& file)
{
    struct stat listed {};
    return ::lstat (file.getFullPathName().toRawUTF8(), &listed) == 0 && S_ISREG (listed.st_mode);
}

int openRegularFile (const juce::File& file)
{
    const auto* path = file.getFullPathName().toRawUTF8();
    struct stat listed {};
    if (::lstat (path, &listed) != 0)
        return -1;
    if (! S_ISREG (listed.st_mode))
    {
        errno = S_ISLNK (listed.st_mode) ? ELOOP : EINVAL;
        return -1;
    }
    // O_NONBLOCK makes the open of a FIFO put here since the lstat return at once, and O_NOFOLLOW
    // fails with ELOOP on a link as the last component.
    const int fd = ::open (path, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat opened {};
    if (::fstat (fd, &opened) != 0)
        return closeWithError (fd, errno);
    // If lstat listed inode 5 and a rename then put inode 9 in place, the open gets 9: the first
    // comparison fails, the second lstat lists 9, and the file is accepted.
    if (! sameRegularFile (listed, opened) && ! renamedIntoPlace (path, opened))
        return closeWithError (fd, EINVAL);
    // Clears one bit only, so the other status flags stay as the open set them.
    const int flags = ::fcntl (fd, F_GETFL);
    if (flags < 0 || ::fcntl (fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return closeWithError (fd, errno);
    return fd;
}

RegularFileRead readRegularFile (const juce::File& file, std::size_t maxBytes)
{
    RegularFileRead read;
    const int fd = openRegularFile (file);
    if (fd < 0)
    {
        // errno must still be the one openRegularFile left, so no call may come between.
        read.failure = errno == ENOENT                  ? RegularFileFailure::missing
                     : errno == ELOOP || errno == EINVAL ? RegularFileFailure::notRegular
                                                         : RegularFileFailure::unreadable;
        return read;
    }
    char chunk[kReadChunkBytes];
    for (;;)
    {
        // The size never exceeds maxBytes here, as larger totals are not appended. With maxBytes
        // 10 the first read asks for 11: a full 11 means tooLarge, while a 10-byte file leads to a
        // read of 1 that returns 0 at the end.
        const auto wanted = std::min (sizeof (chunk), maxBytes - read.bytes.getSize() + 1);
        const auto got = ::read (fd, chunk, wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            read.failure = RegularFileFailure::unreadable;
        else if (read.bytes.getSize() + std::size_t (got) > maxBytes)
            read.failure = RegularFileFailure::tooLarge;
        if (got <= 0 || read.failure != RegularFileFailure::none)
            break;
        read.bytes.append (chunk, std::size_t (got));
    }
    ::close (fd);
    if (read.failure != RegularFileFailure::none)
        read.bytes.reset();
    return read;
}

RegularFileInputStream::RegularFileInputStream (const juce::File& file) : descriptor (openRegularFile (file))
{
    struct stat opened {};
    // Without a length, the initial -1 makes isExhausted() true from the start.
    if (descriptor >= 0 && ::fstat (descriptor, &opened) == 0)
        length = juce::int64 (opened.st_size);
    else
        failed = true;
}

RegularFileInputStream::~RegularFileInputStream()
{
    if (descriptor >= 0)
        ::close (descriptor);
}

juce::Result RegularFileInputStream::getStatus() const
{
    return failed ? juce::Result::fail ("The file could not be read.") : juce::Result::ok();
}

int RegularFileInputStream::read (void* destination, int maxBytes)
{
    if (descriptor < 0 || failed || maxBytes <= 0)
        return 0;
    for (;;)
    {
        const auto got = ::read (descriptor, destination, std::size_t (maxBytes));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            failed = true;
            return 0;
        }
        // Advances by what arrived, which may be less than asked, to stay in step with the
        // descriptor's own offset.
        position += got;
        return int (got);
    }
}

bool RegularFileInputStream::setPosition (juce::int64 newPosition)
{
    if (descriptor < 0 || newPosition < 0 || ::lseek (descriptor, off_t (newPosition), SEEK_SET) < 0)
        return false;
    position = newPosition;
    return true;
}
} // namespace tarvelo::platform

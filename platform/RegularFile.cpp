/*
 * Opens a path for reading only when it names a regular file, then offers it as a stream or reads
 * it whole into memory. Both ways go through openDescriptor, which runs lstat, open and fstat in
 * that order and requires the two stats to describe the same file. An accepted descriptor passes
 * to a RegularFileInput, which closes it on destruction and remembers a failed read or seek, so
 * readRegularFile can tell an error from a normal end.
 */
#include "platform/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvelo::platform
{
namespace
{
// Device and inode together identify a file; the path alone could name another one by the time it
// is opened.
bool isSameRegularFile (const struct stat& a, const struct stat& b) noexcept
{
    return S_ISREG (a.st_mode) && S_ISREG (b.st_mode) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A descriptor on the regular file at the path and its size, or the status that refuses it.
RegularFileStatus openDescriptor (const juce::File& file, int& descriptor, std::int64_t& size)
{
    // Stays -1 on every refusal; the caller owns the descriptor only when the status is read.
    descriptor = -1;
    const auto* path = file.getFullPathName().toRawUTF8();
    struct stat before {};
    if (::lstat (path, &before) != 0)
        return errno == ENOENT || errno == ENOTDIR ? RegularFileStatus::missing : RegularFileStatus::unreadable;
    if (! S_ISREG (before.st_mode))
        return RegularFileStatus::notRegular;

    int opened = -1;
    // The entry may have changed since lstat: O_NONBLOCK keeps a FIFO from waiting for a writer,
    // and O_NOFOLLOW makes a link fail with ELOOP.
    do
        opened = ::open (path, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    while (opened < 0 && errno == EINTR);
    if (opened < 0)
        return errno == ELOOP ? RegularFileStatus::notRegular : RegularFileStatus::unreadable;

    struct stat after {};
    if (::fstat (opened, &after) != 0 || ! isSameRegularFile (before, after))
    {
        ::close (opened);
        return RegularFileStatus::notRegular;
    }
    descriptor = opened;
    size = std::int64_t (after.st_size);
    return RegularFileStatus::read;
}
} // namespace

RegularFileInput::RegularFileInput (int fileDescriptor, std::int64_t fileLength) noexcept
    : descriptor (fileDescriptor), length (fileLength)
{
}

RegularFileInput::~RegularFileInput() { ::close (descriptor); }

int RegularFileInput::read (void* destination, int maxBytes)
{
    auto* bytes = static_cast<char*> (destination);
    int done = 0;
    // One read may give less than asked, so this goes on until the request is filled, the file
    // ends or a read fails; bytes read before a failure still count.
    while (done < maxBytes)
    {
        const auto got = ::read (descriptor, bytes + done, size_t (maxBytes - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            readFailed = true;
        if (got <= 0)
            break;
        done += int (got);
    }
    position += done;
    return done;
}

bool RegularFileInput::setPosition (juce::int64 newPosition)
{
    if (newPosition < 0 || ::lseek (descriptor, off_t (newPosition), SEEK_SET) != off_t (newPosition))
    {
        readFailed = true;
        return false;
    }
    position = newPosition;
    return true;
}

std::unique_ptr<RegularFileInput> openRegularFile (const juce::File& file)
{
    int descriptor = -1;
    std::int64_t size = 0;
    if (openDescriptor (file, descriptor, size) != RegularFileStatus::read)
        return nullptr;
    return std::make_unique<RegularFileInput> (descriptor, size);
}

RegularFileBytes readRegularFile (const juce::File& file, std::int64_t maxBytes)
{
    RegularFileBytes result;
    int descriptor = -1;
    std::int64_t size = 0;
    result.status = openDescriptor (file, descriptor, size);
    if (result.status != RegularFileStatus::read)
        return result;
    RegularFileInput input (descriptor, size);
    // Checked before the contents are read; a size equal to maxBytes passes. The input already
    // owns the descriptor, so this return closes it.
    if (size > maxBytes)
    {
        result.status = RegularFileStatus::tooLarge;
        return result;
    }
    // Reads up to the size the open descriptor reported; a file cut short meanwhile is unreadable.
    const auto count = input.readIntoMemoryBlock (result.bytes, ssize_t (size));
    // If 100 bytes were reported and 60 arrive, the status becomes unreadable and the partial
    // bytes are dropped.
    if (input.failed() || std::int64_t (count) != size)
    {
        result.status = RegularFileStatus::unreadable;
        result.bytes.reset();
    }
    return result;
}
} // namespace tarvelo::platform

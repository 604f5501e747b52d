/*
 * Reads a regular file into the caller's block, following links on the way. The path is checked,
 * opened, and the descriptor checked again before a byte is read. The read then has room for one
 * byte more than the limit, so the block's size alone tells a complete file from one that is too
 * large. A refusal leaves the block empty, while tooLarge leaves the limit plus one byte in it.
 */
#include "platform/RegularFileRead.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvelo::platform
{
namespace
{
bool isRegular (const struct stat& status) { return S_ISREG (status.st_mode); }

// Reads up to room bytes to the end of the file; false on a read error.
bool readUpTo (int descriptor, std::size_t room, juce::MemoryBlock& bytes)
{
    char chunk[16384];
    while (room > 0)
    {
        const auto got = ::read (descriptor, chunk, std::min (room, sizeof (chunk)));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        bytes.append (chunk, std::size_t (got));
        // A short read only shrinks the room, and the loop asks again.
        room -= std::size_t (got);
    }
    return true;
}
} // namespace

RegularFileRead readRegularFile (const juce::File& file, std::size_t maxBytes, juce::MemoryBlock& bytes)
{
    bytes.reset();
    const auto* name = file.getFullPathName().toRawUTF8();
    struct stat named {};
    if (::stat (name, &named) != 0 || ! isRegular (named))
        return RegularFileRead::refused;
    int descriptor = -1;
    do
        descriptor = ::open (name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        return RegularFileRead::refused;
    struct stat opened {};
    const bool read = ::fstat (descriptor, &opened) == 0 && isRegular (opened) && readUpTo (descriptor, maxBytes + 1, bytes);
    ::close (descriptor);
    if (! read)
    {
        bytes.reset();
        return RegularFileRead::refused;
    }
    return bytes.getSize() > maxBytes ? RegularFileRead::tooLarge : RegularFileRead::read;
}
} // namespace tarvelo::platform

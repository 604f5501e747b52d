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
struct Descriptor
{
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close (fd);
    }
};
} // namespace

int openRegularFile (const juce::File& file, RegularFileFailure& failure)
{
    const auto path = file.getFullPathName();
    struct stat entry {};
    if (::stat (path.toRawUTF8(), &entry) != 0)
    {
        failure = errno == ENOENT ? RegularFileFailure::missing : RegularFileFailure::unreadable;
        return -1;
    }
    if (! S_ISREG (entry.st_mode))
    {
        failure = RegularFileFailure::notRegular;
        return -1;
    }
    const int fd = ::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
    {
        failure = RegularFileFailure::unreadable;
        return -1;
    }
    struct stat opened {};
    if (::fstat (fd, &opened) != 0 || ! S_ISREG (opened.st_mode))
    {
        ::close (fd);
        failure = RegularFileFailure::notRegular; // replaced between the two checks
        return -1;
    }
    failure = RegularFileFailure::none;
    return fd;
}

RegularFileRead readRegularFile (const juce::File& file, std::size_t maxBytes)
{
    RegularFileRead read;
    const Descriptor descriptor { openRegularFile (file, read.failure) };
    if (descriptor.fd < 0)
        return read;

    std::size_t total = 0;
    char chunk[65536];
    for (;;)
    {
        const auto wanted = std::min (sizeof (chunk), maxBytes + 1 - total);
        const auto got = ::read (descriptor.fd, chunk, wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            read.failure = RegularFileFailure::unreadable;
            read.bytes.reset();
            return read;
        }
        if (got == 0)
            return read;
        read.bytes.append (chunk, static_cast<std::size_t> (got));
        total += static_cast<std::size_t> (got);
        if (total > maxBytes)
        {
            read.failure = RegularFileFailure::tooLarge;
            read.bytes.reset();
            return read;
        }
    }
}
} // namespace tarvelo::platform

#include "platform/PositionalFile.h"

#include "platform/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvelo::platform
{
// Regular files only: an archive swapped for a FIFO or device must not block the reader.
PositionalFile::PositionalFile (const juce::File& file) noexcept : descriptor (openRegularFile (file))
{
}

PositionalFile::~PositionalFile()
{
    if (descriptor >= 0)
        ::close (descriptor);
}

std::int64_t PositionalFile::size() const noexcept
{
    struct stat status {};
    if (descriptor < 0 || ::fstat (descriptor, &status) != 0)
        return -1;
    return std::int64_t (status.st_size);
}

std::size_t PositionalFile::readAt (std::uint64_t offset, void* destination, std::size_t numBytes) const noexcept
{
    auto* bytes = static_cast<char*> (destination);
    std::size_t done = 0;
    while (descriptor >= 0 && done < numBytes)
    {
        const auto got = ::pread (descriptor, bytes + done, numBytes - done, off_t (offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += std::size_t (got);
    }
    return done;
}
} // namespace tarvelo::platform

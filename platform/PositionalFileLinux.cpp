#include "platform/PositionalFile.h"

#include "platform/DescriptorReads.h"
#include "platform/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvelo::platform
{
// Regular files only: an archive swapped for a FIFO or device must not block the reader.
PositionalFile::PositionalFile (const juce::File& file) noexcept : fd (openRegularFile (file))
{
}

PositionalFile::~PositionalFile()
{
    if (fd >= 0)
        ::close (fd);
}

std::int64_t PositionalFile::size() const noexcept
{
    struct stat status {};
    if (fd < 0 || ::fstat (fd, &status) != 0)
        return -1;
    return std::int64_t (status.st_size);
}

std::size_t PositionalFile::readAt (std::uint64_t offset, void* destination, std::size_t numBytes) const noexcept
{
    return readFromDescriptorAt (fd, offset, destination, numBytes);
}
} // namespace tarvelo::platform

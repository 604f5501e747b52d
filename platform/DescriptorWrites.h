#pragma once

#include <cerrno>
#include <cstddef>
#include <unistd.h>

// Writing through a POSIX file descriptor, for the platform's file code. [any]
namespace tarvelo::platform
{
// Writes every byte, again after an interrupted call; false on any other failure (errno says why).
inline bool writeAllToDescriptor (int fd, const char* bytes, std::size_t size)
{
    while (size > 0)
    {
        const auto written = ::write (fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= std::size_t (written);
    }
    return true;
}
} // namespace tarvelo::platform

#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <unistd.h>

// Reading through a POSIX file descriptor at given offsets, for the platform's file code. [any]
namespace tarvelo::platform
{
// Reads up to numBytes from offset, again after an interrupted call; fewer only at the end of the
// file or on a read error.
inline std::size_t readFromDescriptorAt (int fd, std::uint64_t offset, void* destination, std::size_t numBytes) noexcept
{
    auto* bytes = static_cast<char*> (destination);
    std::size_t done = 0;
    while (fd >= 0 && done < numBytes)
    {
        const auto got = ::pread (fd, bytes + done, numBytes - done, off_t (offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += std::size_t (got);
    }
    return done;
}
} // namespace tarvelo::platform

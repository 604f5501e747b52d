#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>

// A regular file from outside opened read-only (platform/RegularFile.h: a link, FIFO or device is
// refused and never blocks) for reads at given offsets, without a shared file position or a
// mapping: a file truncated by another process while it is read gives short reads, never a
// signal. Closed on destruction. Not copyable. [any thread, one object per thread at a time]
namespace tarvelo::platform
{
class PositionalFile
{
public:
    explicit PositionalFile (const juce::File& file) noexcept;
    ~PositionalFile();
    PositionalFile (const PositionalFile&) = delete;
    PositionalFile& operator= (const PositionalFile&) = delete;

    [[nodiscard]] bool isOpen() const noexcept { return fd >= 0; }
    // The open descriptor, -1 when the file was refused; it stays owned by this object.
    [[nodiscard]] int descriptor() const noexcept { return fd; }

    // The file's current size in bytes; -1 when it cannot be read.
    [[nodiscard]] std::int64_t size() const noexcept;

    // Reads up to numBytes from offset; fewer only at the end of the file or on a read error.
    [[nodiscard]] std::size_t readAt (std::uint64_t offset, void* destination, std::size_t numBytes) const noexcept;

private:
    int fd = -1;
};
} // namespace tarvelo::platform

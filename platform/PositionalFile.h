#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>

// A file opened read-only for reads at given offsets, without a shared file position or a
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

    [[nodiscard]] bool isOpen() const noexcept { return descriptor >= 0; }

    // The file's current size in bytes; -1 when it cannot be read.
    [[nodiscard]] std::int64_t size() const noexcept;

    // Reads up to numBytes from offset; fewer only at the end of the file or on a read error.
    [[nodiscard]] std::size_t readAt (std::uint64_t offset, void* destination, std::size_t numBytes) const noexcept;

private:
    int descriptor = -1;
};
} // namespace tarvelo::platform

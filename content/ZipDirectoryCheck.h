#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <vector>

// Our own reading of a ZIP archive's end record and central directory, before the framework sees
// the archive: one disk, no ZIP64, no encryption, stored or deflated entries only, names in
// UTF-8, a directory that exactly fills its declared size and ends where the end record begins,
// and an end record whose comment reaches exactly the end of the file. Throws
// std::runtime_error with the sentence the user sees. [content job threads]
namespace tarvelo::state
{
inline constexpr int kZipEndRecordBytes = 22;
inline constexpr juce::int64 kMaxZipDirectoryBytes = 8388608;

struct ZipDirectory
{
    juce::int64 endRecordPosition = 0; // in the archive
    int totalEntries = 0;
    std::vector<std::uint32_t> crc32s; // per entry, in directory order
};

// The last position in the tail (the file's last bytes) whose signature begins an end record whose
// comment ends exactly at the tail's end.
std::optional<std::size_t> findZipEndRecord (const juce::MemoryBlock& tail);

// Whether the central directory holds totalEntries headers, each with its signature and its name
// within the directory, and every name is valid UTF-8. The framework's reader then takes exactly
// these names (it starts at a directory that begins with a header). It does not check the names
// it decodes: a name cut inside a character makes its text run past its terminator.
bool zipNamesAreUtf8 (const juce::MemoryBlock& directory, int totalEntries);

// entryRoom: how many more entries the inspection may read (may be 0 or negative).
ZipDirectory checkZipDirectory (juce::InputStream& archive, juce::int64 entryRoom);
} // namespace tarvelo::state

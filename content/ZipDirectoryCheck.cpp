/*
 * Reads the end of the archive, searches it backwards for the end record, and uses that record to
 * load the central directory as one block. The block is then walked twice, first for structure,
 * compression methods and checksums, then for the names. Each step relies on the bounds proved by
 * the one before, so their order matters. The checksums are handed on in directory order, which
 * lets the extraction look them up by entry index.
 */
#include "content/ZipDirectoryCheck.h"

#include "content/integrity/ContentTexts.h"
#include "platform/ShownUtf8.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace tarvelo::state
{
namespace
{
constexpr std::uint32_t kEndRecordSignature = 0x06054b50;
constexpr std::uint32_t kDirectoryHeaderSignature = 0x02014b50;
constexpr int kMaxCommentBytes = 65535;
constexpr int kDirectoryHeaderBytes = 46;
constexpr int kEncryptedFlag = 1;
constexpr int kStored = 0;
constexpr int kDeflated = 8;

[[noreturn]] void fail (const char* sentence)
{
    throw std::runtime_error (sentence);
}

// Does no bounds check: the caller must know that offset + 2 lies within the block. The same holds
// for u32 with four bytes.
std::uint32_t u16 (const juce::MemoryBlock& block, std::size_t offset)
{
    return juce::ByteOrder::littleEndianShort (static_cast<const char*> (block.getData()) + offset);
}

std::uint32_t u32 (const juce::MemoryBlock& block, std::size_t offset)
{
    return juce::ByteOrder::littleEndianInt (static_cast<const char*> (block.getData()) + offset);
}

// Reads exactly the range, else "Truncated ZIP directory."; a position that cannot be set gives
// the caller's sentence.
juce::MemoryBlock readRange (juce::InputStream& archive, juce::int64 start, juce::int64 length,
                             const char* unreachable)
{
    if (! archive.setPosition (start) || archive.getPosition() != start)
        fail (unreachable);
    // The narrowing to int is harmless because callers pass at most 65557 bytes for the tail and
    // kMaxZipDirectoryBytes for the directory.
    juce::MemoryBlock block { std::size_t (length) };
    if (archive.read (block.getData(), int (length)) != int (length))
        fail (contentText::kTruncatedZipDirectory);
    return block;
}

struct EndRecord
{
    juce::int64 position = 0;
    int totalEntries = 0;
    juce::int64 directorySize = 0;
    juce::int64 directoryOffset = 0;
};

EndRecord checkEndRecord (const juce::MemoryBlock& tail, std::size_t at, juce::int64 tailStart,
                          juce::int64 entryRoom)
{
    // The record's position is turned from a tail offset into an archive offset: a tail starting
    // at 1000 with the record at 40 gives 1040.
    EndRecord record { tailStart + juce::int64 (at), int (u16 (tail, at + 10)), juce::int64 (u32 (tail, at + 12)),
                       juce::int64 (u32 (tail, at + 16)) };
    const bool oneDisk = u16 (tail, at + 4) == 0 && u16 (tail, at + 6) == 0;
    const bool countsAgree = juce::int64 (u16 (tail, at + 8)) == record.totalEntries;
    // An empty archive is refused, and so is every archive once entryRoom is 0 or negative.
    const bool countFits = record.totalEntries > 0 && juce::int64 (record.totalEntries) <= entryRoom;
    const bool sizeFits = record.directorySize >= 1 && record.directorySize <= kMaxZipDirectoryBytes;
    // With the directory at 900 and 100 bytes long, the end record must start at 1000. Data put in
    // front of the archive without adjusting the offsets, or a further record in between, breaks
    // this equality.
    const bool adjacent = record.directoryOffset + record.directorySize == record.position;
    if (! (oneDisk && countsAgree && countFits && sizeFits && adjacent))
        fail (contentText::kUnsupportedZipDirectory);
    return record;
}

std::vector<std::uint32_t> walkDirectory (const juce::MemoryBlock& directory, int totalEntries)
{
    std::vector<std::uint32_t> crcs;
    crcs.reserve (std::size_t (totalEntries));
    std::size_t offset = 0;
    for (int i = 0; i < totalEntries; ++i)
    {
        // The whole fixed header must fit before any of its fields is read.
        if (offset + kDirectoryHeaderBytes > directory.getSize())
            fail (contentText::kInvalidZipEntry);
        if (u32 (directory, offset) != kDirectoryHeaderSignature || (u16 (directory, offset + 8) & kEncryptedFlag) != 0)
            fail (contentText::kEncryptedOrMalformedZip);
        const auto method = u16 (directory, offset + 10);
        if (method != kStored && method != kDeflated)
            fail (contentText::kUnsupportedZipCompression);
        crcs.push_back (u32 (directory, offset + 16));
        // The step is the fixed header plus name, extra field and comment: a 9-byte name with
        // nothing else advances by 55. A length that overshoots the block is caught by the next
        // header's bounds check or, after the last entry, by the size comparison.
        offset += kDirectoryHeaderBytes + u16 (directory, offset + 28) + u16 (directory, offset + 30)
                + u16 (directory, offset + 32);
    }
    if (offset != directory.getSize())
        fail (contentText::kInvalidZipDirectorySize);
    return crcs;
}
} // namespace

bool zipNamesAreUtf8 (const juce::MemoryBlock& directory, int totalEntries)
{
    const auto* bytes = static_cast<const char*> (directory.getData());
    std::size_t offset = 0;
    for (int i = 0; i < totalEntries; ++i)
    {
        const auto nameStart = offset + kDirectoryHeaderBytes;
        // This repeats the bounds and signature tests of walkDirectory, so the function can also
        // be called on a block that has not been walked.
        if (nameStart > directory.getSize() || u32 (directory, offset) != kDirectoryHeaderSignature)
            return false;
        const auto nameBytes = u16 (directory, offset + 28);
        // The name must end within the block before its bytes are handed to the UTF-8 check.
        if (nameStart + nameBytes > directory.getSize()
            || ! platform::isStrictUtf8 (bytes + nameStart, nameBytes))
            return false;
        offset = nameStart + nameBytes + u16 (directory, offset + 30) + u16 (directory, offset + 32);
    }
    return true;
}

std::optional<std::size_t> findZipEndRecord (const juce::MemoryBlock& tail)
{
    // Starts at the last place where a full record fits; a tail under 22 bytes gives a negative
    // start and no result. In a 30-byte tail, a record at 0 matches only if its comment length is
    // 8, since 8 + 0 + 22 = 30. A signature that merely occurs inside a comment usually fails this
    // sum.
    for (auto pos = juce::int64 (tail.getSize()) - kZipEndRecordBytes; pos >= 0; --pos)
    {
        const auto at = std::size_t (pos);
        if (u32 (tail, at) == kEndRecordSignature
            && juce::int64 (u16 (tail, at + 20)) + pos + kZipEndRecordBytes == juce::int64 (tail.getSize()))
            return at;
    }
    return std::nullopt;
}

ZipDirectory checkZipDirectory (juce::InputStream& archive, juce::int64 entryRoom)
{
    const auto size = archive.getTotalLength();
    // The comment length is a 16-bit field, so the record starts within the last 22 + 65535 =
    // 65557 bytes or not at all.
    const auto tailLength = juce::jmin (size, juce::int64 (kZipEndRecordBytes + kMaxCommentBytes));
    if (tailLength < kZipEndRecordBytes)
        fail (contentText::kMissingZipDirectory);
    const auto tailStart = size - tailLength;
    const auto tail = readRange (archive, tailStart, tailLength, contentText::kMissingZipDirectory);

    const auto at = findZipEndRecord (tail);
    if (! at)
        fail (contentText::kInvalidZipDirectory);
    const auto record = checkEndRecord (tail, *at, tailStart, entryRoom);

    const auto directory = readRange (archive, record.directoryOffset, record.directorySize,
                                      contentText::kInvalidZipDirectory);
    auto crcs = walkDirectory (directory, record.totalEntries);
    if (! zipNamesAreUtf8 (directory, record.totalEntries))
        fail (contentText::kInvalidZipEntry);
    return { record.position, record.totalEntries, std::move (crcs) };
}
} // namespace tarvelo::state

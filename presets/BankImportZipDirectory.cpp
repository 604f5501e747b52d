/*
 * Finds the end record in the last part of a ZIP, checks its fields and reads the directory it
 * points to, before the framework's ZIP reader is given the file. The order matters: the
 * directory's size is used for an allocation only after isSupportedEndRecord has bounded it. The
 * result is filled in once the checks have passed, and the stream is left where the last read
 * ended.
 */
#include "presets/BankImportZipDirectory.h"

#include "content/ZipDirectoryCheck.h"
#include "presets/BankArchiveFormat.h"
#include "presets/StepFailure.h"
#include "presets/BankImportTexts.h"

namespace tarvelo::state
{
using bankArchive::kLimits;

namespace
{
constexpr juce::int64 kMaxTailBytes = kZipEndRecordBytes + 65535; // the record and the largest comment

std::uint32_t u16 (const char* at)
{
    return juce::ByteOrder::littleEndianShort (at);
}

std::uint32_t u32 (const char* at)
{
    return juce::ByteOrder::littleEndianInt (at);
}

// Offsets 4 and 6 hold disk numbers, 8 and 10 the entry counts for this disk and in total, 12 and
// 16 the directory's size and offset. A directory of 200 bytes at offset 1000 needs the record at
// 1200; the sum is made in 64 bits so that it cannot wrap.
bool isSupportedEndRecord (const char* record, juce::int64 position)
{
    const auto total = u16 (record + 10);
    const auto directorySize = juce::int64 (u32 (record + 12));
    const auto directoryOffset = juce::int64 (u32 (record + 16));
    return u16 (record + 4) == 0 && u16 (record + 6) == 0 && u16 (record + 8) == total && total >= 1
        && int (total) <= kLimits.maxEntries && directorySize >= 1 && directorySize <= kLimits.maxCentralDirectoryBytes
        && directoryOffset + directorySize == position;
}

// The directory the record describes: its headers must be whole and their names UTF-8, the only
// text the framework's reader can take.
bool checkDirectoryNames (juce::InputStream& stream, const char* record, juce::String& error)
{
    const auto offset = juce::int64 (u32 (record + 16));
    const auto size = int (u32 (record + 12));
    juce::MemoryBlock directory { std::size_t (size) };
    if (! stream.setPosition (offset) || stream.getPosition() != offset || stream.read (directory.getData(), size) != size)
        return failWith (error, bankImportText::kZipDirectoryUnreadable);
    if (! zipNamesAreUtf8 (directory, int (u16 (record + 10))))
        return failWith (error, bankImportText::kUnreadableZipEntry);
    return true;
}
} // namespace

bool validateBankZipDirectory (juce::InputStream& stream, juce::int64 length, BankZipDirectory& directory,
                               juce::String& error)
{
    // A file of 1000000 bytes has its tail read from 934443; one of 100 bytes is read whole, from
    // 0.
    const auto tailLength = juce::jmin (length, kMaxTailBytes);
    const auto tailStart = length - tailLength;
    if (tailLength < kZipEndRecordBytes || ! stream.setPosition (tailStart) || stream.getPosition() != tailStart)
        return failWith (error, bankImportText::kNoZipDirectory);

    juce::MemoryBlock tail { std::size_t (tailLength) };
    if (stream.read (tail.getData(), int (tailLength)) != int (tailLength))
        return failWith (error, bankImportText::kZipDirectoryUnreadable);

    const auto at = findZipEndRecord (tail);
    if (! at)
        return failWith (error, bankImportText::kNoZipDirectory);
    const auto* record = static_cast<const char*> (tail.getData()) + *at;
    // The record was found relative to the tail, but the directory's offsets count from the file's
    // start. With a tail at 934443 and a find at 65535, the position is 999978.
    const auto position = tailStart + juce::int64 (*at);
    if (! isSupportedEndRecord (record, position))
        return failWith (error, bankImportText::kInvalidZipDirectory);
    if (! checkDirectoryNames (stream, record, error))
        return false;

    // In that example the length is 1000000.
    directory.archiveLength = position + kZipEndRecordBytes;
    directory.entries = int (u16 (record + 10));
    return true;
}
} // namespace tarvelo::state

/*
 * Extracts a content archive in two passes. The directory check and the sum of declared sizes
 * refuse a bad archive before any file is written, then each entry is checked and copied in
 * directory order. The entry and byte counters belong to the caller and carry over from one
 * archive to the next, so the limits hold for their sum. The set of seen paths starts empty for
 * each archive.
 */
#include "content/ZipArchiveCheck.h"

#include "content/ArchiveEntryFilter.h"
#include "content/ContentCopy.h"
#include "content/ContentPaths.h"
#include "content/ContentProgress.h"
#include "content/integrity/ContentTexts.h"
#include "content/FreeSpaceCheck.h"
#include "content/ZipDirectoryCheck.h"
#include "platform/RegularFile.h"

#include <memory>
#include <set>
#include <stdexcept>

namespace tarvelo::state
{
namespace
{
[[noreturn]] void fail (const char* sentence)
{
    throw std::runtime_error (sentence);
}

// Subtracts from the limit instead of adding to the total, so a huge declared size cannot overflow
// the sum. This needs alreadyExpanded to lie between 0 and the limit, which holds because sizes
// are added only after passing here. A negative size is refused.
bool passesBudget (juce::int64 alreadyExpanded, juce::int64 bytes)
{
    return bytes >= 0 && bytes <= kMaxImportExpandedBytes - alreadyExpanded;
}

// The sum of the declared sizes of every entry of this archive, within the budget.
juce::int64 declaredExpansion (const juce::ZipFile& zip)
{
    juce::int64 sum = 0;
    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        const auto* entry = zip.getEntry (i);
        // A missing entry counts as zero here; extractEntry refuses it later.
        const auto bytes = entry != nullptr ? entry->uncompressedSize : 0;
        if (! passesBudget (sum, bytes))
            fail (contentText::kExpansionLimit);
        sum += bytes;
    }
    return sum;
}

class Extraction
{
public:
    Extraction (juce::ZipFile& zipToRead, const ZipDirectory& directoryRead, const juce::File& destinationFolder,
                ImportCounters& sharedCounters, const CancelCheck& cancelCheck)
        : zip (zipToRead), directory (directoryRead), destination (destinationFolder), counters (sharedCounters),
          cancel (cancelCheck)
    {
    }

    void extractEntry (int index)
    {
        throwIfImportCancelled (cancel);
        ++counters.entries;
        const auto* entry = zip.getEntry (index);
        if (entry == nullptr || entry->isSymbolicLink)
            fail (contentText::kLinkedZipContent);

        // The trailing slash is dropped before the path is checked and recorded, so a folder
        // "Art/" and a file "art" collide.
        auto path = entry->filename;
        const bool isFolder = path.endsWithChar ('/');
        if (isFolder)
            path = path.dropLastCharacters (1);
        validateContentPath (path);
        if (! paths.insert (path.toLowerCase()).second)
            fail (contentText::kZipPathCollision);
        // declaredExpansion measured this archive alone; here the bytes of earlier archives count
        // too.
        if (! passesBudget (counters.expandedBytes, entry->uncompressedSize))
            fail (contentText::kExpansionLimit);
        counters.expandedBytes += entry->uncompressedSize;

        // Ignorable entries are skipped only now, so they still use up the budget and must have a
        // valid, unique path.
        if (isIgnorableArchiveEntry (path))
            return;
        if (isFolder)
        {
            if (entry->uncompressedSize != 0)
                fail (contentText::kInvalidZipPayload);
            return;
        }
        copyEntry (index, path, *entry);
    }

private:
    void copyEntry (int index, const juce::String& path, const juce::ZipFile::ZipEntry& entry)
    {
        std::unique_ptr<juce::InputStream> stream (zip.createStreamForEntry (index));
        if (stream == nullptr)
            fail (contentText::kCannotReadZipResource);
        // The same index picks the stream and the checksum, so the framework's entries must stay
        // in directory order; sorting them would pair files with the wrong CRC-32.
        copyContentStream (*stream, destination.getChildFile (path), std::uint64_t (entry.uncompressedSize), cancel,
                           directory.crc32s[std::size_t (index)]);
    }

    juce::ZipFile& zip;
    const ZipDirectory& directory;
    const juce::File destination;
    ImportCounters& counters;
    const CancelCheck& cancel;
    std::set<juce::String> paths; // lower case
};
} // namespace

void validateZipArchive (const juce::File& archive, const juce::File& destination, ImportCounters& counters,
                         const CancelCheck& cancel)
{
    platform::RegularFileInputStream file (archive);
    if (! archive.existsAsFile() || ! file.openedOk() || file.getTotalLength() > kMaxContentArchiveBytes)
        fail (contentText::kCannotOpenArchive);

    const auto directory = checkZipDirectory (file, kMaxImportEntries - counters.entries);

    // The framework reads only up to the end record's fixed bytes, so it finds exactly our record.
    juce::ZipFile zip (new juce::SubregionStream (&file, 0, directory.endRecordPosition + kZipEndRecordBytes, false),
                       true);
    if (zip.getNumEntries() != directory.totalEntries)
        fail (contentText::kZipInventoryMismatch);

    const auto expansion = declaredExpansion (zip);
    // An archive that declares 100 MB asks for 200 MB of free space.
    checkFreeSpace (destination, 2 * expansion);
    beginProgressStage (contentText::kStageCopying, expansion);

    Extraction extraction (zip, directory, destination, counters, cancel);
    for (int i = 0; i < directory.totalEntries; ++i)
        extraction.extractEntry (i);
    if (file.getStatus().failed())
        fail (contentText::kZipIncomplete);
}
} // namespace tarvelo::state

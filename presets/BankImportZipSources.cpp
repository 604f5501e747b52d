// ZIP sources of the bank import: the directory check, the choice between a plain ZIP and a bank
// archive, and the plain ZIP of presets.
#include "presets/BankArchiveFormat.h"
#include "presets/StepFailure.h"
#include "presets/BankImportSourceFile.h"
#include "presets/BankImportSources.h"
#include "presets/BankImportStreams.h"
#include "presets/BankImportTexts.h"
#include "presets/BankImportZipDirectory.h"
#include "presets/BankTexts.h"
#include "presets/PresetDocument.h"

#include <memory>
#include <vector>

namespace tarvelo::state
{
using bankArchive::kLimits;

namespace
{
// Applies on top of kLimits.maxEntries, which the directory check has already enforced, so the
// smaller of the two decides.
constexpr int kMaxPlainZipEntries = 4096;
constexpr const char* kManifestName = "bank.json";

// Folders, macOS metadata and resource forks are no presets.
bool isPresetEntryName (const juce::String& name)
{
    // Expects forward slashes. A "._" is refused at the start of the name or of a later path part,
    // so "Bass/._Pad" is passed over whatever its extension.
    return ! name.endsWithChar ('/') && ! name.startsWith ("__MACOSX/") && ! name.startsWith ("._")
        && ! name.contains ("/._") && name.endsWithIgnoreCase (kPresetFileExtension);
}

// A failure here ends the import, unlike isPresetEntryName, which just skips the entry. The size
// tested is the one the directory declares; readEntryExactly later compares it with what is
// unpacked.
bool isValidPresetEntry (const juce::ZipFile::ZipEntry& entry, const juce::String& name)
{
    return ! entry.isSymbolicLink && ! name.startsWithChar ('/') && ! name.containsChar (':') && ! name.contains ("../")
        && entry.uncompressedSize >= 1 && entry.uncompressedSize <= kMaxPresetBytes;
}

// The indices of the preset entries, in directory order, within the count and size limits.
bool findPresetEntries (const juce::ZipFile& zip, int entries, std::vector<int>& presets, juce::String& error)
{
    juce::int64 total = 0;
    for (int i = 0; i < entries; ++i)
    {
        const auto* entry = zip.getEntry (i);
        if (entry == nullptr)
            return failWith (error, bankImportText::kUnreadableZipEntry);
        // With one kind of separator the tests below need only one form: "Bass\..\Pad" becomes
        // "Bass/../Pad" and is refused.
        const auto name = entry->filename.replaceCharacter ('\\', '/');
        if (! isPresetEntryName (name))
            continue;
        if (! isValidPresetEntry (*entry, name))
            return failWith (error, bankImportText::kInvalidZipPresetEntry);
        if (int (presets.size()) >= kLimits.maxPresets)
            return failWith (error, bankImportText::tooManyPresets (kLimits.maxPresets));
        // Each size was bounded just above, so the 64-bit sum passes the limit long before it
        // could overflow.
        total += entry->uncompressedSize;
        if (total > kLimits.maxExpandedBytes)
            return failWith (error, bankTexts::kExpandedTooLarge);
        presets.push_back (i);
    }
    return true;
}

bool readEntryExactly (juce::ZipFile& zip, int index, juce::MemoryBlock& bytes)
{
    // The caller owns the stream that createStreamForEntry returns, and null means the entry could
    // not be opened.
    const std::unique_ptr<juce::InputStream> stream (zip.createStreamForEntry (index));
    // An entry that declares 500 bytes but unpacks to 480 fails, although it is within the limit.
    // getEntry needs no null test, as findPresetEntries already had this index's entry.
    return stream != nullptr && readStreamBounded (*stream, kMaxPresetBytes, bytes)
        && juce::int64 (bytes.getSize()) == zip.getEntry (index)->uncompressedSize;
}

bool importPlainZip (BankImportWorker& worker, juce::ZipFile& zip, int entries, juce::String& error)
{
    if (entries < 1 || entries > kMaxPlainZipEntries)
        return failWith (error, bankImportText::plainZipTooLarge (kMaxPlainZipEntries, kLimits.maxPresets));
    std::vector<int> presets;
    // The whole directory is examined first, so a bad entry near its end stops the import before
    // any preset is staged.
    if (! findPresetEntries (zip, entries, presets, error))
        return false;
    for (const auto index : presets)
    {
        juce::MemoryBlock bytes;
        // readEntryExactly leaves the error untouched while stagePreset brings its own sentence,
        // hence failUnlessSet instead of failWith.
        if (! readEntryExactly (zip, index, bytes) || ! worker.stagePreset (bytes, error))
            return failUnlessSet (error, bankImportText::kZipPresetUnreadable);
    }
    if (worker.stagedPresets().empty())
        return failWith (error, bankImportText::kZipEmpty);
    return true;
}
} // namespace

bool importZipSource (BankImportWorker& worker, const juce::File& file, BankImportSourceFile& source,
                      juce::String& error)
{
    BankZipDirectory directory;
    if (! validateBankZipDirectory (source.stream(), source.length(), directory, error))
        return false;
    // The framework reads only up to the end record's fixed bytes, so it finds exactly that record.
    juce::SubregionStream view (&source.stream(), 0, directory.archiveLength, false);
    // The reader works through the view, which does not own the source's stream, so that stream
    // stays open for the later recheck. The view is declared first because it must outlive the
    // reader.
    juce::ZipFile zip (view);
    // The manifest outranks the extension: a ".zip" with this entry is imported as a bank archive.
    if (zip.getIndexOfFileName (kManifestName) >= 0)
        return importBankArchive (worker, zip, directory.entries, error);
    if (! file.hasFileExtension ("zip"))
        return failWith (error, bankImportText::kNoManifest);
    // Must come before staging, since stagePreset checks the bank name and writes it into each
    // document. "Drums.zip" gives "Drums".
    worker.setBankName (file.getFileNameWithoutExtension());
    return importPlainZip (worker, zip, directory.entries, error);
}
} // namespace tarvelo::state

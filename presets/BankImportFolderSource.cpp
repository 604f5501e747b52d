// The folder and single-file sources of the bank import.
#include "presets/StepFailure.h"
#include "presets/BankImportSourceFile.h"
#include "presets/BankImportSources.h"
#include "presets/BankImportStreams.h"
#include "presets/BankImportTexts.h"
#include "presets/PresetDocument.h"
#include "platform/FolderListing.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <vector>

namespace tarvelo::state
{
namespace
{
// Counts folders and unrelated files too, not just presets: 4096 entries pass, the 4097th ends the
// import.
constexpr int kMaxFolderEntries = 4096;

// Links are skipped so that a preset cannot be drawn in from outside the folder, and so are names
// starting with a dot, such as the "._" companions macOS leaves on some disks.
bool isPresetFile (const juce::File& entry)
{
    const auto name = entry.getFileName();
    return ! entry.isSymbolicLink() && entry.existsAsFile() && ! name.startsWithChar ('.')
        && name.endsWithIgnoreCase (kPresetFileExtension);
}

// The preset files below the folder, in path order ignoring case; every entry is counted and
// cancellation is tested before each. An entry whose name is not UTF-8 cannot be read. Listing
// first means the staging folder, created with the first staged preset, is never among them.
bool listPresetFiles (const BankImportWorker& worker, const juce::File& folder, std::vector<juce::File>& files,
                      juce::String& error)
{
    int entries = 0;
    // Returning false from the visitor ends the walk and makes the whole listing fail; the visitor
    // has set the error text by then.
    const bool listed = platform::visitFolder (folder, true, [&] (const platform::FolderEntry& entry) {
        if (worker.stopRequested (error))
            return false;
        if (++entries > kMaxFolderEntries)
            return failWith (error, bankImportText::kFolderTooLarge);
        if (! entry.hasUtf8Name())
            return failWith (error, bankImportText::kFolderPresetUnreadable);
        if (isPresetFile (entry.file))
            files.push_back (entry.file);
        return true;
    });
    if (! listed)
        return false;
    // Folder listings come in no dependable order, so sorting lets the same folder stage its
    // presets in the same sequence each time.
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b) {
        return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0;
    });
    return true;
}

// An empty file counts as unreadable. The bytes are moved out before the failure is looked at, so
// they mean something only when the result is true.
bool readPresetFileBytes (const juce::File& file, juce::MemoryBlock& bytes)
{
    auto stored = platform::readRegularFile (file, std::size_t (kMaxPresetBytes));
    bytes = std::move (stored.bytes);
    return stored.failure == platform::RegularFileFailure::none && ! bytes.isEmpty();
}
} // namespace

bool importFolderSource (BankImportWorker& worker, const juce::File& folder, juce::String& error)
{
    // The folder's own name becomes the bank name unchecked; publish tests it.
    worker.setBankName (folder.getFileName());
    std::vector<juce::File> files;
    if (! listPresetFiles (worker, folder, files, error))
        return false;
    for (const auto& file : files)
    {
        juce::MemoryBlock bytes;
        // A failed read sets no text and gets the fallback sentence, while a refusal worded by
        // stagePreset is kept. This relies on the error being empty on entry, which
        // importBankFiles sees to by clearing it.
        if (! readPresetFileBytes (file, bytes) || ! worker.stagePreset (bytes, error))
            return failUnlessSet (error, bankImportText::kFolderPresetUnreadable);
    }
    // Reached with nothing staged when no file below the folder qualified as a preset.
    if (worker.stagedPresets().empty())
        return failWith (error, bankImportText::kFolderEmpty);
    return true;
}

bool importPresetFileSource (BankImportWorker& worker, const juce::File& file, BankImportSourceFile& source,
                             juce::String& error)
{
    worker.setBankName (file.getFileNameWithoutExtension());
    juce::MemoryBlock bytes;
    // Reads from the file that was opened at the start rather than opening the path again. The
    // stream's state is asked after the read, because a read error can look like an early end of
    // file.
    if (! readStreamBounded (source.stream(), kMaxPresetBytes, bytes) || source.streamFailed())
        return failWith (error, bankImportText::kPresetFileUnreadable);
    return worker.stagePreset (bytes, error);
}
} // namespace tarvelo::state

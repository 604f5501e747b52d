// Saving the live sound as a user preset.
#include "content/LibraryLock.h"
#include "presets/PresetDocument.h"
#include "presets/PresetFileWrite.h"
#include "presets/PresetLibraryTexts.h"
#include "presets/PresetManager.h"
#include "presets/PresetSaveFolders.h"
#include "presets/PresetSaveRules.h"
#include "presets/PresetSaveTexts.h"

namespace tarvelo::state
{
namespace
{
namespace texts = presetSaveTexts;

// user folder [/ bank] / category / name + extension, the bank level left out for "User Presets".
juce::File savedPresetFile (const juce::File& userFolder, const PresetDetails& details)
{
    // Bank "Lofi", category "PAD" and name "Glass" give Lofi/PAD/Glass plus the extension; without
    // a bank the path starts at PAD.
    juce::StringArray parts;
    if (details.bank.isNotEmpty() && details.bank != kUserPresetsBank)
        parts.add (details.bank);
    parts.add (details.category);
    parts.add (details.name + kPresetFileExtension);
    return childIgnoringCase (userFolder, parts);
}

// The first user entry of the category with the name ignoring case.
const PresetManager::Source* existingUserPreset (const PresetManager::List& list, const PresetDetails& details)
{
    // Factory entries are passed over, so a user preset may share the name and category of a
    // factory one.
    for (const auto& entry : list)
        if (! entry.factory && entry.sourceCategory == details.category && entry.name.equalsIgnoreCase (details.name))
            return &entry;
    return nullptr;
}

bool passesReader (const juce::String& document, juce::String& error)
{
    // Only the verdict and the message matter; the parsed data, kept on the heap, is discarded.
    const auto data = std::make_unique<PresetData>();
    return readPresetFile (document, *data, error);
}
} // namespace

// Checks everything that can be refused before touching the disk, then creates folders, captures
// the sound, proves that the document can be read, and writes it. Each failure returns false with
// the message in both error and lastError, and folders made on the way are removed again. Success
// lists the preset at once and normally makes it the loaded one.
bool PresetManager::savePreset (const juce::String& name, const juce::String& category, bool overwrite,
                                juce::String& error, const juce::String& author, const juce::String& bank,
                                const juce::String& description)
{
    const auto refuse = [this, &error] (const juce::String& message) {
        error = message;
        lastError = message;
        return false;
    };
    if (importRunning)
        return refuse (texts::kWaitForImportSave);
    const auto userFolder = getUserPresetFolder();
    // Held until the method returns, so looking for an existing preset and writing the file happen
    // under one lock.
    const LibraryLock libraryLock (userFolder.getFullPathName());
    if (! libraryLock.isHeld)
        return refuse (presetLibraryTexts::kLibraryBusy);
    // Takes in a finished scan first, so the search for an existing preset uses the newest list.
    pollScanResult();
    if (! listReady)
        return refuse (texts::kStillLoading);
    // Adopts a state the host may have restored before the sound is captured.
    syncFromProcessor();
    error.clear();

    // The order of arguments changes here: trimmedDetails takes the bank before the author,
    // savePreset the author before the bank. All are strings, so a swap would compile.
    const auto details = trimmedDetails (name, category, bank, author, description);
    // Tests the untrimmed argument, so a bank of blanks is refused instead of being taken as no
    // bank.
    if (const auto* problem = savedDetailsProblem (details, bank.isNotEmpty()))
        return refuse (texts::text (problem));
    auto target = savedPresetFile (userFolder, details);
    const auto* existing = existingUserPreset (presets, details);
    // Both are needed: a file may exist without being listed, and a listed preset may lie at
    // another path.
    if (target.exists() || existing != nullptr)
    {
        if (! overwrite)
            return refuse (texts::alreadyInCategory (details.name, details.category));
        // Overwriting goes to the file the entry came from, so no second copy appears under
        // another bank. An entry outside the user folder is left alone, and the new path is used.
        if (existing != nullptr && existing->file.isAChildOf (userFolder))
            target = existing->file;
    }
    CreatedFolders folders;
    if (const auto created = folders.create (target.getParentDirectory()); created.failed())
        return refuse (texts::kCannotCreateFolder + target.getParentDirectory().getFullPathName() + "\n"
                       + created.getErrorMessage());

    // With no bank given, an overwritten preset keeps its bank. existing points into presets, so
    // the list must not be replaced before this line.
    const auto storedBank = details.bank.isNotEmpty() ? details.bank : existing != nullptr ? existing->bank : juce::String();
    // Only the capture holds the state mutex; a state the host restores after it keeps its own record.
    const auto revision = processor.getPresetSelectionRevision();
    const auto document = capturePresetDocument (details.name, details.category, details.author, storedBank,
                                                 details.comment);
    juce::String failure;
    // Run before the write, so a document the reader rejects never replaces a good file.
    if (! passesReader (document, failure))
    {
        folders.removeEmpty();
        return refuse (failure);
    }
    // The target may be a preset being overwritten, hence the atomic write.
    if (const auto written = writePresetFileAtomically (target, document); written.failed())
    {
        folders.removeEmpty();
        return refuse (texts::kCannotWrite + target.getFullPathName() + "\n" + written.getErrorMessage() + "\n"
                       + texts::kCheckAccount);
    }

    lastError.clear();
    // Must precede the index lookup below, which would otherwise search a list without the new
    // file.
    mergeSavedPresets ({ target });
    // If the revision moved, the host has restored another state since the capture. The file stays
    // saved, but the current preset is not switched to it.
    if (processor.getPresetSelectionRevision() == revision)
    {
        currentIndex = findPresetByNameAndCategory (details.name, details.category, false);
        currentName = details.name;
        currentCategory = details.category;
        currentFactory = false;
        recordLoadedPreset();
    }
    if (onChange)
        onChange();
    return true;
}
} // namespace tarvelo::state

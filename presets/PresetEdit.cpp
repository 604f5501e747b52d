// Editing a listed preset's name, category, bank, author and description.
#include "content/LibraryLock.h"
#include "platform/BoundedXml.h"
#include "presets/PresetDocument.h"
#include "presets/PresetFileWrite.h"
#include "presets/format/PresetIdentities.h"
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

bool fail (juce::String& error, const char* sentence)
{
    error = texts::text (sentence);
    return false;
}

bool isNameTakenByAnother (const PresetManager::List& list, const PresetManager::Source& edited,
                           const PresetDetails& details)
{
    return std::any_of (list.begin(), list.end(), [&] (const PresetManager::Source& entry) {
        return entry.identity != edited.identity && ! entry.factory && entry.sourceCategory == details.category
            && entry.name.equalsIgnoreCase (details.name);
    });
}

// The entry's document with the new details, upgraded as a copy is and checked by the reader
// before and after; false with the message.
bool rewrittenDocument (const PresetManager::Source& entry, const PresetDetails& details, juce::String& document,
                        juce::String& error)
{
    juce::String stored;
    if (! entry.readText (stored, error))
        return false;
    const auto root = platform::parseBoundedXml (stored);
    if (root == nullptr)
        return fail (error, texts::kUnreadable);
    auto data = std::make_unique<PresetData>();
    if (! readPresetFile (stored, *data, error, entry.expectedSha256))
        return false;
    updatePresetDocument (*root, *data);
    root->setAttribute ("name", details.name);
    root->setAttribute ("category", details.category);
    root->setAttribute ("bank", details.bank);
    root->setAttribute ("author", details.author);
    root->setAttribute ("comment", details.comment);
    document = root->toString();
    data = std::make_unique<PresetData>();
    return readPresetFile (document, *data, error);
}

// The processor's record names the edited preset; the reference sound stays. Returns the new revision.
std::uint64_t renameLoadedRecord (PresetHost& processor, const PresetDetails& details)
{
    const std::lock_guard<std::recursive_mutex> lock (processor.getStateMutex());
    auto selection = processor.getPresetSelection();
    selection.name = details.name;
    selection.category = details.category;
    selection.factory = false;
    selection.sourceIdentity.clear();
    processor.setPresetSelection (selection);
    return processor.getPresetSelectionRevision();
}
} // namespace

bool PresetManager::editPresetDetails (int n, const juce::String& name, const juce::String& category,
                                       const juce::String& bank, const juce::String& author,
                                       const juce::String& comment, juce::String& error)
{
    if (importRunning)
        return fail (error, texts::kWaitForImportEdit);
    const auto userFolder = getUserPresetFolder();
    const LibraryLock libraryLock (userFolder.getFullPathName());
    if (! libraryLock.isHeld)
        return fail (error, presetLibraryTexts::kLibraryBusy);
    error.clear();
    if (! listReady || n < 0 || n >= getNumPresets())
        return fail (error, texts::kSelectAgain);
    const auto identity = presets[size_t (n)].identity;
    pollScanResult();
    const auto position = findPresetByIdentity (identity);
    if (position < 0)
        return fail (error, texts::kSelectAgain);
    const auto entry = presets[size_t (position)];

    auto details = trimmedDetails (name, category, bank, author, comment);
    if (details.bank.isEmpty())
        details.bank = kUserPresetsBank;
    if (! areValidEditedDetails (details))
        return fail (error, texts::kBadDetails);
    if (isNameTakenByAnother (presets, entry, details))
        return fail (error, texts::kNameTaken);
    juce::String document;
    if (! rewrittenDocument (entry, details, document, error))
        return false;

    const bool inPlace = ! entry.factory && entry.file.isAChildOf (userFolder);
    auto destination = entry.file;
    CreatedFolders folders;
    if (! inPlace)
    {
        destination = childIgnoringCase (userFolder, { kEditedFactoryFolder, details.category,
                                                       details.name + kPresetFileExtension });
        if (destination.exists() || folders.create (destination.getParentDirectory()).failed())
            return fail (error, texts::kWouldReplace);
    }
    const bool wasLoaded = currentIndex == entry.position;
    if (const auto written = writePresetFileAtomically (destination, document); written.failed())
    {
        folders.removeEmpty();
        error = written.getErrorMessage();
        return false;
    }

    juce::String hideError;
    const bool hidden = inPlace || entry.identity == namedPresetIdentity (false, details.category, details.name)
                     || updateCuration (entry.identity, true, false, hideError);
    mergeSavedPresets ({ destination });
    if (wasLoaded)
    {
        selectionRevisionSeen = renameLoadedRecord (processor, details);
        currentIndex = findPresetByNameAndCategory (details.name, details.category, false);
        currentName = details.name;
        currentCategory = details.category;
        currentFactory = false;
    }
    if (onChange)
        onChange();
    if (! hidden)
    {
        error = texts::text (texts::kOriginalStillVisible) + hideError;
        return false;
    }
    return true;
}
} // namespace tarvelo::state

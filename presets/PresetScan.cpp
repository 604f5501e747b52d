/*
 * Builds the preset list from a chain of places in fixed order: the factory folder, the user
 * folder, the installed library, the legacy folder and a recovered folder beside the factory
 * folder. One list and one key set pass through the whole chain, so an entry found earlier hides a
 * later one with the same key; the recovered folder alone skips that test. Unreadable files are
 * passed over without taking a key. A cancelled scan still sorts and returns what it has gathered
 * so far.
 */
#include "content/ContentPaths.h"
#include "content/FactoryIndex.h"
#include "content/InstalledInventory.h"
#include "platform/FolderListing.h"
#include "presets/PresetDocument.h"
#include "presets/format/PresetIdentities.h"
#include "presets/PresetLibraryTexts.h"
#include "presets/PresetManager.h"

#include <algorithm>

namespace tarvelo::state
{
namespace
{
constexpr const char* kRecoveredFolderName = "Recovered User Presets";

// An empty test means the scan cannot be cancelled; calling an empty std::function would throw.
bool isCancelled (const PresetManager::CancelTest& cancelled)
{
    return cancelled && cancelled();
}

// Neither the file nor a folder between it and the root is a link or has a dot name. The walk
// does not descend into linked folders, but it lists what lies in them when the root's path
// itself passes through one, and it lists linked files.
bool isListable (const juce::File& file, const juce::File& root)
{
    // Climbs from the file to the root, which is itself not tested: with root/.old/a, the name a
    // passes, then .old refuses the file.
    for (auto entry = file; entry != root; entry = entry.getParentDirectory())
    {
        // The last test ends the climb at the top of the file system, where a folder is its own
        // parent; a file outside the root would otherwise loop forever.
        if (entry.isSymbolicLink() || entry.getFileName().startsWithChar ('.') || entry.getParentDirectory() == entry)
            return false;
    }
    return true;
}

bool hasListableSize (const juce::File& file)
{
    // JUCE gives 0 for a file that does not exist, so the lower bound drops missing files along
    // with empty ones.
    const auto bytes = file.getSize();
    return bytes >= 1 && bytes <= kMaxPresetBytes;
}

// The candidate files below the root in path order; nullopt when the scan was cancelled.
std::optional<std::vector<juce::File>> presetFilesBelow (const juce::File& root,
                                                         const PresetManager::CancelTest& cancelled)
{
    std::vector<juce::File> files;
    // A name that is not UTF-8 is skipped as an unreadable file is.
    const bool listed = platform::visitFolder (root, true, [&] (const platform::FolderEntry& entry) {
        const auto& file = entry.file;
        // Returning true passes over this entry and goes on with the walk; false, below, stops it
        // and makes the result nullopt.
        if (! entry.hasUtf8Name() || file.isDirectory() || ! file.getFileName().endsWithIgnoreCase (kPresetFileExtension))
            return true;
        if (isCancelled (cancelled))
            return false;
        if (isListable (file, root) && hasListableSize (file))
            files.push_back (file);
        return true;
    });
    if (! listed)
        return std::nullopt;
    // Path order decides which of two files with the same key is listed, since the first one wins.
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b) {
        return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0;
    });
    return files;
}

// A factory item is listed from its inventory record without opening the document; another item
// needs its document's metadata.
void addInstalledItem (const ContentLibrary::Item& item, const juce::File& userFolder, PresetManager::List& list,
                       PresetManager::KeySet& keys, bool useIdentityCache)
{
    const auto key = presetListKey (item.factory, item.category, item.name);
    if (keys.count (key) != 0)
        return;
    if (item.factory)
    {
        keys.insert (key);
        list.push_back (PresetManager::makeFactoryItemSource (item, userFolder));
        return;
    }
    auto metadata = PresetManager::readMetadataCached (item.file, useIdentityCache);
    if (! metadata)
        return;
    // The key is taken only after the document was read, so an unreadable item does not hide a
    // later preset with the same key.
    keys.insert (key);
    list.push_back (PresetManager::makeSource (item.file, false, std::move (*metadata),
                                               contentLibraryRoot (userFolder), true));
}

// False when the scan was cancelled.
bool addInstalledLibrary (const juce::File& userFolder, PresetManager::List& list, PresetManager::KeySet& keys,
                          const PresetManager::CancelTest& cancelled, juce::String& message, bool useIdentityCache)
{
    // An exception ends this step alone: items already added stay, the message tells the reason,
    // and the result is still true so that the remaining folders are scanned.
    try
    {
        for (const auto& item : loadInstalledInventory (userFolder))
        {
            if (! item.isKind (ContentKind::presets))
                continue;
            if (isCancelled (cancelled))
                return false;
            addInstalledItem (item, userFolder, list, keys, useIdentityCache);
        }
    }
    catch (const std::exception& e)
    {
        message = presetLibraryTexts::kContentLibraryPrefix + juce::String (e.what());
    }
    return true;
}

void createUserFolder (const juce::File& userFolder, juce::String& message)
{
    if (userFolder.isDirectory())
        return;
    // A failure is only reported. The scan goes on, and scanPresetFolder returns at once for a
    // folder that is not there.
    if (const auto created = userFolder.createDirectory(); created.failed())
        message = presetLibraryTexts::kCannotCreateUserFolder + userFolder.getFullPathName() + "\n"
                + created.getErrorMessage();
}
} // namespace

// Cancellation is not reported back, so the caller has to ask the cancel test itself before its
// next step.
void PresetManager::scanPresetFolder (const juce::File& root, bool factory, List& list, KeySet& keys,
                                      const CancelTest& cancelled, bool useIdentityCache, bool keepDuplicates,
                                      bool fileIdentities)
{
    if (! root.isDirectory())
        return;
    const auto files = presetFilesBelow (root, cancelled);
    if (! files)
        return;
    for (const auto& file : *files)
    {
        if (isCancelled (cancelled))
            return;
        auto metadata = readMetadataCached (file, useIdentityCache);
        if (! metadata)
            continue;
        // With keepDuplicates the key set is neither asked nor filled. Otherwise, of two user
        // files named "Sub" in one source category, the second is dropped.
        if (! keepDuplicates && ! keys.insert (presetListKey (factory, metadata->sourceCategory, metadata->name)).second)
            continue;
        list.push_back (makeSource (file, factory, std::move (*metadata), root, fileIdentities));
    }
}

PresetManager::List PresetManager::scanLibraries (const juce::File& factoryFolder, const juce::File& userFolder,
                                                  const juce::File& legacyFolder, const CancelTest& cancelled,
                                                  juce::String& message, bool useIdentityCache)
{
    List list;
    KeySet keys;
    // A lambda, so that an early return on cancellation still reaches the sort below.
    const auto scan = [&] {
        // The factory folder is walked only when the environment variable names a folder; factory
        // items of the installed library are added further down in either case.
        if (folderFromEnvironment (kFactoryFolderVariable) != juce::File())
            scanPresetFolder (factoryFolder, true, list, keys, cancelled, useIdentityCache, false, false);
        if (isCancelled (cancelled))
            return;
        createUserFolder (userFolder, message);
        scanPresetFolder (userFolder, false, list, keys, cancelled, useIdentityCache, false, false);
        if (! addInstalledLibrary (userFolder, list, keys, cancelled, message, useIdentityCache))
            return;
        // A legacy folder equal to the user folder would only be walked a second time.
        if (legacyFolder != juce::File() && legacyFolder != userFolder)
            scanPresetFolder (legacyFolder, false, list, keys, cancelled, useIdentityCache, false, false);
        // Duplicates are kept here, and each file gets an identity made from its path, so presets
        // of the same name stay apart.
        scanPresetFolder (factoryFolder.getSiblingFile (kRecoveredFolderName), false, list, keys, cancelled,
                          useIdentityCache, true, true);
    };
    scan();
    sortPresetList (list);
    return list;
}
} // namespace tarvelo::state

/*
 * Decides whether a path is a real file or folder, and whether it lies below a given folder
 * without a link on the way. The "inside" tests check the entry itself first and then walk up its
 * parents, asking isOrdinaryFolder at each step.
 */
#include "content/OrdinaryFiles.h"

#include "platform/RegularFile.h"

namespace tarvelo::state
{
namespace
{
// Every folder from the entry's parent up to and including the folder is ordinary.
bool hasOrdinaryFoldersUpTo (const juce::File& entry, const juce::File& folder)
{
    // True at any depth but false for the folder itself; it also makes sure that the upward walk
    // below meets the folder and ends.
    if (! entry.isAChildOf (folder))
        return false;
    for (auto parent = entry.getParentDirectory(); parent != folder; parent = parent.getParentDirectory())
        if (! isOrdinaryFolder (parent))
            return false;
    // The loop stops short of the folder, so it is tested here; for a direct child this is the
    // only folder tested.
    return isOrdinaryFolder (folder);
}
} // namespace

bool isOrdinaryFolder (const juce::File& file)
{
    return file.isDirectory() && ! file.isSymbolicLink();
}

bool isOrdinaryFile (const juce::File& file)
{
    return platform::isRegularFileEntry (file);
}

bool isOrdinaryFileInside (const juce::File& file, const juce::File& folder)
{
    return isOrdinaryFile (file) && hasOrdinaryFoldersUpTo (file, folder);
}

bool isOrdinaryFolderInside (const juce::File& entry, const juce::File& folder)
{
    return isOrdinaryFolder (entry) && hasOrdinaryFoldersUpTo (entry, folder);
}

std::vector<platform::FolderEntry> listFolderEntries (const juce::File& folder)
{
    std::vector<platform::FolderEntry> entries;
    platform::visitFolder (folder, false, [&] (const platform::FolderEntry& entry) {
        // The entry is copied into the list, and returning true carries the visit on to the next
        // child.
        entries.push_back (entry);
        return true;
    });
    return entries;
}
} // namespace tarvelo::state

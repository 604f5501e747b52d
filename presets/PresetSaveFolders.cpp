/*
 * Finds where a preset file belongs when letter case is ignored, and undoes folder creation after
 * a failed save. Lookup works level by level on what is on disk; CreatedFolders notes the missing
 * folders before creating them, so that only those are removed.
 */
#include "presets/PresetSaveFolders.h"

#include "platform/FolderListing.h"

namespace tarvelo::state
{
namespace
{
juce::File existingChildIgnoringCase (const juce::File& folder, const juce::String& name)
{
    const auto exact = folder.getChildFile (name);
    // An exact match needs no listing, and a folder not yet created has no children to compare.
    if (exact.exists() || ! folder.isDirectory())
        return exact;
    juce::File found;
    // A name that is not UTF-8 equals no name here.
    platform::visitFolder (folder, false, [&] (const platform::FolderEntry& entry) {
        const auto& child = entry.file;
        // Taking the lowest name makes the choice independent of listing order: of "Bank" and
        // "BANK", a search for "bank" gives "BANK".
        if (entry.hasUtf8Name() && child.getFileName().equalsIgnoreCase (name)
            && (found == juce::File() || child.getFileName() < found.getFileName()))
            found = child;
        return true;
    });
    return found == juce::File() ? exact : found;
}
} // namespace

juce::File childIgnoringCase (const juce::File& folder, const juce::StringArray& parts)
{
    auto file = folder;
    // Each part is looked up inside the folder chosen for the part before it.
    for (const auto& part : parts)
        file = existingChildIgnoringCase (file, part);
    return file;
}

juce::Result CreatedFolders::create (const juce::File& folder)
{
    // Walks up to the first existing folder, or stops at the root, which is its own parent. If
    // only /u exists, /u/A/B records {A, B}.
    for (auto f = folder; ! f.exists() && f.getParentDirectory() != f; f = f.getParentDirectory())
        made.insert (made.begin(), f);
    const auto created = folder.createDirectory();
    if (created.failed())
        removeEmpty();
    return created;
}

// Deleting a folder is rmdir, which leaves a folder that is not empty in place.
void CreatedFolders::removeEmpty() const
{
    // Reverse order, since a parent can be empty only after its child is gone.
    for (auto f = made.rbegin(); f != made.rend(); ++f)
        if (f->isDirectory())
            f->deleteFile();
}
} // namespace tarvelo::state

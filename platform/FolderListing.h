#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// Folder listing and deletion by the names' raw bytes. The framework makes a String of every
// name it lists and copies past the end of one that is not UTF-8, so this listing makes no String
// of such a name and tells the caller about it instead. [any]
namespace tarvelo::platform
{
struct FolderEntry
{
    juce::File file;        // void when the name is not UTF-8
    juce::String shownPath; // the full path, each byte of the name that is not UTF-8 shown as U+FFFD

    bool hasUtf8Name() const { return file != juce::File(); }
};

// Called per entry; false stops the listing.
using FolderVisit = std::function<bool (const FolderEntry&)>;

// Visits the folder's entries in the system's order, hidden ones included and names made only of
// points left out, as the framework lists them. Recursive: each folder's entries follow it; a
// link or a folder whose name is not UTF-8 is not entered. False when a visit stopped it.
bool visitFolder (const juce::File& folder, bool recursive, const FolderVisit& visit);

// Deletes the file or folder and everything inside it, whatever the names; a link inside is
// deleted, never what it points to. False when anything stays.
bool deleteRecursively (const juce::File& file);
} // namespace tarvelo::platform

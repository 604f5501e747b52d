#pragma once

#include "platform/FolderListing.h"

#include <juce_core/juce_core.h>

#include <vector>

// Tests and listings that never follow a link. The framework's isDirectory and existsAsFile follow
// links, and its directory iterators report a link to a folder as a folder and a dangling link as
// a file, so every test here asks isSymbolicLink as well; a dangling link counts as a link. [any]
namespace tarvelo::state
{
// A folder and not a link.
bool isOrdinaryFolder (const juce::File& file);

// A regular file and not a link: FIFOs, sockets and devices are not ordinary.
bool isOrdinaryFile (const juce::File& file);

// An ordinary file strictly below the ordinary folder, with no link among the folders between them.
bool isOrdinaryFileInside (const juce::File& file, const juce::File& folder);

// As isOrdinaryFileInside, for a folder below the folder.
bool isOrdinaryFolderInside (const juce::File& entry, const juce::File& folder);

// The folder's direct children, files, folders and links alike, hidden ones included and names
// made only of points left out; a name that is not UTF-8 comes without a file.
std::vector<platform::FolderEntry> listFolderEntries (const juce::File& folder);
} // namespace tarvelo::state

#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The listing of a content source or package folder: every file below it, never through a link.
// Throws std::runtime_error with the sentence the user sees. [content job threads]
namespace tarvelo::state
{
// Walks at most this many entries, files and folders alike.
inline constexpr int kMaxContentFolderEntries = 9216;

// The files below the folder, archive junk skipped, sorted by full path ignoring letter case.
// Refuses a folder that is a link, any link inside, more entries than the limit, a path that
// validateContentPath refuses and two paths that differ only in letter case.
std::vector<juce::File> scanContentFolder (const juce::File& folder);
} // namespace tarvelo::state

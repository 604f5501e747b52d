#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Finds and checks the install receipts of a library's content root: the only record of what is
// installed. Reading is all or nothing; throws std::runtime_error with the sentence the user sees.
// Reads without the library lock: writers publish whole folders and whole receipts. [content job threads]
namespace tarvelo::state
{
inline constexpr int kMaxInstalledPackages = 256;

struct InstalledPackage
{
    juce::File folder;  // the package folder in the content root
    juce::var receipt;  // its parsed "install.json"
};

// The packages of the library base, newest receipt first: by the modification time of
// "install.json" at the file system's full resolution, equal times by folder name ascending.
// None when the content root does not exist; children whose names start with "." are skipped,
// and so is a folder that is gone by the time it is read (retired meanwhile).
std::vector<InstalledPackage> readInstalledReceipts (const juce::File& libraryBase);
} // namespace tarvelo::state

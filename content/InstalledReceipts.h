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

// A package left out of a tolerant read, with the sentence of its first failing check.
struct PackageFailure
{
    juce::File folder;
    juce::String message;
};
using PackageFailures = std::vector<PackageFailure>;

// The receipt-level rules ("format", "version", "id", "packageVersion", "digest", "items"); "name",
// "selection" and "files" are checked where they are used. Publish proves its receipt with it.
bool isValidReceipt (const juce::var& receipt);

// The packages of the library base, newest receipt first: by the modification time of
// "install.json" at the file system's full resolution, equal times by folder name ascending.
// None when the content root does not exist; children whose names start with "." are skipped,
// and so is a folder that is gone by the time it is read (retired meanwhile). With failures given,
// a package whose receipt fails its checks is noted there and left out instead of failing the
// read; the content root's own checks fail the read either way.
std::vector<InstalledPackage> readInstalledReceipts (const juce::File& libraryBase, PackageFailures* failures = nullptr);
} // namespace tarvelo::state

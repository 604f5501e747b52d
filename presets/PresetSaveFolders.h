#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Where saving and editing put a file in the user preset folder. Names within one folder are
// compared ignoring letter case, as on a file system that ignores case: "Bank" and "bank", or
// "Pad 1" and "pad 1", never end up side by side, which the scan (keyed by category and lower-case
// name) would list as one preset. [any]
namespace tarvelo::state
{
// folder / each part in turn, where every part that an existing child names ignoring case (the
// exact name first, else the first in name order) takes that child's name.
juce::File childIgnoringCase (const juce::File& folder, const juce::StringArray& parts);

// The folders one save or edit created, so that a failure after them leaves the tree as it was.
class CreatedFolders
{
public:
    // Creates the folder and every missing folder above it; the system's message on failure.
    juce::Result create (const juce::File& folder);
    // Removes the folders create() made, deepest first, each only while it is empty.
    void removeEmpty() const;

private:
    std::vector<juce::File> made; // outermost first
};
} // namespace tarvelo::state

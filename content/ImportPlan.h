#pragma once

#include "content/ContentLibrary.h"

#include <array>
#include <memory>
#include <vector>

// The record of one reviewed import: the inspection fills it, the import panel shows it and the
// installation consumes it. Held by shared pointer; immutable once the inspection has handed it
// over. [any]
namespace tarvelo::state
{
struct ContentLibrary::Plan
{
    juce::File source;            // what the user chose
    juce::String id;              // "import-" + digest unless the descriptor sets it
    juce::String name;            // the source's name without extension, first 160 characters
    juce::String packageVersion = "1";
    juce::String digest;          // the source fingerprint when the inspection started
    juce::String fingerprint;     // the same value, compared again before installing
    std::shared_ptr<Stage> stage; // the staging folder's owner
    juce::String soleSkinId;      // set when the package holds exactly one expansion skin
    std::shared_ptr<const skin::native::Package> soleSkinPackage;
    std::vector<Item> items;      // in reading order
    juce::StringArray notes;      // review notes in the order they were added
    juce::String blocker;         // not empty: the package must not be installed
    // Per kind (presets, skins, one-shots, wavetables): why that kind must not be installed.
    std::array<juce::StringArray, 4> conflicts;
    juce::int64 totalBytes = 0;   // sum of the items' bytes

    // Counts per kind (presets, skins, one-shots, wavetables) of the items whose kind bit is in
    // the mask.
    [[nodiscard]] std::array<int, 4> countByKind (int selectionMask) const;
};
} // namespace tarvelo::state

#pragma once

#include "presets/PresetData.h"

#include <juce_core/juce_core.h>

// What the preset list knows of one preset, and the list entry that adds its document on disk.
namespace tarvelo::state
{
struct PresetMetadata
{
    juce::String name, bank, author, identity, category, comment, sourceCategory;
    bool factory = true;
    bool hidden = false;
    int position = -1; // index in the sorted list, -1 when not placed
};

// A decoded document's texts as the list keeps them: name, bank, author, comment, and its
// category as sourceCategory. [any]
PresetMetadata presetMetadataOf (const PresetData& data);

struct PresetSource : PresetMetadata
{
    juce::File file;
    juce::String expectedSha256; // an installed factory document's recorded digest; empty: not checked
    juce::String sortName;       // factory: the file name without extension; else the preset name

    // The document's text, at most 76 MiB, checked against expectedSha256 when it is set and
    // decoded by decodeTextBytes. False with the sentence the user sees. [any]
    bool readText (juce::String& text, juce::String& error) const;

    // readText, then readPresetFile with expectedSha256. [any]
    bool readPresetData (PresetData& data, juce::String& error) const;

    // How many documents readText has read from disk since the process started. [any]
    static int documentReads() noexcept;
};
} // namespace tarvelo::state

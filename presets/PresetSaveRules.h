#pragma once

#include "presets/PresetCollections.h"
#include "presets/PresetDocument.h"

#include <juce_core/juce_core.h>

// The field rules of saving a preset and of editing its details. They differ by design: saving
// refuses the bank word "WQZE" as category and takes any name the legal-file-name function keeps
// (a TAB included), editing puts every name through isValidPresetFolderName. [any]
namespace tarvelo::state
{
inline constexpr const char* kEditedFactoryFolder = "Edited Factory";
inline constexpr int kMaxPresetAuthorLength = 128;
inline constexpr int kMaxPresetCommentLength = 2048;

struct PresetDetails
{
    juce::String name, category, bank, author, comment;
};

// Name, category, bank and author trimmed, the category upper-cased, the comment as given.
PresetDetails trimmedDetails (const juce::String& name, const juce::String& category, const juce::String& bank,
                              const juce::String& author, const juce::String& comment);

// The sentence of the first save check that fails, nullptr when all pass. `bankGiven`: the bank
// argument was not empty, so a bank of blanks fails.
const char* savedDetailsProblem (const PresetDetails& details, bool bankGiven);

// The edit rule; an empty bank must have become "User Presets" before.
bool areValidEditedDetails (const PresetDetails& details);
} // namespace tarvelo::state

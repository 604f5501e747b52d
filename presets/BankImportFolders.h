#pragma once

#include <juce_core/juce_core.h>

// Folder look-ups of the bank import. [any]
namespace tarvelo::state
{
// Whether the folder has a first-level folder (a linked one too) whose name equals the name
// ignoring case, so that an import never puts "bank" beside "Bank".
bool hasChildFolderNamed (const juce::File& folder, const juce::String& name);
} // namespace tarvelo::state

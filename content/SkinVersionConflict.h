#pragma once

#include <juce_core/juce_core.h>

// The version rule of an expansion skin arriving with other artwork than the installed copy:
// only a higher version replaces it. [any]
namespace tarvelo::state
{
// The conflict sentence, or empty when the new version is an upgrade.
juce::String skinVersionConflictMessage (const juce::String& skinName, int newVersion, int installedVersion);

// The version of the expansion skin in the folder; 0 when it cannot be read.
int installedSkinVersion (const juce::File& skinFolder);
} // namespace tarvelo::state

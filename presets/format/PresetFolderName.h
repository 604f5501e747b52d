#pragma once

#include <juce_core/juce_core.h>

namespace tarvelo::state
{
// The one rule for category and bank names: not empty, trimmed, at most 64 characters, not
// starting with ".", and free of path, control and file-name-unsafe characters. [any]
bool isValidPresetFolderName (const juce::String& name);
} // namespace tarvelo::state

#pragma once

#include "editor/settings/SettingsTexts.h"

#include <juce_core/juce_core.h>

// The settings menu's "Set as default": the sound as the file new instances load; on success the
// menu shows kDefaultStateSaved. [message]
namespace tarvelo::ui
{
// The state bytes (without view trailer) as the default-state file; the failure's text otherwise.
juce::Result writeDefaultState (const juce::MemoryBlock& state);
} // namespace tarvelo::ui

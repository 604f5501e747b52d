#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TarveloAudioProcessor;

// The settings menu's preset commands, as the editor binds them. [message]
namespace tarvelo::ui
{
// Creates the folder with its parents when missing; empty on success, else the folder's full
// path, ": " and the error.
[[nodiscard]] juce::String createUserPresetsFolder (const juce::File& folder);
// Creates and reveals the user preset folder; a failure shows the "User presets" dialog instead.
void openUserPresetsFolder (juce::Component* dialogParent);

// The first listed factory preset of source category "INIT" named "Init" or "INIT - POLY"; -1 when none.
[[nodiscard]] int findInitialPreset (TarveloAudioProcessor& processor);
// Loads that preset, then resets the One Note performance and the arpeggiator and restores the
// full state from itself; false, with nothing more done, when none is listed or it fails to load.
bool initializePreset (TarveloAudioProcessor& processor);

// Writes the sound without the view as the default state; the confirmation or the writer's error.
[[nodiscard]] juce::String saveDefaultState (TarveloAudioProcessor& processor);
// saveDefaultState, told in the "Default preset" dialog.
void setAsDefault (TarveloAudioProcessor& processor, juce::Component* dialogParent);
} // namespace tarvelo::ui

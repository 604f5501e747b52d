#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The default-state file: a state without view trailer that every new instance loads at the end
// of construction, so a sound the user chose replaces the factory initial sound.
namespace tarvelo::state
{
constexpr juce::int64 kMaxDefaultStateBytes = 2097152;

// QUORVANE_DEFAULT_STATE_FILE when set (an absolute path, else no file at all), otherwise
// "Corvo Audio/QUORVANE/Preferences/default-state.bin" below the user's application data. [any]
std::optional<juce::File> defaultStateFilePath();

// True and `out` replaced when the file exists with 1..2 MiB and reads without error. [any]
bool readDefaultStateFile (juce::MemoryBlock& out);

// Writes the bytes as the default-state file, replacing it atomically; empty on success, else
// the text the user sees. [message]
juce::String writeDefaultStateFile (const juce::MemoryBlock& state);
} // namespace tarvelo::state

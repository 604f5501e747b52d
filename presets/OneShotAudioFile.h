#pragma once

#include "presets/format/OneShotPayload.h"

#include <juce_core/juce_core.h>

#include <optional>

// Audio files into one-shot samples and slots, within the decode limits. [message or worker thread]
namespace tarvelo::state
{
// The file's sample, or null with the reason in `error`. The root note is the file's unity note
// when it gives one, else `defaultRoot` limited to 0..127.
SharedSample decodeOneShotAudioFile (const juce::File& file, int defaultRoot, juce::String& error);

// A slot of the decoded file named after it (CR and LF become spaces, at most 160 characters);
// an empty slot with the reason in `error` on failure.
OneShotSlot prepareOneShotSample (const juce::File& file, int defaultRoot, juce::String& error);

// The note of a "MidiUnityNote" metadata text: trimmed, decimal digits only, at most 127.
std::optional<int> unityNoteOf (const juce::String& text);
} // namespace tarvelo::state

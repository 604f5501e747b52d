#pragma once

#include "phrases/PhraseMidiFile.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>

// Saves the phrase of a performance as a Standard MIDI File. The export works from a
// performance text through a temporary engine of its own, never from the live one, and renders
// on the calling thread: [message or worker] thread, beside playback and other exports. Every
// refusal or failure answers false and leaves an existing destination as it was.
namespace tarvelo::onenote
{
class Engine;

// Writes the bytes over the file whole (the file is the old or the complete new one); empty on
// success, else the reason.
using FileReplacer = juce::String (*) (const juce::File& target, const void* data, std::size_t size);

// The phrase of the text (the editor passes the live engine's getPerformanceJson and its
// getLastTempo) in layer mode 0..4. False for an invalid text, a layer mode outside 0..4, an
// existing file without overwrite, a destination that is neither a regular file nor a link to
// one (a folder, FIFO, socket or device is left untouched), or a failed write.
bool exportMidiFile (const juce::String& performanceText, const juce::File& destination, double bpm, bool overwrite,
                     std::int32_t layerMode);

// The engine's current phrase at its sounding root, read through its performance text; the
// bytes reach the destination through replace.
bool writeMidiFile (const Engine& engine, const juce::File& destination, double bpm, bool overwrite,
                    std::int32_t layerMode, FileReplacer replace);
bool writeMidiFile (const Engine& engine, const juce::File& destination, double bpm, bool overwrite,
                    std::int32_t layerMode);
} // namespace tarvelo::onenote

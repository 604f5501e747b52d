#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

// Loads the built VST3 module through JUCE's own VST3 hosting, as a DAW would, and renders
// MIDI through it offline. Shared by the render tool and the host-level tests.
// [message] for everything: hosted instances are created and destroyed on the message thread.
namespace tarvelo::tools
{
struct RenderSettings
{
    double sampleRate = 48000.0;
    int blockSize = 256;
    double seconds = 0.0; // 0: the MIDI's length plus two seconds
};

struct RenderResult
{
    juce::AudioBuffer<float> audio;
    float peak = 0.0f;
    float rms = 0.0f;
    double cpuSecondsPerAudioSecond = 0.0; // render-thread CPU time in processBlock only
    double meanBlockSeconds = 0.0;
    double worstBlockSeconds = 0.0;
    double firstBlockSeconds = 0.0;
    int worstBlockStart = 0; // sample
    long worstBlockPageFaults = 0;
    std::vector<double> blockSeconds; // each block's render-thread CPU time, in order
};

// Loads the module's first plug-in; null with a message in `error` on failure.
std::unique_ptr<juce::AudioPluginInstance> loadModule (const juce::String& bundlePath,
                                                       double sampleRate, int blockSize,
                                                       juce::String& error);

// Plays the sequence (timestamps in seconds) from time 0 and returns the stereo output.
RenderResult render (juce::AudioPluginInstance& instance, const juce::MidiMessageSequence& midi,
                     const RenderSettings& settings);

// Reads a Standard MIDI File into one sequence with timestamps in seconds; false on error.
bool readMidiFile (const juce::File& file, juce::MidiMessageSequence& out);

// A short phrase of chords and a melody, timestamps in seconds.
juce::MidiMessageSequence testPhrase();

// notes (1..16) keys a major third apart from C3, struck together at 0 and held for seconds.
juce::MidiMessageSequence heldChord (int notes, double seconds);

// The plug-in's own state (as its getStateInformation writes it) in the form the VST3 hosting
// saves and restores.
juce::MemoryBlock hostStateOf (const juce::MemoryBlock& componentState);
// The plug-in's own state inside a hosting state; empty if there is none.
juce::MemoryBlock componentStateOf (const juce::MemoryBlock& hostState);
// The bytes as the hosting restores them: a hosting state as it is, a plug-in state wrapped.
juce::MemoryBlock asHostState (const juce::MemoryBlock& savedState);
// The state of a default processor of the core library with One Note switched on, playing the
// performance of a One Note engine of the seed, written by the processor itself.
juce::MemoryBlock oneNoteState (std::uint64_t seed);

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate);
} // namespace tarvelo::tools

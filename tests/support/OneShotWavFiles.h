#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace tarvelo::test
{
// A 24-bit WAV of a sine (frequency 0: a slow ramp of sines), with a unity note when one is given.
inline juce::File writeOneShotWav (const juce::File& file, int channels, int frames, double rate = 48000.0,
                                   double frequencyHz = 0.0, int unityNote = -1)
{
    juce::AudioBuffer<float> buffer (channels, frames);
    const double step = frequencyHz > 0.0 ? juce::MathConstants<double>::twoPi * frequencyHz / rate : 0.01;
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            buffer.setSample (c, i, 0.5f * float (std::sin (step * i + c)));
    juce::StringPairArray metadata;
    if (unityNote >= 0)
        metadata.set ("MidiUnityNote", juce::String (unityNote));
    file.deleteFile();
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (file.createOutputStream().release(), rate, unsigned (channels), 24, metadata, 0));
    if (writer != nullptr)
        writer->writeFromAudioSampleBuffer (buffer, 0, frames);
    return file;
}
} // namespace tarvelo::test

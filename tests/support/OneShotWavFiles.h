/*
 * Writes WAV files for tests in two ways: audible tones through JUCE's writer, and long silence
 * through a hand-built header whose data costs almost nothing to write.
 */
#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <filesystem>

namespace tarvelo::test
{
// A 24-bit WAV of a sine (frequency 0: a slow ramp of sines), with a unity note when one is given.
inline juce::File writeOneShotWav (const juce::File& file, int channels, int frames, double rate = 48000.0,
                                   double frequencyHz = 0.0, int unityNote = -1)
{
    juce::AudioBuffer<float> buffer (channels, frames);
    // Radians per frame: 480 Hz at 48000 gives about 0.0628, a cycle of 100 frames.
    const double step = frequencyHz > 0.0 ? juce::MathConstants<double>::twoPi * frequencyHz / rate : 0.01;
    // Adding c shifts each channel by one radian, so channels differ and a swap or a mixdown
    // shows.
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            buffer.setSample (c, i, 0.5f * float (std::sin (step * i + c)));
    juce::StringPairArray metadata;
    if (unityNote >= 0)
        metadata.set ("MidiUnityNote", juce::String (unityNote));
    // A JUCE file output stream appends to an existing file, so the old one goes first.
    file.deleteFile();
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (file.createOutputStream().release(), rate, unsigned (channels), 24, metadata, 0));
    if (writer != nullptr)
        writer->writeFromAudioSampleBuffer (buffer, 0, frames);
    return file;
}

// A 16-bit stereo 48 kHz WAV of `frames` of silence, its data left sparse.
inline juce::File writeSilentStereoWav (const juce::File& file, std::int64_t frames)
{
    // Two channels of two bytes make 4 bytes a frame; the total plus the 44 header bytes must fit
    // in 32 bits.
    const auto dataBytes = juce::uint32 (frames * 4);
    juce::MemoryOutputStream header;
    header.write ("RIFF", 4);
    header.writeInt (int (36 + dataBytes));
    header.write ("WAVEfmt ", 8);
    header.writeInt (16);
    header.writeShort (1);
    header.writeShort (2);
    header.writeInt (48000);
    header.writeInt (48000 * 4);
    header.writeShort (4);
    header.writeShort (16);
    header.write ("data", 4);
    header.writeInt (int (dataBytes));
    file.replaceWithData (header.getData(), header.getDataSize());
    // Growing the file past its header reads back as zeros: 48000 frames give 192044 bytes.
    std::filesystem::resize_file (file.getFullPathName().toStdString(), 44 + dataBytes);
    return file;
}
} // namespace tarvelo::test

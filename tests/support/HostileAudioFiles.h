#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <cstring>
#include <functional>

// Small hand-made WAV, AIFF and Ogg containers of the kinds that crashed or hung the framework's
// readers, written byte by byte so each shows one fault.
namespace tarvelo::test::hostile
{
using Bytes = juce::MemoryBlock;

inline void tag (juce::MemoryOutputStream& out, const char* fourCharacters) { out.write (fourCharacters, 4); }

// A chunk: id, length (or `declared`) in the container's byte order, data and its pad byte.
inline void chunk (juce::MemoryOutputStream& out, const char* id, const Bytes& data, juce::int64 declared, bool bigEndian)
{
    tag (out, id);
    const auto length = int (juce::uint32 (declared < 0 ? juce::int64 (data.getSize()) : declared));
    bigEndian ? out.writeIntBigEndian (length) : out.writeInt (length);
    out.write (data.getData(), data.getSize());
    if (data.getSize() % 2 != 0)
        out.writeByte (0);
}

inline void riffChunk (juce::MemoryOutputStream& out, const char* id, const Bytes& data, juce::int64 declared = -1)
{
    chunk (out, id, data, declared, false);
}

inline void aiffChunk (juce::MemoryOutputStream& out, const char* id, const Bytes& data, juce::int64 declared = -1)
{
    chunk (out, id, data, declared, true);
}

inline Bytes bytesOf (const std::function<void (juce::MemoryOutputStream&)>& write)
{
    juce::MemoryOutputStream out;
    write (out);
    return out.getMemoryBlock();
}

// 16-bit mono PCM frames of a quiet ramp, little-endian.
inline Bytes pcm16 (int frames, bool bigEndian = false)
{
    return bytesOf ([&] (auto& out) {
        for (int i = 0; i < frames; ++i)
        {
            const auto value = short (64 * (i % 100));
            bigEndian ? out.writeShortBigEndian (value) : out.writeShort (value);
        }
    });
}

inline Bytes wavFormat (int bitsPerSample = 16, int formatTag = 1, int channels = 1, int rate = 48000)
{
    const int blockAlign = channels * bitsPerSample / 8;
    return bytesOf ([&] (auto& out) {
        out.writeShort (short (formatTag));
        out.writeShort (short (channels));
        out.writeInt (rate);
        out.writeInt (rate * blockAlign);
        out.writeShort (short (blockAlign));
        out.writeShort (short (bitsPerSample));
    });
}

// The outer chunk ("RIFF" or "FORM") holding the form type and the chunks as written.
inline Bytes container (const char* id, const char* form, const Bytes& chunks, bool bigEndian)
{
    Bytes body (form, 4);
    body.append (chunks.getData(), chunks.getSize());
    return bytesOf ([&] (auto& out) { chunk (out, id, body, -1, bigEndian); });
}

inline Bytes wav (const Bytes& chunks) { return container ("RIFF", "WAVE", chunks, false); }

// A mono 16-bit WAV whose data chunk declares `declaredFrames` but holds `heldFrames`.
inline Bytes wavWithData (int declaredFrames, int heldFrames)
{
    return wav (bytesOf ([&] (auto& out) {
        riffChunk (out, "fmt ", wavFormat());
        riffChunk (out, "data", pcm16 (heldFrames), juce::int64 (declaredFrames) * 2);
    }));
}

inline Bytes label (int cue, const char* text)
{
    return bytesOf ([&] (auto& out) {
        out.writeInt (cue);
        out.write (text, std::strlen (text) + 1);
    });
}

// Two cue points with their labels after 200 frames, the last 16 bytes cut.
inline Bytes wavWithCutCueLabels()
{
    const auto whole = wav (bytesOf ([] (auto& out) {
        riffChunk (out, "fmt ", wavFormat());
        riffChunk (out, "data", pcm16 (200));
        riffChunk (out, "cue ", bytesOf ([] (auto& cue) {
                       cue.writeInt (2);
                       for (int id = 1; id <= 2; ++id)
                       {
                           cue.writeInt (id);
                           cue.writeInt (0);
                           tag (cue, "data");
                           cue.writeInt (0);
                           cue.writeInt (0);
                           cue.writeInt (id * 10);
                       }
                   }));
        riffChunk (out, "LIST", bytesOf ([] (auto& list) {
                       tag (list, "adtl");
                       riffChunk (list, "labl", label (1, "first"));
                       riffChunk (list, "labl", label (2, "second"));
                   }));
    }));
    return Bytes (whole.getData(), whole.getSize() - 16);
}

// 200 frames, then a LIST/adtl chunk declaring 4,000 bytes that the file ends inside.
inline Bytes wavWithAdtlPastTheEnd()
{
    return wav (bytesOf ([] (auto& out) {
        riffChunk (out, "fmt ", wavFormat());
        riffChunk (out, "data", pcm16 (200));
        riffChunk (out, "LIST", bytesOf ([] (auto& list) {
                       tag (list, "adtl");
                       riffChunk (list, "labl", label (1, "first"));
                   }),
                   4000);
    }));
}

// 312 bytes: 116 frames, then a sampler chunk with unity note 64 declaring 0xFFFFFFFF bytes.
inline Bytes wavWithHugeSamplerChunk()
{
    return wav (bytesOf ([] (auto& out) {
        riffChunk (out, "fmt ", wavFormat());
        riffChunk (out, "data", pcm16 (116));
        riffChunk (out, "smpl", bytesOf ([] (auto& smpl) {
                       for (int word = 0; word < 7; ++word)
                           smpl.writeInt (word == 3 ? 64 : 0);
                   }),
                   0xffffffffLL);
    }));
}

// The 80-bit IEEE extended number of a whole rate, as AIFF stores it.
inline void extendedRate (juce::MemoryOutputStream& out, int rate)
{
    int exponent = 0;
    while ((juce::int64 (1) << (exponent + 1)) <= rate)
        ++exponent;
    out.writeShortBigEndian (short (16383 + exponent));
    out.writeInt64BigEndian (juce::int64 (juce::uint64 (rate) << (63 - exponent)));
}

inline Bytes aiffCommon (int frames, int bitsPerSample, int channels = 1, int rate = 44100)
{
    return bytesOf ([&] (auto& out) {
        out.writeShortBigEndian (short (channels));
        out.writeIntBigEndian (frames);
        out.writeShortBigEndian (short (bitsPerSample));
        extendedRate (out, rate);
    });
}

// The sound chunk's offset and block size (both 0), then the frames.
inline Bytes aiffSound (const Bytes& frames)
{
    return bytesOf ([&] (auto& out) {
        out.writeIntBigEndian (0);
        out.writeIntBigEndian (0);
        out.write (frames.getData(), frames.getSize());
    });
}

inline Bytes aiff (const Bytes& chunks) { return container ("FORM", "AIFF", chunks, true); }

// 38 bytes: a COMM chunk giving this sample size and no sound chunk.
inline Bytes aiffCommonOnly (int bitsPerSample)
{
    return aiff (bytesOf ([&] (auto& out) { aiffChunk (out, "COMM", aiffCommon (100, bitsPerSample)); }));
}

// A 16-bit mono AIFF of `commonFrames` per its COMM chunk whose sound chunk declares `declaredFrames`
// and holds `heldFrames`.
inline Bytes aiffWithSound (int commonFrames, int declaredFrames, int heldFrames)
{
    return aiff (bytesOf ([&] (auto& out) {
        aiffChunk (out, "COMM", aiffCommon (commonFrames, 16));
        aiffChunk (out, "SSND", aiffSound (pcm16 (heldFrames, true)), 8 + juce::int64 (declaredFrames) * 2);
    }));
}

inline Bytes prefix (const Bytes& bytes, std::size_t length) { return Bytes (bytes.getData(), juce::jmin (length, bytes.getSize())); }

// Ogg Vorbis of a quiet tone with some noise, written by the framework's encoder.
inline Bytes oggVorbis (int channels, int frames)
{
    juce::AudioBuffer<float> buffer (channels, frames);
    juce::Random noise (channels);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            buffer.setSample (c, i, 0.3f * float (std::sin (0.05 * i + c)) + 0.05f * (noise.nextFloat() - 0.5f));
    Bytes bytes;
    juce::OggVorbisAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (new juce::MemoryOutputStream (bytes, false), 44100.0, unsigned (channels), 16, {}, 5));
    if (writer != nullptr)
        writer->writeFromAudioSampleBuffer (buffer, 0, frames);
    writer.reset(); // the last page reaches the block when the writer and its stream go
    return bytes;
}

// A chained Ogg: a stereo link of 4,000 frames followed by one of `secondChannels`.
inline Bytes chainedOgg (int secondChannels)
{
    auto bytes = oggVorbis (2, 4000);
    const auto second = oggVorbis (secondChannels, 4000);
    bytes.append (second.getData(), second.getSize());
    return bytes;
}
} // namespace tarvelo::test::hostile

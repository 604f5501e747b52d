#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

// A decoder of one audio file from outside, behind the one-shot file reader: libsndfile for WAV,
// AIFF and FLAC, libvorbisfile for Ogg Vorbis; both are fuzzed continuously, unlike the framework's
// readers, which crash or never return on small damaged files. [message or worker thread, one
// object per thread]
namespace tarvelo::platform
{
class PositionalFile;
}

namespace tarvelo::state
{
class OneShotAudioDecoder
{
public:
    virtual ~OneShotAudioDecoder() = default;

    // The next `count` frames as interleaved floats; false when fewer are there or they cannot
    // be decoded.
    virtual bool read (float* interleaved, std::int64_t count) = 0;

    // The unity note as decimal text, empty when the file has none.
    [[nodiscard]] virtual juce::String unityNoteText() const { return {}; }

    int channels = 0;
    double rate = 0.0;
    std::int64_t frames = 0; // as the header declares them, or as decoded
};

// Null when the file is not the WAV, AIFF or FLAC container its extension names, or holds
// frames other than 8, 16, 24 or 32-bit integers or 32-bit floats. A WAV or AIFF file is as long
// as its header says: a data chunk that ends early is not shortened or padded, its read fails.
// The file must stay open while the decoder lives.
std::unique_ptr<OneShotAudioDecoder> openSndfileDecoder (const platform::PositionalFile& file, const juce::String& fileExtension);

// Null when the file is no Ogg Vorbis stream, has a hole inside a stream, chains more than 64
// streams or chains streams that differ in channels or rate. The stream is decoded here, read
// once from its start, and decoding stops once it holds more than `maxBytes` of float frames.
// The file must stay open while the decoder lives.
std::unique_ptr<OneShotAudioDecoder> openVorbisDecoder (const platform::PositionalFile& file, std::size_t maxBytes);
} // namespace tarvelo::state

#pragma once

#include "engine/voice/oneshot/AudioData.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

namespace tarvelo::platform
{
class PositionalFile;
}

// An audio file from outside, read through decoders that are fuzzed continuously, never through
// the framework's readers, which crash or never return on small damaged files. Only the container
// the file's extension names is accepted: WAV, AIFF or FLAC holding 8, 16, 24 or 32-bit integer
// or 32-bit float frames, or an Ogg Vorbis stream (chained streams alike in channels and rate).
// A WAV or AIFF file is as long as its header says: a data chunk that ends early fails its read.
// [message or worker thread, one object per thread]
namespace tarvelo::state
{
class OneShotAudioDecoder;

class OneShotSoundFile
{
public:
    // Reads the header (an Ogg stream whole, within the decoded limit); the file must stay open
    // while this object lives.
    OneShotSoundFile (const platform::PositionalFile& file, const juce::String& fileExtension);
    ~OneShotSoundFile();
    OneShotSoundFile (const OneShotSoundFile&) = delete;
    OneShotSoundFile& operator= (const OneShotSoundFile&) = delete;

    // The file is an accepted container and encoding; the shape below is only known then.
    [[nodiscard]] bool isOpen() const noexcept { return decoder != nullptr; }
    [[nodiscard]] int channelCount() const noexcept;
    [[nodiscard]] double sampleRate() const noexcept;
    [[nodiscard]] std::int64_t frameCount() const noexcept;

    // Every frame as float into the two channels, which the call sizes (right only for stereo);
    // false when the file holds fewer frames than it declares or they cannot be decoded.
    [[nodiscard]] bool readInto (dsp::oneshot::AudioData& audio);

    // The unity note of a WAV sampler or instrument chunk or an AIFF instrument chunk as decimal
    // text (an instrument chunk's note is signed); empty when the file has none.
    [[nodiscard]] juce::String unityNoteText() const;

private:
    std::unique_ptr<OneShotAudioDecoder> decoder;
};
} // namespace tarvelo::state

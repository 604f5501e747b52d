/*
 * Opens a sound file with the decoder its extension selects and copies its frames, de-interleaved,
 * into an AudioData. The constructor picks the decoder; a null one means the file was refused, and
 * the queries then answer 0 or an empty text and readInto() false.
 */
#include "presets/OneShotSoundFile.h"

#include "presets/OneShotAudioDecoder.h"

#include <algorithm>
#include <vector>

namespace tarvelo::state
{
namespace
{
constexpr std::int64_t kFramesPerRead = 65536;
} // namespace

OneShotSoundFile::OneShotSoundFile (const platform::PositionalFile& file, const juce::String& fileExtension)
    : decoder (fileExtension.equalsIgnoreCase (".ogg") ? openVorbisDecoder (file, dsp::oneshot::AudioData::kMaxBytes)
                                                       : openSndfileDecoder (file, fileExtension))
{
}

OneShotSoundFile::~OneShotSoundFile() = default;

int OneShotSoundFile::channelCount() const noexcept { return decoder == nullptr ? 0 : decoder->channels; }
double OneShotSoundFile::sampleRate() const noexcept { return decoder == nullptr ? 0.0 : decoder->rate; }
std::int64_t OneShotSoundFile::frameCount() const noexcept { return decoder == nullptr ? 0 : decoder->frames; }

// Call it once per object: the Vorbis decoder keeps its read position, so a second call on a
// stream with frames fails. A failed read leaves audio sized and partly filled, while a refused
// shape leaves it untouched. Zero frames succeed with empty channels.
bool OneShotSoundFile::readInto (dsp::oneshot::AudioData& audio)
{
    const int channels = channelCount();
    const auto frames = frameCount();
    if (decoder == nullptr || channels < 1 || channels > 2 || frames < 0)
        return false;
    const auto total = std::size_t (frames);
    audio.left.assign (total, 0.0f);
    audio.right.assign (channels == 2 ? total : 0u, 0.0f);
    // Interleaved space for one read: 70000 stereo frames get 131072 floats and are read as 65536,
    // then 4464 frames.
    std::vector<float> block (std::size_t (std::min (frames, kFramesPerRead)) * std::size_t (channels));
    for (std::size_t done = 0; done < total;)
    {
        const auto wanted = std::min<std::size_t> (total - done, std::size_t (kFramesPerRead));
        if (! decoder->read (block.data(), std::int64_t (wanted)))
            return false;
        for (std::size_t i = 0; i < wanted; ++i)
        {
            audio.left[done + i] = block[i * std::size_t (channels)];
            if (channels == 2)
                audio.right[done + i] = block[i * 2u + 1u];
        }
        done += wanted;
    }
    return true;
}

juce::String OneShotSoundFile::unityNoteText() const
{
    return decoder == nullptr ? juce::String() : decoder->unityNoteText();
}
} // namespace tarvelo::state

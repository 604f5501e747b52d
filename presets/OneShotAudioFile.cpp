#include "presets/OneShotAudioFile.h"

#include "platform/RegularFile.h"
#include "presets/format/OneShotSlots.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace tarvelo::state
{
namespace
{
constexpr juce::int64 kMaxFileBytes = 64 * 1024 * 1024;
constexpr int kMaxNameLength = 160;
constexpr const char* kUnreadableFile = "Choose a readable audio file no larger than 64 MiB.";
constexpr const char* kUnsupportedShape =
    "Use mono or stereo audio within the 16 MiB decoded One-Shot limit (about 43 seconds stereo at 48 kHz).";
constexpr const char* kNotFinite = "The One-Shot file could not be decoded into finite audio.";
constexpr const char* kNotPrepared = "The One-Shot audio could not be prepared.";

bool hasReadableSize (const juce::File& file)
{
    const auto size = file.getSize();
    return platform::isRegularFileEntry (file) && size >= 1 && size <= kMaxFileBytes;
}

bool hasSupportedShape (const juce::AudioFormatReader& reader)
{
    const auto channels = juce::int64 (reader.numChannels);
    if (channels < 1 || channels > 2 || reader.lengthInSamples < 2)
        return false;
    const double rate = reader.sampleRate;
    if (! std::isfinite (rate) || rate < 8000.0 || rate > 384000.0)
        return false;
    return reader.lengthInSamples <= juce::int64 (dsp::oneshot::AudioData::kMaxBytes) / (channels * 4);
}

std::shared_ptr<const dsp::oneshot::AudioData> readAudio (juce::AudioFormatReader& reader)
{
    auto audio = std::make_shared<dsp::oneshot::AudioData>();
    const auto frames = std::size_t (reader.lengthInSamples);
    audio->left.resize (frames);
    if (reader.numChannels == 2)
        audio->right.resize (frames);
    float* channels[] = { audio->left.data(), reader.numChannels == 2 ? audio->right.data() : nullptr };
    if (! reader.read (channels, int (reader.numChannels), 0, int (frames)) || ! audio->isValid())
        return nullptr;
    return audio;
}

juce::String slotNameOf (const juce::File& file)
{
    return file.getFileName().replaceCharacters ("\r\n", "  ").substring (0, kMaxNameLength);
}
} // namespace

std::optional<int> unityNoteOf (const juce::String& text)
{
    const auto digits = text.trim();
    if (digits.isEmpty() || ! digits.containsOnly ("0123456789"))
        return std::nullopt;
    const auto significant = digits.trimCharactersAtStart ("0");
    if (significant.length() > 3)
        return std::nullopt;
    const int note = significant.getIntValue();
    return note <= 127 ? std::optional<int> (note) : std::nullopt;
}

SharedSample decodeOneShotAudioFile (const juce::File& file, int defaultRoot, juce::String& error)
{
    error.clear();
    if (! hasReadableSize (file))
    {
        error = kUnreadableFile;
        return nullptr;
    }
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    auto stream = std::make_unique<platform::RegularFileInputStream> (file);
    std::unique_ptr<juce::AudioFormatReader> reader (stream->openedOk() ? formats.createReaderFor (std::move (stream)) : nullptr);
    if (reader == nullptr || ! hasSupportedShape (*reader))
    {
        error = kUnsupportedShape;
        return nullptr;
    }
    auto audio = readAudio (*reader);
    if (audio == nullptr)
    {
        error = kNotFinite;
        return nullptr;
    }
    auto sample = std::make_shared<dsp::oneshot::Sample>();
    sample->audio = std::move (audio);
    sample->rate = reader->sampleRate;
    sample->root = juce::jlimit (0, 127, defaultRoot);
    if (const auto note = unityNoteOf (reader->metadataValues.getValue ("MidiUnityNote", {})))
        sample->root = *note;
    if (! sample->isValid())
    {
        error = kNotPrepared;
        return nullptr;
    }
    return sample;
}

OneShotSlot prepareOneShotSample (const juce::File& file, int defaultRoot, juce::String& error)
{
    auto sample = decodeOneShotAudioFile (file, defaultRoot, error);
    if (sample == nullptr)
        return {};
    auto slot = makeOneShotSlot (std::move (sample), slotNameOf (file));
    if (slot.sample == nullptr)
        error = kNotPrepared;
    return slot;
}
} // namespace tarvelo::state

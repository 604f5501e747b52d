/*
 * Turns an audio file into a sample, and a sample into a named slot. Decoding passes through
 * gates, each with its own message: file size, then the shape given by the sound's header or
 * decoder, then the audio itself, then the finished sample. The cheap checks come first, so an
 * oversized file is refused before any audio memory is allocated here.
 */
#include "presets/OneShotAudioFile.h"

#include "platform/PositionalFile.h"
#include "presets/format/OneShotSlots.h"
#include "presets/OneShotSoundFile.h"
#include "presets/format/OneShotTextLimits.h"

#include <cmath>

namespace tarvelo::state
{
namespace
{
constexpr juce::int64 kMaxFileBytes = 64 * 1024 * 1024;
constexpr const char* kUnreadableFile = "Choose a readable audio file no larger than 64 MiB.";
constexpr const char* kUnsupportedShape =
    "Use mono or stereo audio within the 16 MiB decoded One-Shot limit (about 43 seconds stereo at 48 kHz).";
constexpr const char* kNotFinite = "The One-Shot file could not be decoded into finite audio.";
constexpr const char* kNotPrepared = "The One-Shot audio could not be prepared.";

bool hasReadableSize (const platform::PositionalFile& input)
{
    return input.isOpen() && input.size() >= 1 && input.size() <= kMaxFileBytes;
}

bool hasSupportedShape (const OneShotSoundFile& sound)
{
    const auto channels = std::int64_t (sound.channelCount());
    if (! sound.isOpen() || channels < 1 || channels > 2 || sound.frameCount() < 2)
        return false;
    const double rate = sound.sampleRate();
    // NaN would slip through both range comparisons, since each is false for it, so finiteness is
    // tested first.
    if (! std::isfinite (rate) || rate < 8000.0 || rate > 384000.0)
        return false;
    // Each sample is a 4-byte float. With the 16 MiB named in the message, stereo allows 16777216
    // / 8 = 2097152 frames, about 43 seconds at 48 kHz. Dividing the limit avoids multiplying a
    // huge frame count into an overflow.
    return sound.frameCount() <= std::int64_t (dsp::oneshot::AudioData::kMaxBytes) / (channels * 4);
}

std::shared_ptr<const dsp::oneshot::AudioData> readAudio (OneShotSoundFile& sound)
{
    auto audio = std::make_shared<dsp::oneshot::AudioData>();
    if (! sound.readInto (*audio) || ! audio->isValid())
        return nullptr;
    return audio;
}

juce::String slotNameOf (const juce::File& file)
{
    // Each character is replaced by one space, so a CR LF pair becomes two.
    return file.getFileName().replaceCharacters ("\r\n", "  ").substring (0, kMaxOneShotNameLength);
}
} // namespace

std::optional<int> unityNoteOf (const juce::String& text)
{
    const auto digits = text.trim();
    if (digits.isEmpty() || ! digits.containsOnly ("0123456789"))
        return std::nullopt;
    // Leading zeros do not count towards the length: "0060" gives 60, and "000" becomes empty and
    // reads as 0. The length test keeps long digit strings away from the integer conversion; "128"
    // passes it but fails the range test.
    const auto significant = digits.trimCharactersAtStart ("0");
    if (significant.length() > 3)
        return std::nullopt;
    const int note = significant.getIntValue();
    return note <= 127 ? std::optional<int> (note) : std::nullopt;
}

SharedSample decodeOneShotAudioFile (const juce::File& file, int defaultRoot, juce::String& error)
{
    error.clear();
    // Declared before the sound that reads from it, so it is destroyed after it and stays open
    // throughout.
    const platform::PositionalFile input (file);
    if (! hasReadableSize (input))
    {
        error = kUnreadableFile;
        return nullptr;
    }
    OneShotSoundFile sound (input, file.getFileExtension());
    if (! hasSupportedShape (sound))
    {
        error = kUnsupportedShape;
        return nullptr;
    }
    auto audio = readAudio (sound);
    if (audio == nullptr)
    {
        error = kNotFinite;
        return nullptr;
    }
    auto sample = std::make_shared<dsp::oneshot::Sample>();
    sample->audio = std::move (audio);
    sample->rate = sound.sampleRate();
    sample->root = juce::jlimit (0, 127, defaultRoot);
    // The file's own note replaces the default and needs no clamping, as unityNoteOf returns only
    // 0 to 127.
    if (const auto note = unityNoteOf (sound.unityNoteText()))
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
    // Making the slot can still fail after a good decode; a slot without a sample is reported
    // through the error text.
    auto slot = makeOneShotSlot (std::move (sample), slotNameOf (file));
    if (slot.sample == nullptr)
        error = kNotPrepared;
    return slot;
}
} // namespace tarvelo::state

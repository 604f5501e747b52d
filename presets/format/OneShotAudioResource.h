#pragma once

#include "engine/voice/oneshot/AudioData.h"
#include "presets/format/OneShotPreview.h"

#include <juce_core/juce_core.h>

#include <array>
#include <memory>

// The portable form of one decoded audio: a zlib stream of its interleaved little-endian float32
// frames, the SHA-256 of those bytes and its waveform overview. Made once per distinct audio and
// shared through the asset cache; never changed once shared. [any]
namespace tarvelo::state
{
struct OneShotAudioResource
{
    static constexpr std::size_t kMaxCompressedBytes = 16u * 1024u * 1024u + 64u * 1024u;

    std::shared_ptr<const dsp::oneshot::AudioData> audio;
    juce::MemoryBlock compressed;
    juce::String sha256;
    std::array<float, preview::OneShotPreview::kOverviewColumns> overviewMin {}, overviewMax {};
    std::array<float, preview::OneShotPreview::kDetailColumns> detailMin {}, detailMax {};

    // "<sha256>:<frames>:<channels>", the asset cache's key.
    [[nodiscard]] juce::String cacheKey() const;
    // Decoded size in bytes: frames x channels x 4.
    [[nodiscard]] std::size_t decodedBytes() const noexcept;

    // Fills the overview and detail columns from the audio: each column holds the minimum and
    // maximum (starting at 0) of the frames it covers, at least one while frames remain.
    static void computeOverview (OneShotAudioResource& resource);
};

using SharedOneShotAudioResource = std::shared_ptr<const OneShotAudioResource>;

// The cache key of audio with this digest and shape: "<sha256>:<frames>:<channels>".
juce::String oneShotCacheKey (const juce::String& sha256, std::size_t frames, std::size_t channels);

// The cached resource of equal audio, or a new one registered in the cache; null when the audio
// is absent or invalid, or its compressed stream is too long. Takes the audio over. [any]
SharedOneShotAudioResource makeOneShotAudioResource (std::shared_ptr<const dsp::oneshot::AudioData> audio);

// The audio as interleaved little-endian float32 frames.
juce::MemoryBlock interleavedOneShotBytes (const dsp::oneshot::AudioData& audio);
} // namespace tarvelo::state

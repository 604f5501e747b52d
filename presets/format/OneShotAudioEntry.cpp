/*
 * Turns one audio entry of a payload into a shared resource, and a resource back into entry text.
 * Reading goes from cheap to costly: the shape is checked, the base64 decoded, the cache asked,
 * and only then is the stream inflated, hashed and split into channels. The result is registered
 * in the asset cache, so equal audio read again is shared while it lives.
 */
#include "presets/format/OneShotAudioEntry.h"

#include "content/integrity/Sha256Digests.h"
#include "platform/BoundedJson.h"
#include "presets/format/OneShotAssetCache.h"
#include "presets/format/OneShotBase64.h"

#include <atomic>
#include <cstring>

namespace tarvelo::state
{
namespace
{
// The longest block, 16842752 bytes, fills 5614251 groups of three, the last one partial, at four
// characters each.
constexpr std::size_t kMaxPcmCharacters = 22457004; // padded base64 of the longest block
constexpr std::size_t kMaxBlockBytes = OneShotAudioResource::kMaxCompressedBytes;
constexpr juce::int64 kMaxDecodedBytes = juce::int64 (dsp::oneshot::AudioData::kMaxBytes);

struct EntryShape
{
    juce::int64 frames = 0;
    int channels = 0;
    juce::String sha256;
    juce::String pcm;

    [[nodiscard]] std::size_t bytes() const noexcept { return std::size_t (frames) * std::size_t (channels) * 4u; }
};

bool readShape (const juce::var& entry, EntryShape& shape, juce::String& error)
{
    const auto& frames = entry["frames"];
    const auto& channels = entry["channels"];
    if (! platform::isJsonInteger (frames) || ! platform::isJsonInteger (channels) || ! entry["sha256"].isString()
        || ! entry["pcm"].isString())
    {
        error = "Invalid One-Shot audio description.";
        return false;
    }
    shape.frames = juce::int64 (frames);
    const auto channelCount = juce::int64 (channels);
    shape.sha256 = entry["sha256"].toString();
    shape.pcm = entry["pcm"].toString();
    // The channel test comes before the division, so the divisor is 4 or 8. Dividing the limit
    // instead of multiplying the frames keeps a huge frame count from overflowing.
    if (shape.frames < 2 || (channelCount != 1 && channelCount != 2) || shape.frames > kMaxDecodedBytes / (channelCount * 4)
        || ! isSha256Digest (shape.sha256) || platform::utf8ByteCount (shape.pcm) > kMaxPcmCharacters)
    {
        error = "A One-Shot exceeds the 16 MiB decoded audio limit.";
        return false;
    }
    shape.channels = int (channelCount);
    return true;
}

std::atomic<std::int64_t> inflations { 0 };

// The inflated bytes, at most `expected` + 1 of them.
juce::MemoryBlock inflateBounded (const juce::MemoryBlock& block, std::size_t expected)
{
    inflations.fetch_add (1, std::memory_order_relaxed);
    juce::MemoryInputStream compressed (block, false);
    juce::GZIPDecompressorInputStream inflater (&compressed, false, juce::GZIPDecompressorInputStream::zlibFormat);
    // The spare byte exposes a stream that is too long: 2 mono frames need 8 bytes and 9 are asked
    // for, so a longer stream yields 9 and fails the caller's size test.
    juce::MemoryBlock bytes (expected + 1);
    std::size_t got = 0;
    while (got < bytes.getSize())
    {
        const int n = inflater.read (static_cast<char*> (bytes.getData()) + got, int (juce::jmin<std::size_t> (bytes.getSize() - got, 1 << 20)));
        // A stream that ends early or breaks leaves fewer bytes, which the same size test refuses.
        if (n <= 0)
            break;
        got += std::size_t (n);
    }
    bytes.setSize (got);
    return bytes;
}

float littleEndianFloat (const char* bytes) noexcept
{
    const auto bits = juce::ByteOrder::littleEndianInt (bytes);
    float value;
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}

std::shared_ptr<const dsp::oneshot::AudioData> deinterleave (const juce::MemoryBlock& bytes, const EntryShape& shape)
{
    auto audio = std::make_shared<dsp::oneshot::AudioData>();
    const auto frames = std::size_t (shape.frames);
    audio->left.resize (frames);
    if (shape.channels == 2)
        audio->right.resize (frames);
    const auto* data = static_cast<const char*> (bytes.getData());
    for (std::size_t i = 0; i < frames; ++i)
    {
        // Relies on the caller having checked the exact size. In stereo, frame 3 has its left
        // sample at byte 24 and its right one at 28.
        const auto* frame = data + i * std::size_t (shape.channels) * 4u;
        audio->left[i] = littleEndianFloat (frame);
        if (shape.channels == 2)
            audio->right[i] = littleEndianFloat (frame + 4);
    }
    return audio;
}
} // namespace

SharedOneShotAudioResource readOneShotAudioEntry (const juce::var& entry, juce::String& error)
{
    EntryShape shape;
    if (! readShape (entry, shape, error))
        return nullptr;
    juce::MemoryBlock block;
    // The character limit still lets 16842753 bytes through, one above the block limit, so the
    // decoded size is tested as well.
    if (! decodeOneShotBase64 (shape.pcm, block) || block.getSize() > kMaxBlockBytes)
    {
        error = "Invalid One-Shot base64 data.";
        return nullptr;
    }
    const auto key = oneShotCacheKey (shape.sha256, std::size_t (shape.frames), std::size_t (shape.channels));
    // The entry's digest is only a claim until its bytes are hashed, so the compressed bytes must
    // match too. Equal audio compressed differently is inflated, and insert then returns the
    // registered resource if it is still alive.
    if (auto cached = oneShotAssetCache().find (key); cached != nullptr && cached->compressed == block)
        return cached;

    const auto bytes = inflateBounded (block, shape.bytes());
    if (bytes.getSize() != shape.bytes() || sha256HexOfMemoryBlock (bytes) != shape.sha256)
    {
        error = "The One-Shot audio failed its bounded size or checksum check.";
        return nullptr;
    }
    auto audio = deinterleave (bytes, shape);
    // A matching digest proves the bytes, not that they are usable samples.
    if (! audio->isValid())
    {
        error = "One-Shot audio must contain finite samples within +/-64.";
        return nullptr;
    }
    auto resource = std::make_shared<OneShotAudioResource>();
    resource->audio = std::move (audio);
    resource->sha256 = shape.sha256;
    resource->compressed = std::move (block);
    OneShotAudioResource::computeOverview (*resource);
    return oneShotAssetCache().insert (std::move (resource));
}

std::int64_t oneShotAudioInflationCount() noexcept
{
    return inflations.load (std::memory_order_relaxed);
}

juce::String oneShotAudioEntryText (const OneShotAudioResource& resource)
{
    juce::MemoryOutputStream text;
    // Nothing is escaped: the digest must be plain hexadecimal, and base64 has no quote or
    // backslash.
    text << "{\"frames\":" << juce::String (juce::int64 (resource.audio->frameCount()))
         << ",\"channels\":" << juce::String (int (resource.audio->channelCount())) << ",\"sha256\":\"" << resource.sha256
         << "\",\"pcm\":\"" << juce::Base64::toBase64 (resource.compressed.getData(), resource.compressed.getSize()) << "\"}";
    return text.toString();
}
} // namespace tarvelo::state

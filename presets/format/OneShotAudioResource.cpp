/*
 * Builds the portable form of decoded audio: interleaves it, hashes those bytes, looks the digest
 * up in the asset cache and only on a miss compresses them and computes the waveform columns. The
 * digest covers the uncompressed bytes, so it does not depend on the zlib level. The entry reader
 * uses the same key and byte layout, so both ways lead to one cached resource.
 */
#include "presets/format/OneShotAudioResource.h"

#include "content/integrity/Sha256Digests.h"
#include "presets/format/OneShotAssetCache.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace tarvelo::state
{
namespace
{
constexpr int kCompressionLevel = 6;

// A zlib stream (RFC 1950) of the bytes; false when zlib fails or it would be too long.
bool compressInto (const juce::MemoryBlock& bytes, juce::MemoryBlock& out)
{
    // The bound goes in as the capacity of the output and comes back as the length written, hence
    // the second setSize.
    auto bound = compressBound (uLong (bytes.getSize()));
    out.setSize (size_t (bound));
    if (compress2 (static_cast<Bytef*> (out.getData()), &bound, static_cast<const Bytef*> (bytes.getData()),
                   uLong (bytes.getSize()), kCompressionLevel)
        != Z_OK)
        return false;
    // The entry reader refuses longer blocks, so such a resource could not be read back.
    if (size_t (bound) > OneShotAudioResource::kMaxCompressedBytes)
        return false;
    out.setSize (size_t (bound));
    return true;
}

template <std::size_t Columns>
void fillColumns (const dsp::oneshot::AudioData& audio, std::array<float, Columns>& minima, std::array<float, Columns>& maxima)
{
    const auto frames = audio.frameCount();
    for (std::size_t i = 0; i < Columns; ++i)
    {
        // Ten frames in four columns give 0-2, 2-5, 5-7 and 7-10, ends excluded, with no frame
        // left out. With fewer frames than columns, a + 1 keeps a range from being empty, and
        // neighbours share a frame.
        const auto a = i * frames / Columns;
        const auto b = std::min (frames, std::max (a + 1, (i + 1) * frames / Columns));
        float lo = 0.0f, hi = 0.0f;
        // Both channels fall into one pair of extremes; an empty right channel adds nothing.
        for (const auto* channel : { &audio.left, &audio.right })
            for (auto f = a; f < b && f < channel->size(); ++f)
            {
                lo = std::min (lo, (*channel)[f]);
                hi = std::max (hi, (*channel)[f]);
            }
        minima[i] = lo;
        maxima[i] = hi;
    }
}
} // namespace

juce::String oneShotCacheKey (const juce::String& sha256, std::size_t frames, std::size_t channels)
{
    // The digest alone is not enough: four mono frames and two stereo frames can be the same 16
    // bytes.
    return sha256 + ":" + juce::String (juce::uint64 (frames)) + ":" + juce::String (juce::uint64 (channels));
}

juce::String OneShotAudioResource::cacheKey() const
{
    return oneShotCacheKey (sha256, audio->frameCount(), audio->channelCount());
}

std::size_t OneShotAudioResource::decodedBytes() const noexcept
{
    return audio->frameCount() * audio->channelCount() * sizeof (float);
}

void OneShotAudioResource::computeOverview (OneShotAudioResource& resource)
{
    fillColumns (*resource.audio, resource.overviewMin, resource.overviewMax);
    fillColumns (*resource.audio, resource.detailMin, resource.detailMax);
}

juce::MemoryBlock interleavedOneShotBytes (const dsp::oneshot::AudioData& audio)
{
    const auto channels = audio.channelCount();
    juce::MemoryBlock bytes (audio.frameCount() * channels * sizeof (float));
    auto* out = static_cast<char*> (bytes.getData());
    const auto put = [&out] (float value)
    {
        // Keeps the bytes, and so the digest, the same on big-endian machines.
        const auto stored = juce::ByteOrder::swapIfBigEndian (value);
        std::memcpy (out, &stored, sizeof (stored));
        out += sizeof (stored);
    };
    for (std::size_t f = 0; f < audio.frameCount(); ++f)
    {
        put (audio.left[f]);
        if (channels == 2)
            put (audio.right[f]);
    }
    return bytes;
}

SharedOneShotAudioResource makeOneShotAudioResource (std::shared_ptr<const dsp::oneshot::AudioData> audio)
{
    if (audio == nullptr || ! audio->isValid())
        return nullptr;
    const auto bytes = interleavedOneShotBytes (*audio);
    const auto digest = sha256HexOfMemoryBlock (bytes);
    if (auto cached = oneShotAssetCache().find (oneShotCacheKey (digest, audio->frameCount(), audio->channelCount())))
        return cached;

    auto resource = std::make_shared<OneShotAudioResource>();
    resource->audio = std::move (audio);
    resource->sha256 = digest;
    // A failure returns before insert, so the cache gets no resource without its stream.
    if (! compressInto (bytes, resource->compressed))
        return nullptr;
    OneShotAudioResource::computeOverview (*resource);
    return oneShotAssetCache().insert (std::move (resource));
}
} // namespace tarvelo::state

/*
 * Turns decoded one-shot audio into a resource that holds the audio, its compressed bytes, a
 * digest and waveform overviews, and checks each against values worked out here. Resources pass
 * through a cache shared by the process, which hands equal audio back as one object but doesn't
 * keep it alive. For that reason the tests use different seeds where they need audio the cache
 * hasn't met, and repeat a seed where they want equal audio.
 */
#include "presets/format/OneShotAudioResource.h"

#include "content/integrity/Sha256Digests.h"
#include "presets/format/OneShotAssetCache.h"
#include "presets/format/OneShotSlots.h"
#include "support/OneShotContentSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <limits>
#include <thread>

namespace tarvelo::state
{
namespace
{
using dsp::oneshot::AudioData;

// uncompress takes the room available in length and puts the true size there. The 16 spare bytes
// let a slightly too long stream unpack and then fail the comparison by its size.
juce::MemoryBlock inflate (const juce::MemoryBlock& compressed, std::size_t expectedBytes)
{
    juce::MemoryBlock out (expectedBytes + 16);
    auto length = uLongf (out.getSize());
    EXPECT_EQ (uncompress (static_cast<Bytef*> (out.getData()), &length, static_cast<const Bytef*> (compressed.getData()),
                           uLong (compressed.getSize())),
               Z_OK);
    out.setSize (size_t (length));
    return out;
}
} // namespace

TEST (OneShotAudioResourceTest, CompressedBlockInflatesToTheInterleavedBytesItsDigestCovers)
{
    auto audio = test::makeOneShotAudio (96000, true, 1);
    // Kept to show that the resource takes over this very object and doesn't copy it. The pointer
    // stays valid after the move because the resource owns the audio.
    const auto* raw = audio.get();
    const auto resource = makeOneShotAudioResource (std::move (audio));
    ASSERT_NE (resource, nullptr);
    EXPECT_EQ (resource->audio.get(), raw);

    const auto bytes = interleavedOneShotBytes (*resource->audio);
    // 96000 frames of two channels at four bytes each, 768000 bytes in all. The samples alternate
    // left and right, frame by frame.
    ASSERT_EQ (bytes.getSize(), std::size_t (96000 * 2 * 4));
    float first[4];
    std::memcpy (first, bytes.getData(), sizeof (first));
    EXPECT_EQ (first[0], raw->left[0]);
    EXPECT_EQ (first[1], raw->right[0]);
    EXPECT_EQ (first[2], raw->left[1]);
    EXPECT_EQ (first[3], raw->right[1]);

    EXPECT_EQ (inflate (resource->compressed, bytes.getSize()), bytes);
    const auto* header = static_cast<const std::uint8_t*> (resource->compressed.getData());
    EXPECT_EQ (header[0], 0x78); // zlib stream, 32 KiB window
    // The zlib format asks that the first two bytes, read as one big endian number, divide by 31.
    // The pair 0x78 0x9c, for instance, gives 30876, which is 31 times 996.
    EXPECT_EQ ((header[0] * 256 + header[1]) % 31, 0);
    EXPECT_EQ (resource->sha256, sha256HexOfMemoryBlock (bytes));
    EXPECT_TRUE (isSha256Digest (resource->sha256));
    // The digest covers bare samples, so mono audio can share it with stereo audio of half the
    // frames. The frame and channel counts keep their keys apart.
    EXPECT_EQ (resource->cacheKey(), resource->sha256 + ":96000:2");
    EXPECT_EQ (resource->decodedBytes(), bytes.getSize());
}

TEST (OneShotAudioResourceTest, InvalidAudioMakesNoResource)
{
    EXPECT_EQ (makeOneShotAudioResource (nullptr), nullptr);
    // Samples may reach 64 in either direction but not pass it: 64.0001 fails here and -64 is
    // accepted below. NaN needs care in the code under test, as it compares false with any limit.
    for (const float bad : { 64.0001f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN() })
    {
        auto audio = test::makeOneShotAudio (100, false, 2);
        audio->left[50] = bad;
        EXPECT_EQ (makeOneShotAudioResource (std::move (audio)), nullptr) << bad;
    }
    // A single frame is too short to make a resource.
    EXPECT_EQ (makeOneShotAudioResource (test::makeOneShotAudio (1, false, 2)), nullptr);
    auto loudest = test::makeOneShotAudio (100, false, 3);
    loudest->left[0] = -64.0f;
    EXPECT_NE (makeOneShotAudioResource (std::move (loudest)), nullptr);
}

TEST (OneShotAudioResourceTest, EqualAudioDecodedTwiceIsHeldOnce)
{
    const auto first = test::makeOneShotSample (test::makeOneShotAudio (4000, true, 4));
    const auto second = test::makeOneShotSample (test::makeOneShotAudio (4000, true, 4), 48000.0, 64);
    // Equal content in two separate objects, so the sharing checked below can't come from the
    // samples themselves.
    ASSERT_NE (first->audio, second->audio);

    // This slot is made first and stays alive, so its audio is the one both end up with. The
    // second sample then needs a copy that points to that audio but keeps its own rate and root.
    const auto a = makeOneShotSlot (first, "A");
    const auto b = makeOneShotSlot (second, "B");
    ASSERT_NE (a.sample, nullptr);
    ASSERT_NE (b.sample, nullptr);
    EXPECT_EQ (a.resource, b.resource);
    EXPECT_EQ (a.sample, first);
    EXPECT_NE (b.sample, second); // re-pointed copy
    EXPECT_EQ (b.sample->audio, a.sample->audio);
    EXPECT_EQ (b.sample->audio, a.resource->audio);
    EXPECT_EQ (b.sample->rate, 48000.0);
    EXPECT_EQ (b.sample->root, 64);
    // The duration depends on the sample's own rate, here 4000 frames at 48000, about 0.083
    // seconds. The overview depends on the audio alone and can come from the shared resource.
    EXPECT_EQ (b.preview->durationSeconds, 4000.0 / 48000.0);
    EXPECT_EQ (b.preview->name, "B");
    EXPECT_EQ (b.preview->overviewMax, a.resource->overviewMax);

    EXPECT_EQ (makeOneShotSlot (nullptr, "x").sample, nullptr);
    // A rate of 7999 is refused even though its audio already has a valid resource.
    EXPECT_EQ (makeOneShotSlot (test::makeOneShotSample (first->audio, 7999.0), "x").sample, nullptr);
}

TEST (OneShotAudioResourceTest, CacheKeepsNothingAliveAndSweepsDeadEntries)
{
    // Watches the audio without owning it, so that leaving the block below can free it.
    std::weak_ptr<const AudioData> audio;
    juce::String key;
    {
        const auto resource = makeOneShotAudioResource (test::makeOneShotAudio (3000, false, 5));
        ASSERT_NE (resource, nullptr);
        audio = resource->audio;
        key = resource->cacheKey();
        EXPECT_EQ (oneShotAssetCache().find (key), resource);
    }
    EXPECT_TRUE (audio.expired());
    EXPECT_EQ (oneShotAssetCache().find (key), nullptr);
    // The dead entry stays in the table after the audio is gone and is swept only by the next
    // insertion. The counts are compared with each other because entries of other tests may be
    // there too.
    EXPECT_GT (oneShotAssetCache().entryCount(), oneShotAssetCache().liveCount());

    const auto next = makeOneShotAudioResource (test::makeOneShotAudio (3000, false, 6));
    ASSERT_NE (next, nullptr);
    EXPECT_EQ (oneShotAssetCache().entryCount(), oneShotAssetCache().liveCount());
}

TEST (OneShotAudioResourceTest, InsertReturnsTheEarlierLiveResource)
{
    const auto made = makeOneShotAudioResource (test::makeOneShotAudio (500, true, 7));
    // Same key, another address. The cache must hand back the resource it already holds, so a
    // caller has to go on with the returned pointer and not with the one it passed in.
    auto twin = std::make_shared<OneShotAudioResource> (*made);
    EXPECT_EQ (oneShotAssetCache().insert (twin), made);
    EXPECT_EQ (oneShotAssetCache().insert (nullptr), nullptr);
}

TEST (OneShotAudioResourceTest, OverviewOfThreeFramesCoversAFrameInEveryColumn)
{
    auto audio = std::make_shared<AudioData>();
    audio->left = { 0.5f, -0.25f, 1.0f };
    OneShotAudioResource resource;
    resource.audio = audio;
    OneShotAudioResource::computeOverview (resource);

    const auto check = [&] (const auto& minima, const auto& maxima)
    {
        const auto columns = minima.size();
        for (std::size_t i = 0; i < columns; ++i)
        {
            EXPECT_LE (minima[i], 0.0f);
            EXPECT_GE (maxima[i], 0.0f);
            // There are more columns than frames, so each column shows the frame it falls on. With
            // 256 columns, column 85 gives 255 / 256 = 0 and column 86 gives 258 / 256 = 1.
            const auto value = audio->left[i * 3 / columns];
            EXPECT_EQ (value < 0.0f ? minima[i] : maxima[i], value) << i;
        }
    };
    check (resource.overviewMin, resource.overviewMax);
    check (resource.detailMin, resource.detailMax);
}

TEST (OneShotAudioResourceTest, OverviewOfAStereoRampByHand)
{
    auto audio = std::make_shared<AudioData>();
    for (int f = 0; f < 512; ++f)
    {
        // The right channel mirrors the left, so one column's minimum and maximum come from
        // different channels. In frame 0 the left is -0.5 and the right is 0.5.
        audio->left.push_back (float (f) / 512.0f - 0.5f);
        audio->right.push_back (0.5f - float (f) / 512.0f);
    }
    OneShotAudioResource resource;
    resource.audio = audio;
    OneShotAudioResource::computeOverview (resource);

    // 256 columns of two frames each; 4096 columns of one frame, eight columns per frame.
    EXPECT_EQ (resource.overviewMin[0], -0.5f);
    EXPECT_EQ (resource.overviewMax[0], 0.5f);
    EXPECT_EQ (resource.overviewMin[128], -1.0f / 512.0f); // frames 256, 257
    EXPECT_EQ (resource.overviewMax[128], 1.0f / 512.0f);
    EXPECT_EQ (resource.overviewMin[255], 0.5f - 511.0f / 512.0f); // frames 510, 511
    EXPECT_EQ (resource.overviewMax[255], 511.0f / 512.0f - 0.5f);
    // The last of the eight columns of frame 300: column 2407 times 512 / 4096 is 300.875, which
    // still falls on frame 300.
    EXPECT_EQ (resource.detailMin[8 * 300 + 7], 0.5f - 300.0f / 512.0f);
    EXPECT_EQ (resource.detailMax[8 * 300 + 7], 300.0f / 512.0f - 0.5f);
    EXPECT_EQ (resource.detailMax[8 * 256], 0.0f); // frame 256 is silent in both channels
    EXPECT_EQ (resource.detailMin[8 * 256], 0.0f);
}

TEST (OneShotAudioResourceConcurrencyTest, EqualAudioFromTwoThreadsEndsAsOneResource)
{
    for (int round = 0; round < 8; ++round)
    {
        // A new seed each round, so both threads start with audio the cache doesn't hold.
        const auto original = test::makeOneShotAudio (20000, true, 100 + round);
        SharedOneShotAudioResource results[2];
        std::thread workers[2];
        for (int t = 0; t < 2; ++t)
            workers[t] = std::thread ([&, t] {
                // Each thread brings its own copy, and both may find the cache empty and build a
                // resource. The later insertion must then return the earlier one. The threads
                // write to separate elements, read only after the joins, so no lock is needed.
                results[t] = makeOneShotAudioResource (std::make_shared<const AudioData> (*original));
            });
        for (auto& worker : workers)
            worker.join();
        ASSERT_NE (results[0], nullptr);
        EXPECT_EQ (results[0], results[1]) << round;
    }
}
} // namespace tarvelo::state

/*
 * Feeds a ScopeFeed a running count and reads its frames back, so a lost, repeated or reordered
 * sample shows up as a wrong number. CountingSource makes the blocks, and holdsSamplesUpTo works
 * out what a frame must contain from its length and last index alone. Single-threaded tests pin
 * down when a frame appears, how long it is and what makes it stale; the last test reads while
 * another thread pushes.
 */
#include "engine/output/ScopeFeed.h"

#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
// Feeds a running count (left n, right -n) so every frame shows which samples it holds.
class CountingSource
{
public:
    void push (ScopeFeed& feed, std::size_t n)
    {
        left.resize (n);
        right.resize (n);
        for (std::size_t i = 0; i < n; ++i)
        {
            // A float holds whole numbers exactly up to 2^24. The longest run here, 4000 blocks of
            // at most 700 samples, stays within 2.8 million, so the counts compare exactly.
            left[i] = static_cast<float> (next);
            right[i] = -static_cast<float> (next);
            ++next;
        }
        feed.pushScopeBlock (left.data(), right.data(), n);
    }

    std::uint64_t next = 0;
    std::vector<float> left, right;
};

// True when the frame holds count consecutive samples ending at lastSample.
::testing::AssertionResult holdsSamplesUpTo (const ScopeFrame& frame, std::uint64_t count, std::uint64_t lastSample)
{
    if (frame.count != count)
        return ::testing::AssertionFailure() << "count " << frame.count << ", expected " << count;
    for (std::uint64_t i = 0; i < count; ++i)
    {
        // The oldest sample comes first: 5 blocks of 300 end at 1499, so a frame of 1024 starts at
        // 1499 + 1 - 1024 = 476.
        const auto expected = static_cast<float> (lastSample + 1 - count + i);
        if (frame.left[i] != expected || frame.right[i] != -expected)
            return ::testing::AssertionFailure() << "sample " << i << " is " << frame.left[i] << ", expected " << expected;
    }
    return ::testing::AssertionSuccess();
}

std::unique_ptr<ScopeFeed> capturingFeed (double sampleRate = 48000.0)
{
    auto feed = std::make_unique<ScopeFeed>();
    feed->prepare (sampleRate);
    feed->setCaptureEnabled (true);
    return feed;
}
} // namespace

TEST (ScopeFeed, TwoBlocksOf64PublishOneFrameOf128)
{
    auto feed = capturingFeed (44100.0);
    CountingSource source;
    source.push (*feed, 64);
    EXPECT_EQ (feed->readFrame().count, 0u);
    source.push (*feed, 64);
    const auto& frame = feed->readFrame();
    EXPECT_TRUE (holdsSamplesUpTo (frame, 128, 127));
    EXPECT_EQ (frame.sampleRate, 44100.0);
    EXPECT_EQ (frame.generation, feed->getGeneration());
}

TEST (ScopeFeed, FramesHoldTheNewestSamplesOldestFirstForEveryBlockSize)
{
    struct Case
    {
        std::size_t blockSize;
        int blocks;
        std::uint64_t expectedCount; // 0: nothing published
    };
    // The cases sit on both sides of two bounds, 128 samples to publish and 1024 to a frame.
    // Between them a frame holds everything pushed, as 129 and 1023 show; one block of 4096 leaves
    // samples 3072 to 4095.
    const Case cases[] = {
        { 1, 127, 0 }, { 1, 128, 128 }, { 127, 1, 0 }, { 128, 1, 128 }, { 129, 1, 129 },
        { 300, 5, 1024 }, { 1000, 2, 1024 }, { 1023, 1, 1023 }, { 1024, 1, 1024 }, { 1025, 1, 1024 }, { 4096, 1, 1024 },
    };
    for (const auto& c : cases)
    {
        auto feed = capturingFeed();
        CountingSource source;
        for (int b = 0; b < c.blocks; ++b)
            source.push (*feed, c.blockSize);
        const auto& frame = feed->readFrame();
        if (c.expectedCount == 0)
            EXPECT_EQ (frame.count, 0u) << c.blockSize;
        else
            EXPECT_TRUE (holdsSamplesUpTo (frame, c.expectedCount, source.next - 1)) << c.blockSize << " x " << c.blocks;
    }
}

TEST (ScopeFeed, PublishesAtMostOncePer128Samples)
{
    auto feed = capturingFeed();
    CountingSource source;
    source.push (*feed, 200);
    EXPECT_TRUE (holdsSamplesUpTo (feed->readFrame(), 200, 199));
    source.push (*feed, 100); // 100 since the last publication: the reader keeps the old frame
    EXPECT_TRUE (holdsSamplesUpTo (feed->readFrame(), 200, 199));
    // 100 + 28 reaches 128. The new frame also holds the 100 samples pushed without a publication,
    // hence 328.
    source.push (*feed, 28);
    EXPECT_TRUE (holdsSamplesUpTo (feed->readFrame(), 328, 327));
}

TEST (ScopeFeed, TakeNewFrameTellsANewFrameFromARepeat)
{
    auto feed = capturingFeed();
    CountingSource source;
    EXPECT_EQ (feed->takeNewFrame(), nullptr); // nothing published yet
    source.push (*feed, 200);
    const auto* frame = feed->takeNewFrame();
    ASSERT_NE (frame, nullptr);
    EXPECT_TRUE (holdsSamplesUpTo (*frame, 200, 199));
    EXPECT_EQ (feed->takeNewFrame(), nullptr); // the same frame again is no new frame
    EXPECT_TRUE (holdsSamplesUpTo (feed->readFrame(), 200, 199));

    source.push (*feed, 128);
    feed->prepare (48000.0); // published before the new generation: stale
    EXPECT_EQ (feed->takeNewFrame(), nullptr);

    // This block would make a fresh frame in the new generation, so the null below comes from
    // capture being off.
    source.push (*feed, 128);
    feed->setCaptureEnabled (false);
    EXPECT_EQ (feed->takeNewFrame(), nullptr);
}

TEST (ScopeFeed, PrepareDropsFramesOfTheOldGeneration)
{
    auto feed = capturingFeed();
    CountingSource source;
    source.push (*feed, 512);
    ASSERT_EQ (feed->readFrame().count, 512u);

    feed->prepare (96000.0);
    EXPECT_EQ (feed->readFrame().count, 0u);
    source.push (*feed, 64);
    EXPECT_EQ (feed->readFrame().count, 0u);
    // Completes 128 samples counted from prepare. Had the 512 older ones stayed in the ring, the
    // count would be 640.
    source.push (*feed, 64);
    const auto& frame = feed->readFrame();
    EXPECT_TRUE (holdsSamplesUpTo (frame, 128, source.next - 1)); // the ring restarted
    EXPECT_EQ (frame.sampleRate, 96000.0);
}

TEST (ScopeFeed, CaptureOffShowsSilenceAndRestartsTheRingWhenOnAgain)
{
    auto feed = capturingFeed();
    CountingSource source;
    source.push (*feed, 256);
    ASSERT_EQ (feed->readFrame().count, 256u);

    feed->setCaptureEnabled (false);
    EXPECT_FALSE (feed->isCaptureEnabled());
    EXPECT_EQ (feed->readFrame().count, 0u);
    EXPECT_EQ (feed->readFrame().sampleRate, 48000.0);
    // The source still counts these 512, so the frame at the end must hold 768 to 895: 256 + 512
    // samples came before it.
    source.push (*feed, 512); // ignored
    EXPECT_EQ (feed->readFrame().count, 0u);

    const auto generation = feed->getGeneration();
    feed->setCaptureEnabled (true);
    feed->setCaptureEnabled (true); // no change, same generation
    EXPECT_EQ (feed->getGeneration(), generation + 1);
    EXPECT_EQ (feed->readFrame().count, 0u);
    source.push (*feed, 128);
    EXPECT_TRUE (holdsSamplesUpTo (feed->readFrame(), 128, source.next - 1));
}

TEST (ScopeFeed, NullOrEmptyBlocksAreIgnored)
{
    auto feed = capturingFeed();
    float data[256] {};
    feed->pushScopeBlock (nullptr, data, 256);
    feed->pushScopeBlock (data, nullptr, 256);
    feed->pushScopeBlock (data, data, 0);
    EXPECT_EQ (feed->readFrame().count, 0u);
}

TEST (ScopeFeed, PushesWithoutAllocatingOrLocking)
{
    auto feed = capturingFeed();
    std::vector<float> left (4096, 0.25f), right (4096, -0.25f);
    test::RealtimeGuard guard;
    // The first 64 only fill the ring, the second 64 trigger a publication, and 4096 is more than
    // a frame can hold. Feed and buffers exist before the guard, so their own allocations stay out
    // of the counts.
    for (std::size_t n : { 64u, 64u, 1000u, 4096u })
        feed->pushScopeBlock (left.data(), right.data(), n);
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
}

TEST (ScopeFeed, AConcurrentReaderOnlySeesWholeFrames)
{
    auto feed = capturingFeed();
    constexpr int kBlocks = 4000;
    std::atomic<bool> readerStarted { false }, done { false };
    std::thread writer ([&] {
        while (! readerStarted.load())
            std::this_thread::yield();
        CountingSource source;
        // Lengths run from 1 to 700. As 37 and 700 share no factor, each length comes up, below
        // and above the 128 that publish.
        for (int b = 0; b < kBlocks; ++b)
            source.push (*feed, 1 + static_cast<std::size_t> (b * 37) % 700);
        done.store (true);
    });

    float lastNewest = -1.0f;
    auto check = [&] {
        const auto& frame = feed->readFrame();
        if (frame.count == 0)
            return;
        const auto newest = frame.left[frame.count - 1];
        // The reader cannot know how far the writer is, so the frame's own newest value sets the
        // expectation; a frame mixed from two publications would break the sequence. A failed
        // assertion leaves only this lambda, so the writer is still joined.
        ASSERT_TRUE (holdsSamplesUpTo (frame, frame.count, static_cast<std::uint64_t> (newest)));
        ASSERT_GE (newest, lastNewest); // never an older frame after a newer one
        lastNewest = newest;
    };
    readerStarted.store (true);
    while (! done.load())
        check();
    writer.join();
    // The loop may end before it has seen a frame. With the writer joined, this reads the last one
    // published, which the check below relies on.
    check();
    EXPECT_GT (lastNewest, 0.0f);
}
} // namespace tarvelo::dsp

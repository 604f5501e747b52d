/*
 * Runs the artboard's ticks on the calling thread while a second thread renders audio blocks from
 * the same processor. One helper does the run and returns two results: what the real-time guard
 * counted on the audio thread, and how many ticks saw a scope frame. One test requires the guard's
 * counts to be zero, the other requires at least one frame.
 */
#include "editor/artboard/ArtboardFixture.h"

#include "support/RealtimeGuard.h"
#include "support/ScopedWatchdog.h"

#include <atomic>
#include <thread>

namespace tarvelo::ui::test
{
namespace
{
constexpr int kBlock = 256;
constexpr int kMinimumBlocks = 300;
constexpr int kMinimumTicks = 200;

// The artboard bound to the processor, showing and ticking on the message thread (playing its
// keys, opening and closing the main page) while another thread renders blocks.
struct TickingRun
{
    // Written by the audio thread just before it ends and read after the join, so it needs no
    // atomic.
    tarvelo::test::RealtimeCounts audioThread; // after its first block
    int ticksWithAFrame = 0;
};

TickingRun tickBesideProcessBlock (TarveloAudioProcessor& processor, EditorArtboard& artboard)
{
    // Preparation, model binding and the extra key all come before the thread starts, so none of
    // them can overlap a block or be counted by the guard.
    processor.prepareToPlay (48000.0, kBlock);
    artboard.setUiModel (&processor);
    auto& key = artboard.addKey (60, false, false);

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    TickingRun run;
    std::thread audio ([&]
                       {
                           juce::AudioBuffer<float> buffer (2, kBlock);
                           juce::MidiBuffer midi;
                           // Reserves event space up front, so that events the processor adds need
                           // not make the buffer grow while the guard is counting.
                           midi.ensureSize (1024);
                           processor.processBlock (buffer, midi);
                           // Created after the buffers and the first block, so their allocations
                           // stay out of the counts. The counts are read before the lambda
                           // returns, so freeing the buffers stays out too.
                           const tarvelo::test::RealtimeGuard guard;
                           while (! stop.load())
                           {
                               midi.clear();
                               processor.processBlock (buffer, midi);
                               blocks.fetch_add (1);
                           }
                           run.audioThread = guard.counts();
                       });

    {
        const tarvelo::test::ScopedWatchdog watchdog ("the artboard ticking beside processBlock", 120000);
        const tarvelo::test::ScopedShowingOverride showing (true);
        // Both minimums must be met: 200 ticks with only 250 blocks done keep the loop going until
        // block 300. The loop has no upper limit of its own, so the watchdog covers an audio
        // thread that stalls.
        for (int tick = 0; tick < kMinimumTicks || blocks.load() < kMinimumBlocks; ++tick)
        {
            // The page opens on ticks 0, 40, 80 and closes on 20, 60, 100. The key goes down on
            // ticks ending in 0 and up on those ending in 5, so notes change with the page both
            // open and closed.
            if (tick % 40 == 0)
                artboard.openProductionPanel();
            else if (tick % 40 == 20)
                artboard.closeProductionPanel();
            key.setHeldBySound (false);
            if (tick % 10 == 0)
                artboard.getEnvironment().model->pressKey (60, 0.82f);
            else if (tick % 10 == 5)
                artboard.getEnvironment().model->releaseKey (60);
            artboard.timerCallback();
            if (artboard.lastScopeFrame().count > 0)
                ++run.ticksWithAFrame;
            std::this_thread::yield();
        }
        // The join comes before the locals captured by reference go out of scope, and inside the
        // watchdog's scope, so a thread that never ends is covered as well.
        stop.store (true);
        audio.join();
    }
    return run;
}
} // namespace

using ArtboardRealtime = ArtboardFixture;

TEST_F (ArtboardRealtime, ProcessBlockBesideATickingArtboardAllocatesNothingAndTakesNoLock)
{
    if (! tarvelo::test::RealtimeGuard::isAvailable())
        GTEST_SKIP() << "the real-time guard is compiled out of sanitizer builds";
    const auto counts = tickBesideProcessBlock (processor, *artboard).audioThread;
    EXPECT_EQ (counts.allocations, 0u);
    EXPECT_EQ (counts.frees, 0u);
    EXPECT_EQ (counts.locks, 0u);
}

using ArtboardConcurrency = ArtboardFixture;

TEST_F (ArtboardConcurrency, TheArtboardTicksBesideProcessBlock)
{
    // One frame is enough, since how many ticks find one depends on how the two threads are
    // scheduled.
    EXPECT_GT (tickBesideProcessBlock (processor, *artboard).ticksWithAFrame, 0);
}
} // namespace tarvelo::ui::test

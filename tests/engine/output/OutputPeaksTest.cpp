/*
 * Checks a per-channel peak meter with two readings: the peak of the last block, and a hold that
 * gathers the largest peak until someone takes it. Taking returns the hold and sets it back to
 * zero, while the last peak can be read repeatedly. One thread may measure while another takes,
 * which the final test exercises with real threads.
 */
#include "engine/output/OutputPeaks.h"

#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
// The block length comes from the left vector alone, so right must be at least as long.
void measureBlock (OutputPeaks& peaks, std::vector<float> left, std::vector<float> right)
{
    const float* channels[2] = { left.data(), right.data() };
    peaks.measure (channels, 2, static_cast<int> (left.size()));
}
} // namespace

TEST (OutputPeaks, APeakIsTakenOnceThenReadsZero)
{
    OutputPeaks peaks;
    measureBlock (peaks, { 0.1f, -0.5f, 0.3f }, { 0.2f, 0.0f, -0.05f });
    // Peaks are magnitudes: -0.5 outweighs 0.3 and is reported as 0.5.
    EXPECT_EQ (peaks.takePeak (0), 0.5f);
    EXPECT_EQ (peaks.takePeak (0), 0.0f);
    EXPECT_EQ (peaks.takePeak (1), 0.2f);
    EXPECT_EQ (peaks.takePeak (1), 0.0f);
    EXPECT_EQ (peaks.getLastPeak (0), 0.5f); // the last block's peak stays for the meter
    EXPECT_EQ (peaks.takePeak (2), 0.0f);
    EXPECT_EQ (peaks.takePeak (-1), 0.0f);
}

TEST (OutputPeaks, TheHoldKeepsTheLargestPeakUntilTaken)
{
    OutputPeaks peaks;
    measureBlock (peaks, { 0.3f }, { 0.0f });
    measureBlock (peaks, { 0.2f }, { 0.0f });
    // The second, quieter block replaces the last peak but leaves the hold at 0.3.
    EXPECT_EQ (peaks.getLastPeak (0), 0.2f);
    EXPECT_EQ (peaks.takePeak (0), 0.3f);
    measureBlock (peaks, { 0.1f }, { 0.0f });
    EXPECT_EQ (peaks.takePeak (0), 0.1f);
}

TEST (OutputPeaks, MissingChannelsAndEmptyBlocksCountZeroAndClearResets)
{
    OutputPeaks peaks;
    std::vector<float> mono { 0.7f, -0.9f };
    const float* channels[1] = { mono.data() };
    peaks.measure (channels, 1, 2);
    EXPECT_EQ (peaks.getLastPeak (0), 0.9f);
    EXPECT_EQ (peaks.getLastPeak (1), 0.0f);
    // An empty block counts as silence for the last peak; it does not leave the 0.9 standing.
    peaks.measure (channels, 1, 0);
    EXPECT_EQ (peaks.getLastPeak (0), 0.0f);
    peaks.measure (nullptr, 2, 16);
    peaks.clear();
    EXPECT_EQ (peaks.takePeak (0), 0.0f);
    EXPECT_EQ (peaks.getLastPeak (0), 0.0f);
}

TEST (OutputPeaks, MeasuresWithoutAllocatingOrLocking)
{
    OutputPeaks peaks;
    std::vector<float> left (512, 0.25f), right (512, -0.75f);
    const float* channels[2] = { left.data(), right.data() };
    test::RealtimeGuard guard;
    peaks.measure (channels, 2, 512);
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
    EXPECT_EQ (peaks.takePeak (1), 0.75f);
}

TEST (OutputPeaks, AConcurrentReaderSeesRisingPeaksAndNeverLosesTheNewest)
{
    // Rising peaks block by block: whatever the interleaving, each take returns a peak that was
    // measured, takes rise, and after the writer stops the newest peak was either taken or held.
    OutputPeaks peaks;
    constexpr int kBlocks = 200000;
    // Runs from 1/200000 to 1.0. Neighbours differ by 0.000005, far more than float spacing near
    // 1, so every block has its own distinct peak.
    auto peakOf = [] (int block) { return static_cast<float> (block + 1) / kBlocks; };
    std::atomic<bool> readerStarted { false }, done { false };
    std::thread writer ([&] {
        // Waits for the reader, so that the blocks are not all measured before the first take.
        while (! readerStarted.load())
            std::this_thread::yield();
        float left[8] {}, right[8] {};
        const float* channels[2] = { left, right };
        for (int b = 0; b < kBlocks; ++b)
        {
            // The other seven slots hold older, smaller values, so the newest one is the block's
            // peak.
            left[b % 8] = peakOf (b);
            peaks.measure (channels, 2, 8);
        }
        done.store (true);
    });

    float lastTaken = 0.0f;
    readerStarted.store (true);
    while (! done.load())
    {
        const auto taken = peaks.takePeak (0);
        // Zero means that nothing was measured since the previous take; it is no peak and must not
        // enter the rising check.
        if (taken == 0.0f)
            continue;
        ASSERT_GT (taken, lastTaken);
        ASSERT_LE (taken, 1.0f);
        lastTaken = taken;
    }
    writer.join();
    // Taken after the join, when no further block can arrive. If the loop already took the newest
    // peak this reads zero, otherwise it must return 1.0.
    const auto remaining = peaks.takePeak (0);
    EXPECT_TRUE (lastTaken == peakOf (kBlocks - 1) || remaining == peakOf (kBlocks - 1))
        << "last taken " << lastTaken << ", remaining " << remaining;
    EXPECT_EQ (peaks.takePeak (0), 0.0f);
    EXPECT_EQ (peaks.takePeak (1), 0.0f);
}
} // namespace tarvelo::dsp

/*
 * Checks the scan of a finished output block, which counts bad samples, records where the first
 * one is and repairs the block in place. Samples beyond 0.98 are clamped to it, while a single
 * non-finite sample silences every channel.
 */
#include "engine/output/OutputScan.h"

#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
// The pointers refer to the block's own vectors, which are declared first and so are filled before
// data() is called. A copy would still point into the original.
struct Block
{
    std::vector<float> left, right;
    float* channels[2];

    Block (std::vector<float> l, std::vector<float> r) : left (std::move (l)), right (std::move (r)), channels { left.data(), right.data() } {}
    OutputScan scan() { return scanOutput (channels, 2, left.size()); }
};
} // namespace

TEST (OutputScan, ACleanBlockIsLeftAlone)
{
    // -0.98 sits exactly on the limit and does not count as over.
    Block block ({ 0.1f, -0.98f, 0.5f }, { 0.0f, 0.3f, -0.7f });
    const auto scan = block.scan();
    EXPECT_FLOAT_EQ (scan.peak, 0.98f);
    EXPECT_EQ (scan.overCount, 0);
    EXPECT_EQ (scan.nonFiniteCount, 0);
    EXPECT_EQ (scan.firstChannel, -1);
    EXPECT_EQ (scan.firstSample, -1);
    EXPECT_EQ (scan.event + scan.repaired + scan.muted, 0);
    EXPECT_EQ (block.left, (std::vector<float> { 0.1f, -0.98f, 0.5f }));
}

TEST (OutputScan, OneNonFiniteSampleMutesTheWholeBlock)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    Block block ({ 0.5f, 0.2f, 1.5f, -0.1f }, { 0.3f, 0.4f, nan, -std::numeric_limits<float>::infinity() });
    const auto scan = block.scan();
    EXPECT_EQ (scan.nonFiniteCount, 2);
    EXPECT_EQ (scan.overCount, 1);
    // The peak covers finite samples only; the infinity is counted but does not raise it.
    EXPECT_FLOAT_EQ (scan.peak, 1.5f);
    EXPECT_EQ (scan.firstChannel, 0); // the 1.5 in channel 0 comes before the NaN in channel 1
    EXPECT_EQ (scan.firstSample, 2);
    EXPECT_EQ (scan.event, 1);
    EXPECT_EQ (scan.repaired, 1);
    EXPECT_EQ (scan.muted, 1);
    EXPECT_EQ (block.left, std::vector<float> (4, 0.0f));
    EXPECT_EQ (block.right, std::vector<float> (4, 0.0f));
}

TEST (OutputScan, SamplesAboveTheLimitAreClamped)
{
    Block block ({ 0.5f, 2.0f, -0.99f }, { -3.0f, 0.97f, 0.0f });
    const auto scan = block.scan();
    EXPECT_EQ (scan.overCount, 3);
    EXPECT_EQ (scan.firstChannel, 0);
    // Channels are scanned one after another, so sample 1 of channel 0 is reported even though the
    // -3.0 in channel 1 lies earlier in time.
    EXPECT_EQ (scan.firstSample, 1);
    EXPECT_FLOAT_EQ (scan.peak, 3.0f);
    EXPECT_EQ (scan.muted, 0);
    EXPECT_EQ (scan.repaired, 1);
    EXPECT_EQ (block.left, (std::vector<float> { 0.5f, 0.98f, -0.98f }));
    EXPECT_EQ (block.right, (std::vector<float> { -0.98f, 0.97f, 0.0f }));
}

TEST (OutputScan, MissingChannelsAreSkippedWithoutAllocating)
{
    std::vector<float> right { 0.1f, std::numeric_limits<float>::quiet_NaN() };
    // A null entry is passed over but keeps its place, so the NaN is reported in channel 1.
    float* channels[2] = { nullptr, right.data() };
    test::RealtimeGuard guard;
    const auto scan = scanOutput (channels, 2, right.size());
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (scan.firstChannel, 1);
    EXPECT_EQ (scan.firstSample, 1);
    EXPECT_EQ (right, std::vector<float> (2, 0.0f));
    // A null channel array reports no event and is never read.
    EXPECT_EQ (scanOutput (nullptr, 2, 4).event, 0);
}
} // namespace tarvelo::dsp

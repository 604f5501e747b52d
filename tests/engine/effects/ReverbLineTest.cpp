#include "engine/effects/ReverbLine.h"
#include "engine/voice/LaneKernels.h"
#include "support/WidestLanes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
// Values in [-1, 1) from a linear congruential sequence.
struct Draw
{
    std::uint64_t state;
    float operator()() noexcept
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<float> (static_cast<double> (state >> 11) / 4503599627370496.0 - 1.0);
    }
};
// One run read ahead and written, against a copy of the line reading and writing it sample by
// sample; the reads land every stride floats and nothing between them.
void expectRunAsStepped (ReverbLine& line, const std::vector<float>& delays, const std::vector<float>& samples,
                         std::size_t stride)
{
    const auto count = delays.size();
    std::vector<float> ahead (count * stride, -7.0f);
    auto stepped = line;
    line.readAhead (delays.data(), count, ahead.data(), stride);
    line.writeRun (samples.data(), count);
    for (std::size_t i = 0; i < count; ++i)
    {
        const float expected = stepped.read (delays[i]);
        stepped.write (samples[i]);
        ASSERT_EQ (std::memcmp (&ahead[i * stride], &expected, sizeof expected), 0)
            << "sample " << i << " of " << count << ": " << ahead[i * stride] << " vs " << expected;
        for (std::size_t j = 1; j < stride; ++j)
            ASSERT_EQ (ahead[i * stride + j], -7.0f) << "written between the stride";
    }
    for (float delay = 1.0f; delay < static_cast<float> (line.capacity()); delay += 13.7f)
        ASSERT_EQ (line.read (delay), stepped.read (delay)) << "the run's writes, at " << delay;
}
} // namespace

// Reads ahead against the same reads and writes made sample by sample: lines of several sizes,
// filled in part and past a wrap, from every kind of write position (runs across the ring's end
// among them), delays fractional, at the shortest allowed and beyond the clamp.
TEST (ReverbLineTest, ReadsAheadAsReadAndWriteSampleBySample)
{
    testing::WidestAgain restore;
    for (const auto width : testing::widthsThisCpuRuns ({ lanes::Width::avx512, lanes::Width::baseline }))
    {
        lanes::widthLimit = width;
        Draw draw { 7 };
        for (const std::size_t size : { 70u, 1000u, 4099u })
        {
            ReverbLine line;
            line.allocate (size);
            for (std::size_t trial = 0; trial < 400; ++trial)
            {
                SCOPED_TRACE (::testing::Message() << "width " << static_cast<int> (width) << ", size " << size << ", trial " << trial);
                const std::size_t count = 1 + static_cast<std::size_t> ((draw() + 1.0f) * 32.0f) % 64;
                const auto shortest = static_cast<float> (count) + 1.0f;
                std::vector<float> delays (count), samples (count);
                for (std::size_t i = 0; i < count; ++i)
                {
                    const float u = 0.5f * (draw() + 1.0f);
                    delays[i] = trial % 9 == 0 ? shortest : shortest + u * (static_cast<float> (size) + 4.0f - shortest);
                    samples[i] = draw();
                }
                ASSERT_TRUE (line.readsAhead (shortest, count));
                expectRunAsStepped (line, delays, samples, 3);
                if (trial == 200)
                    line.clear(); // filled in part again
            }
        }
    }
}

// Runs of 63 samples at a fractional delay walk every write position of the ring: runs that end
// at its last slot and read across it.
TEST (ReverbLineTest, ReadsAheadFromEveryWritePosition)
{
    constexpr std::size_t kSize = 4099, kCount = 63;
    ReverbLine line;
    line.allocate (kSize);
    Draw draw { 11 };
    std::vector<float> delays (kCount, 64.37f), samples (kCount);
    for (std::size_t run = 0; run < kSize + 70; ++run)
    {
        SCOPED_TRACE (::testing::Message() << "run " << run);
        for (auto& x : samples)
            x = draw();
        expectRunAsStepped (line, delays, samples, 1);
    }
}

TEST (ReverbLineTest, ReadsAheadOnlyBeyondTheRun)
{
    ReverbLine line;
    line.allocate (100);
    EXPECT_TRUE (line.readsAhead (65.0f, 64));
    EXPECT_FALSE (line.readsAhead (64.9f, 64));
    EXPECT_FALSE (line.readsAhead (500.0f, 98)); // clamped to 98, short of 99
}
} // namespace tarvelo::dsp

#include "engine/output/OutputLimiter.h"
#include "engine/output/OutputScan.h"
#include "engine/output/PeakLanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Noise in -amplitude..amplitude with a few planted values.
std::vector<float> signal (std::size_t n, float amplitude, std::uint32_t seed)
{
    std::vector<float> v (n);
    std::uint32_t s = seed;
    for (auto& x : v)
    {
        s = s * 1664525u + 1013904223u;
        x = (static_cast<float> (s >> 8) / 8388608.0f - 1.0f) * amplitude;
    }
    return v;
}

bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; }

struct Planted
{
    const char* name;
    float value;
};
const Planted kPlanted[] { { "none", 0.0f }, { "NaN", kNaN }, { "infinity", kInf }, { "minus infinity", -kInf },
                           { "minus zero", -0.0f }, { "at the limit", 0.5f }, { "above the limit", -0.5000001f } };
} // namespace

// Against std::max one sample at a time, for every length up to a few lanes' worth and every place
// of one planted value.
TEST (PeakLanes, ScanPeakMatchesTheSampleBySampleMaximum)
{
    for (const auto& planted : kPlanted)
        for (std::size_t n = 0; n < 40; ++n)
            for (std::size_t at = 0; at <= n; ++at)
            {
                auto v = signal (n, 0.45f, static_cast<std::uint32_t> (n * 131 + at));
                if (at < n && std::string_view (planted.name) != "none")
                    v[at] = planted.value;
                float peak = 0.0f;
                bool within = true;
                for (const float x : v)
                {
                    peak = std::max (peak, std::abs (x));
                    within = within && std::abs (x) <= 0.5f;
                }
                const PeakScan scan = scanPeak (v.data(), n, 0.5f);
                ASSERT_TRUE (sameBits (scan.peak, peak)) << planted.name << ", n " << n << ", at " << at;
                ASSERT_EQ (scan.within, within) << planted.name << ", n " << n << ", at " << at;
            }
}

// The limiter's unity-gain stretches against its sample loop: output and statistics bit for bit,
// through loud bursts, releases and non-finite samples.
TEST (PeakLanes, LimiterStretchesMatchTheSampleLoop)
{
    // Bursts apart by more than the release takes back to unity: each meets the limiter at rest.
    constexpr std::size_t kLength = 240000;
    std::vector<float> left = signal (kLength, 0.6f, 7), right = signal (kLength, 0.6f, 8);
    for (std::size_t i = 0; i < 300; ++i)
    {
        left[1000 + i] *= 2.5f;
        right[100000 + i] *= 1.8f;
        left[200000 + i] *= 1.7f;
        right[200000 + i] *= 1.7f;
    }
    left[50000] = kNaN;
    right[150000] = kInf;
    left[150777] = -kInf;

    for (const std::size_t block : { std::size_t { 1024 }, std::size_t { 256 }, std::size_t { 77 }, std::size_t { 64 },
                                     std::size_t { 5 } })
    {
        OutputLimiter blocks, samples;
        samples.setReferenceLoop (true);
        ASSERT_TRUE (blocks.prepare (48000.0));
        ASSERT_TRUE (samples.prepare (48000.0));
        auto bl = left, br = right, sl = left, sr = right;
        for (std::size_t done = 0; done < kLength; done += block)
            blocks.process (bl.data() + done, br.data() + done, std::min (block, kLength - done));
        for (std::size_t done = 0; done < kLength; done += block)
            samples.process (sl.data() + done, sr.data() + done, std::min (block, kLength - done));
        for (std::size_t i = 0; i < kLength; ++i)
        {
            ASSERT_TRUE (sameBits (bl[i], sl[i])) << "left, sample " << i << ", blocks of " << block;
            ASSERT_TRUE (sameBits (br[i], sr[i])) << "right, sample " << i << ", blocks of " << block;
        }
        EXPECT_EQ (blocks.getGain(), samples.getGain());
        EXPECT_TRUE (sameBits (blocks.getInputPeak(), samples.getInputPeak()));
        EXPECT_TRUE (sameBits (blocks.getLowestGain(), samples.getLowestGain()));
        EXPECT_EQ (blocks.getLimitedSamples(), samples.getLimitedSamples());
    }
}

// A clean block's scan is its peak alone, the same as the largest magnitude taken one sample at a time.
TEST (PeakLanes, CleanOutputScanKeepsThePeakOfEverySample)
{
    for (std::size_t n = 1; n < 300; n += 7)
    {
        auto left = signal (n, 0.97f, static_cast<std::uint32_t> (n)), right = signal (n, 0.5f, static_cast<std::uint32_t> (n + 1));
        float peak = 0.0f;
        for (std::size_t i = 0; i < n; ++i)
            peak = std::max ({ peak, std::abs (left[i]), std::abs (right[i]) });
        float* channels[] { left.data(), nullptr, right.data() };
        const OutputScan scan = scanOutput (channels, 3, n);
        ASSERT_TRUE (sameBits (scan.peak, peak)) << n;
        EXPECT_EQ (scan.event, 0);
        EXPECT_EQ (scan.firstChannel, -1);
    }
}
} // namespace tarvelo::dsp

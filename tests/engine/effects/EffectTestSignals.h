/*
 * Builds repeatable stereo inputs, sine or noise, feeds them through an effect in place and
 * reduces a channel to an RMS level or decibels. A StereoBuffer carries the samples through these
 * steps with both channels created at equal length; size() reads the left one, so code that
 * resizes one channel must resize the other. A separate table pairs sample rates and block sizes
 * with the prepare result to expect.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// Test signals and measurements shared by the effect tests.
namespace tarvelo::dsp::test
{
struct StereoBuffer
{
    std::vector<float> left, right;

    explicit StereoBuffer (std::size_t n, float value = 0.0f) : left (n, value), right (n, value) {}
    [[nodiscard]] std::size_t size() const noexcept { return left.size(); }
};

inline StereoBuffer sine (std::size_t n, double frequencyHz, double sampleRate, float amplitude)
{
    StereoBuffer b (n);
    for (std::size_t i = 0; i < n; ++i)
    {
        const auto v = static_cast<float> (amplitude * std::sin (2.0 * 3.14159265358979323846 * frequencyHz * static_cast<double> (i) / sampleRate));
        b.left[i] = v;
        b.right[i] = v;
    }
    return b;
}

// Deterministic white noise in -amplitude..amplitude, different per channel.
inline StereoBuffer noise (std::size_t n, float amplitude, std::uint32_t seed = 1)
{
    StereoBuffer b (n);
    std::uint32_t s = seed;
    auto next = [&s, amplitude] {
        s = s * 1664525u + 1013904223u;
        // The upper 24 bits convert to float exactly: 0 maps to -amplitude, 8388608 to 0 and
        // 16777215 to just under amplitude.
        return (static_cast<float> (s >> 8) / 8388608.0f - 1.0f) * amplitude;
    };
    for (std::size_t i = 0; i < n; ++i)
    {
        b.left[i] = next();
        b.right[i] = next();
    }
    return b;
}

// Covers from up to but excluding to; an empty range gives NaN through 0/0, and to must not exceed
// v.size().
inline double rms (const std::vector<float>& v, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double> (v[i]) * v[i];
    return std::sqrt (sum / static_cast<double> (to - from));
}

inline double toDb (double gain) { return 20.0 * std::log10 (gain); }

struct PrepareCase
{
    double rate;
    std::size_t maxBlock;
    bool ok;
};

// Rates at and beyond an effect's accepted range, non-finite rates and a zero block.
inline std::vector<PrepareCase> prepareCases (double minRate, double maxRate)
{
    return { { minRate - 1.0, 64, false }, { minRate, 64, true },  { maxRate, 64, true },
             { maxRate + 1.0, 64, false }, { std::numeric_limits<double>::quiet_NaN(), 64, false },
             { std::numeric_limits<double>::infinity(), 64, false }, { 48000.0, 0, false } };
}

// Runs a processor over the buffer in blocks of at most blockSize samples.
template <typename Effect>
void processInBlocks (Effect& effect, StereoBuffer& b, std::size_t blockSize)
{
    // blockSize must be above zero or pos never advances; 600 samples in blocks of 256 run as 256,
    // 256 and 88.
    for (std::size_t pos = 0; pos < b.size(); pos += blockSize)
    {
        const std::size_t n = std::min (blockSize, b.size() - pos);
        effect.process (b.left.data() + pos, b.right.data() + pos, n);
    }
}
} // namespace tarvelo::dsp::test

#include "engine/output/OutputLimiter.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
constexpr double kUnitySnap = 1e-9;
} // namespace

bool OutputLimiter::prepare (double sampleRate) noexcept
{
    if (! std::isfinite (sampleRate) || sampleRate <= 0.0)
        return false;
    release = std::exp (-1.0 / (kReleaseSeconds * sampleRate));
    reset();
    return true;
}

void OutputLimiter::reset() noexcept
{
    gain = 1.0;
    inputPeak.store (0.0f, std::memory_order_relaxed);
    lowestGain.store (1.0f, std::memory_order_relaxed);
    limitedSamples.store (0, std::memory_order_relaxed);
}

void OutputLimiter::process (float* left, float* right, std::uint64_t numSamples) noexcept
{
    if (left == nullptr || right == nullptr)
        return;

    float blockPeak = 0.0f;
    double blockLowest = 1.0;
    std::uint64_t blockLimited = 0;
    for (std::uint64_t i = 0; i < numSamples; ++i)
    {
        if (! std::isfinite (left[i]) || ! std::isfinite (right[i]))
            continue;
        const auto peak = std::max (std::abs (left[i]), std::abs (right[i]));
        blockPeak = std::max (blockPeak, peak);
        if (gain == 1.0 && peak <= kCeiling)
            continue;

        const auto target = peak > kCeiling ? static_cast<double> (kCeiling) / peak : 1.0;
        if (target < gain)
            gain = target;
        else
            gain = std::min (1.0 - (1.0 - gain) * release, target);
        if (target == 1.0 && 1.0 - gain < kUnitySnap)
            gain = 1.0;

        blockLowest = std::min (blockLowest, gain);
        if (gain < 1.0)
        {
            left[i] = static_cast<float> (left[i] * gain);
            right[i] = static_cast<float> (right[i] * gain);
            ++blockLimited;
        }
    }
    publish (blockPeak, static_cast<float> (blockLowest), blockLimited);
}

void OutputLimiter::publish (float blockPeak, float blockLowest, std::uint64_t blockLimited) noexcept
{
    // Only the audio thread writes, so plain load-then-store keeps the extremes.
    if (blockPeak > inputPeak.load (std::memory_order_relaxed))
        inputPeak.store (blockPeak, std::memory_order_relaxed);
    if (blockLimited == 0)
        return;
    if (blockLowest < lowestGain.load (std::memory_order_relaxed))
        lowestGain.store (blockLowest, std::memory_order_relaxed);
    limitedSamples.fetch_add (blockLimited, std::memory_order_relaxed);
}
} // namespace tarvelo::dsp

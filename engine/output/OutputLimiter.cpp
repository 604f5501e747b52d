#include "engine/output/OutputLimiter.h"

#include "engine/output/PeakLanes.h"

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

    BlockStats stats;
    constexpr std::uint64_t kChunk = 64;
    for (std::uint64_t done = 0; done < numSamples; done += kChunk)
    {
        const auto count = static_cast<std::size_t> (std::min (kChunk, numSamples - done));
        // At unity gain a stretch finite and under the ceiling leaves the gain as it is.
        if (gain == 1.0 && ! referenceLoop)
        {
            const PeakScan l = scanPeak (left + done, count, kCeiling);
            const PeakScan r = scanPeak (right + done, count, kCeiling);
            if (l.within && r.within)
            {
                stats.peak = std::max (stats.peak, std::max (l.peak, r.peak));
                continue;
            }
        }
        for (std::size_t i = 0; i < count; ++i)
            limitSample (left[done + i], right[done + i], stats);
    }
    publish (stats.peak, static_cast<float> (stats.lowest), stats.limited);
}

void OutputLimiter::limitSample (float& left, float& right, BlockStats& stats) noexcept
{
    if (! std::isfinite (left) || ! std::isfinite (right))
        return;
    const auto peak = std::max (std::abs (left), std::abs (right));
    stats.peak = std::max (stats.peak, peak);
    if (gain == 1.0 && peak <= kCeiling)
        return;
    const auto target = peak > kCeiling ? static_cast<double> (kCeiling) / peak : 1.0;
    if (target < gain)
        gain = target;
    else
        gain = std::min (1.0 - (1.0 - gain) * release, target);
    if (target == 1.0 && 1.0 - gain < kUnitySnap)
        gain = 1.0;
    stats.lowest = std::min (stats.lowest, gain);
    if (gain < 1.0)
    {
        left = static_cast<float> (left * gain);
        right = static_cast<float> (right * gain);
        ++stats.limited;
    }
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

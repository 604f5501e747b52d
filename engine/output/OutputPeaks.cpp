#include "engine/output/OutputPeaks.h"

#include "engine/output/PeakLanes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvelo::dsp
{
namespace
{
static_assert (std::atomic<float>::is_always_lock_free, "peaks must be lock-free for the audio thread");

bool isChannel (int channel) noexcept { return channel >= 0 && channel < OutputPeaks::kChannels; }

float magnitude (const float* data, int numSamples) noexcept
{
    return scanPeak (data, static_cast<std::size_t> (numSamples), std::numeric_limits<float>::infinity()).peak;
}
} // namespace

void OutputPeaks::measure (const float* const* channels, int channelCount, int numSamples) noexcept
{
    for (int c = 0; c < kChannels; ++c)
    {
        const bool present = channels != nullptr && c < channelCount && channels[c] != nullptr && numSamples > 0;
        const auto peak = present ? magnitude (channels[c], numSamples) : 0.0f;
        lastPeak[static_cast<std::size_t> (c)].store (peak, std::memory_order_relaxed);
        raiseHold (peakHold[static_cast<std::size_t> (c)], peak);
    }
}

void OutputPeaks::raiseHold (std::atomic<float>& hold, float peak) noexcept
{
    auto held = hold.load (std::memory_order_relaxed);
    if (! (peak > held))
        return;
    // A failed swap means the reader took the hold meanwhile: the new peak is stored regardless.
    if (! hold.compare_exchange_strong (held, peak, std::memory_order_release, std::memory_order_relaxed))
        hold.store (peak, std::memory_order_release);
}

void OutputPeaks::clear() noexcept
{
    for (int c = 0; c < kChannels; ++c)
    {
        lastPeak[static_cast<std::size_t> (c)].store (0.0f, std::memory_order_relaxed);
        peakHold[static_cast<std::size_t> (c)].store (0.0f, std::memory_order_relaxed);
    }
}

float OutputPeaks::takePeak (int channel) noexcept
{
    return isChannel (channel) ? peakHold[static_cast<std::size_t> (channel)].exchange (0.0f, std::memory_order_acq_rel) : 0.0f;
}

float OutputPeaks::getLastPeak (int channel) const noexcept
{
    return isChannel (channel) ? lastPeak[static_cast<std::size_t> (channel)].load (std::memory_order_relaxed) : 0.0f;
}
} // namespace tarvelo::dsp

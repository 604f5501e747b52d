/*
 * Tries a quick peak check channel by channel; when one channel fails it, the samples of the whole
 * block are counted one by one, and the counters decide whether the block is rewritten in place.
 * Counting ends before the repair starts, so the peak, the counts and the first position describe
 * the block as it arrived, not as it leaves.
 */
#include "engine/output/OutputScan.h"

#include "engine/output/PeakLanes.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
void countSample (OutputScan& scan, float sample, std::uint64_t channel, std::uint64_t index) noexcept
{
    bool flagged = false;
    if (! std::isfinite (sample))
    {
        ++scan.nonFiniteCount;
        flagged = true;
    }
    else
    {
        const auto magnitude = std::abs (sample);
        scan.peak = std::max (scan.peak, magnitude);
        if (magnitude > OutputScan::kOverLimit)
        {
            ++scan.overCount;
            flagged = true;
        }
    }
    // A firstChannel below 0 means nothing has been flagged yet. Channels are visited one after
    // another, so sample 500 of channel 0 is reported ahead of sample 3 of channel 1.
    if (flagged && scan.firstChannel < 0)
    {
        scan.firstChannel = static_cast<std::int32_t> (channel);
        scan.firstSample = static_cast<std::int32_t> (index);
    }
}

void repair (float* const* channels, std::uint64_t channelCount, std::uint64_t numSamples, bool mute) noexcept
{
    for (std::uint64_t c = 0; c < channelCount; ++c)
    {
        auto* data = channels[c];
        if (data == nullptr)
            continue;
        // std::clamp hands a NaN back unchanged, so clamping is used only on a block without
        // non-finite samples: 1.5 becomes 0.98, -0.3 stays.
        for (std::uint64_t i = 0; i < numSamples; ++i)
            data[i] = mute ? 0.0f : std::clamp (data[i], -OutputScan::kOverLimit, OutputScan::kOverLimit);
    }
}

// The usual block, every sample finite and within the limit: its peak alone.
bool scanClean (OutputScan& scan, float* const* channels, std::uint64_t channelCount, std::uint64_t numSamples) noexcept
{
    float peak = 0.0f;
    for (std::uint64_t c = 0; c < channelCount; ++c)
        if (const auto* data = channels[c])
        {
            const PeakScan channel = scanPeak (data, static_cast<std::size_t> (numSamples), OutputScan::kOverLimit);
            if (! channel.within)
                return false;
            peak = std::max (peak, channel.peak);
        }
    // Stored only once every channel has passed, so a failed check leaves scan at its defaults for
    // the full count.
    scan.peak = peak;
    return true;
}
} // namespace

OutputScan scanOutput (float* const* channels, std::uint64_t channelCount, std::uint64_t numSamples) noexcept
{
    OutputScan scan;
    if (channels == nullptr || scanClean (scan, channels, channelCount, numSamples))
        return scan;

    for (std::uint64_t c = 0; c < channelCount; ++c)
        if (const auto* data = channels[c])
            for (std::uint64_t i = 0; i < numSamples; ++i)
                countSample (scan, data[i], c, i);

    if (scan.overCount == 0 && scan.nonFiniteCount == 0)
        return scan;

    scan.event = scan.repaired = 1;
    scan.muted = scan.nonFiniteCount > 0 ? 1 : 0;
    repair (channels, channelCount, numSamples, scan.muted != 0);
    return scan;
}
} // namespace tarvelo::dsp

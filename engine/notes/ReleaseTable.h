#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

// Per-channel release lengths of a note input, in samples: [0] the 1 ms default,
// [1..16] the amplitude release of each MIDI channel (0 = use the default).
namespace tarvelo::dsp
{
class ReleaseTable
{
public:
    ReleaseTable() noexcept { prepare (48000.0); }

    // Rates that are not finite or not above 0 count as 48000.
    void prepare (double sampleRate) noexcept
    {
        const double rate = (std::isfinite (sampleRate) && sampleRate > 0.0) ? sampleRate : 48000.0;
        samples.fill (0);
        samples[0] = atLeastOne (std::round (rate * 0.001));
        minimumSamples = atLeastOne (std::round (rate * static_cast<double> (0.001f)));
    }

    // Channel 1..16; returns the stored length, or 0 when the channel is out of range.
    std::uint32_t set (int channel, std::uint32_t lengthSamples) noexcept
    {
        if (channel < 1 || channel > 16)
            return 0;
        const std::uint32_t value = std::max ({ lengthSamples, std::uint32_t { 1 }, minimumSamples });
        samples[static_cast<std::size_t> (channel)] = value;
        return value;
    }

    [[nodiscard]] std::uint32_t forChannel (int channel) const noexcept
    {
        const std::uint32_t value = (channel >= 1 && channel <= 16) ? samples[static_cast<std::size_t> (channel)] : 0;
        return value != 0 ? value : samples[0];
    }

private:
    static std::uint32_t atLeastOne (double value) noexcept
    {
        return value < 1.0 ? 1u : static_cast<std::uint32_t> (std::min (value, 4294967295.0));
    }

    std::array<std::uint32_t, 17> samples {};
    std::uint32_t minimumSamples = 1;
};
} // namespace tarvelo::dsp

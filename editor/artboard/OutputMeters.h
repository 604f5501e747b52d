#pragma once

#include <array>
#include <cstddef>

// The two output meters of the artboard: a peak turned into a level on a 60 dB scale, held for
// 8 ticks after a rise and then falling at most 0.013333334 per tick (2.5 s from full scale to
// silence at 30 Hz). [message]
namespace tarvelo::ui
{
// 0..1 for a peak; 0 for a peak that is not finite or not above 0.
[[nodiscard]] float meterLevelForPeak (float peak) noexcept;

class OutputMeters
{
public:
    static constexpr std::size_t kChannels = 2;

    // Takes one tick's level per channel; true when a shown level changed.
    bool advance (const std::array<float, kChannels>& levels) noexcept;
    // Both channels at 0, nothing held.
    void reset() noexcept;

    [[nodiscard]] float shown (std::size_t channel) const noexcept { return channels[channel].shown; }

private:
    struct Channel
    {
        float shown = 0.0f;
        int hold = 0;
    };

    static bool advanceChannel (Channel& channel, float level) noexcept;

    std::array<Channel, kChannels> channels {};
};
} // namespace tarvelo::ui

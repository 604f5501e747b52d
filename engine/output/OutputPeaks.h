#pragma once

#include <array>
#include <atomic>

// Output peak per channel for the meters: the audio thread raises a hold value after every
// block, the editor takes it and leaves 0, so each peak is shown once and the newest peak is
// never lost to a race. One writer thread, any number of readers.
namespace tarvelo::dsp
{
class OutputPeaks
{
public:
    static constexpr int kChannels = 2;

    // [audio] Measures channels 0 and 1 of a block; a missing channel or an empty block counts 0.
    void measure (const float* const* channels, int channelCount, int numSamples) noexcept;

    // [audio] Clears the last peaks and the holds.
    void clear() noexcept;

    // [message] The hold of channel 0 or 1, reset to 0 in the same step; 0 for other channels.
    [[nodiscard]] float takePeak (int channel) noexcept;

    // [any] The peak of the last measured block.
    [[nodiscard]] float getLastPeak (int channel) const noexcept;

private:
    void raiseHold (std::atomic<float>& hold, float peak) noexcept;

    std::array<std::atomic<float>, kChannels> lastPeak {};
    std::array<std::atomic<float>, kChannels> peakHold {};
};
} // namespace tarvelo::dsp

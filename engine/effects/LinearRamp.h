#pragma once

#include <cstdint>

// A linear ramp from the current value to a target over a fixed number of samples.
// Used for every smoothed effect setting: the value moves one step per advance and
// lands exactly on the target at the end.
namespace tarvelo::dsp
{
class LinearRamp
{
public:
    // Samples in t ms: ceil(max(sampleRate * t / 1000, 1)), limited to 2^32 - 1.
    [[nodiscard]] static std::uint32_t lengthForMs (double sampleRate, double ms) noexcept;

    void setLength (std::uint32_t samples) noexcept { length = samples > 0 ? samples : 1; }

    // Starts a new ramp only when v differs from the target (a NaN always differs).
    void retarget (float v) noexcept
    {
        if (v == target)
            return;
        target = v;
        remaining = length;
        step = (v - current) / static_cast<float> (length);
    }

    void snap (float v) noexcept
    {
        current = target = v;
        step = 0.0f;
        remaining = 0;
    }

    // One sample; returns the value to use for it.
    float advance() noexcept
    {
        if (remaining > 0)
        {
            --remaining;
            current = remaining == 0 ? target : current + step;
        }
        return current;
    }

    // Many samples at once, for values read once per block.
    void skip (std::uint32_t steps) noexcept
    {
        if (steps >= remaining)
        {
            current = remaining > 0 ? target : current;
            remaining = 0;
            return;
        }
        remaining -= steps;
        current += step * static_cast<float> (steps);
    }

    [[nodiscard]] float value() const noexcept { return current; }
    [[nodiscard]] float targetValue() const noexcept { return target; }
    [[nodiscard]] bool isRunning() const noexcept { return remaining > 0; }

private:
    float current = 0.0f;
    float target = 0.0f;
    float step = 0.0f;
    std::uint32_t remaining = 0;
    std::uint32_t length = 1;
};
} // namespace tarvelo::dsp

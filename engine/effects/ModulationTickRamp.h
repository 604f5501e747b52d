#pragma once

#include <cmath>
#include <cstdint>

// A value of the modulation effect that moves linearly to a new target over one 16-sample tick.
namespace tarvelo::dsp
{
struct TickRamp
{
    static constexpr std::int32_t kTickSamples = 16;

    float current = 0.0f;
    float step = 0.0f;
    float target = 0.0f;
    std::int32_t remaining = 0;

    void setTarget (float value) noexcept
    {
        target = value;
        if (std::abs (value - current) < 1e-7f)
        {
            current = value;
            remaining = 0;
            step = 0.0f;
            return;
        }
        remaining = kTickSamples;
        step = (value - current) * 0.0625f;
    }

    void snap (float value) noexcept
    {
        current = target = value;
        step = 0.0f;
        remaining = 0;
    }

    void moveTo (float value, bool snapNow) noexcept
    {
        if (snapNow)
            snap (value);
        else
            setTarget (value);
    }

    // The value for this sample; the ramp then moves on.
    float next() noexcept
    {
        const float value = current;
        if (remaining > 0)
            current = --remaining == 0 ? target : current + step;
        return value;
    }
};
} // namespace tarvelo::dsp

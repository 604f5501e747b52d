#pragma once

#include <cmath>
#include <cstdint>

// Scales the voice sum by one over the square root of the sounding voices; a change of the
// count moves the gain linearly over 5 ms. Audio thread only.
namespace tarvelo::dsp
{
struct VoiceCountGain
{
    float current = 1.0f;
    float target = 1.0f;
    std::int32_t remaining = 0;
    float step = 0.0f;
    std::int32_t rampLength = 240;

    void prepare (double sampleRate) noexcept { rampLength = static_cast<std::int32_t> (std::floor (sampleRate * 0.005)); reset(); }
    void reset() noexcept
    {
        current = target = 1.0f;
        remaining = 0;
        step = 0.0f;
    }

    void setActiveVoices (int count) noexcept
    {
        const float g = count > 0 ? 1.0f / std::sqrt (static_cast<float> (count)) : 1.0f;
        const float difference = std::fabs (g - target);
        if (difference <= 1.17549435e-38f || difference <= 1.1920929e-07f * std::fmax (std::fabs (g), std::fabs (target)))
            return;
        target = g;
        if (rampLength > 0)
        {
            remaining = rampLength;
            step = (g - current) / static_cast<float> (rampLength);
        }
        else
            current = g;
    }

    float next() noexcept
    {
        if (remaining > 0)
        {
            if (--remaining == 0)
                current = target;
            else
                current += step;
        }
        return current;
    }
};
} // namespace tarvelo::dsp

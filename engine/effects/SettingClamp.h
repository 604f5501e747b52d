#pragma once

#include <algorithm>
#include <cmath>

// The clamp the effect settings share: a value within low..high, a non-finite one replaced.
namespace tarvelo::dsp
{
[[nodiscard]] inline float clampSetting (float value, float low, float high, float fallback) noexcept
{
    return std::isfinite (value) ? std::clamp (value, low, high) : fallback;
}
} // namespace tarvelo::dsp

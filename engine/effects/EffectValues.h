#pragma once

#include <algorithm>
#include <cmath>

// Value guards shared by the effect kernels: clamping settings and cleaning samples.
namespace tarvelo::dsp::fx
{
inline constexpr float kTiny = 1e-20f;

// v clamped to lo..hi; a NaN or infinite v takes the fallback.
inline float clampOrDefault (float v, float lo, float hi, float fallback) noexcept
{
    return std::isfinite (v) ? std::clamp (v, lo, hi) : fallback;
}

inline float finiteOrZero (float v) noexcept { return std::isfinite (v) ? v : 0.0f; }

// 0 for non-finite values and magnitudes below 1e-20.
inline float flushed (float v) noexcept { return std::isfinite (v) && std::fabs (v) >= kTiny ? v : 0.0f; }
} // namespace tarvelo::dsp::fx

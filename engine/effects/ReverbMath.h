#pragma once

#include <cmath>

// The reverb's small sample functions, shared by its sample loop and its runs. [audio]
namespace tarvelo::dsp::reverbmath
{
constexpr float kSilenceLevel = 3.1623e-5f; // -90 dB

inline float flush (float x) noexcept
{
    return std::abs (x) < 1e-25f ? 0.0f : x;
}

inline float finiteOrZero (float x) noexcept
{
    return std::isfinite (x) ? x : 0.0f;
}

// Cubic soft clip, unity slope at 0, reaching +-1 at +-3.
inline float softClip (float x) noexcept
{
    const float x2 = x * x;
    return (x2 + 27.0f) * x / (9.0f * x2 + 27.0f);
}

// The feedback of diffuser j: the four shorter ones, then the four longer.
inline float diffuserFeedback (int j) noexcept
{
    return j <= 3 ? 0.3315f : 0.2448f;
}
} // namespace tarvelo::dsp::reverbmath

#pragma once

#include "engine/MathConstants.h"

#include <cmath>

// Shared building blocks of the saturation characters.
namespace tarvelo::dsp::saturation
{
// x / sqrt(x^2 + 1): a soft clipper bounded by +-1.
inline float softLimit (float x) noexcept { return x / std::sqrt (x * x + 1.0f); }
inline double softLimit (double x) noexcept { return x / std::sqrt (x * x + 1.0); }

// Coefficient of a one-pole low-pass at frequencyHz: w / (w + 1), w = 2 pi f / rate.
inline float onePole (double frequencyHz, double sampleRate) noexcept
{
    const double w = kTwoPi * frequencyHz / (sampleRate > 1.0 ? sampleRate : 1.0);
    return static_cast<float> (w / (w + 1.0));
}

// Rate-independent slew factor: 70 with no drive, 1 at full drive.
inline double slewShape (double drive) noexcept
{
    return std::pow (70.0, ((1.0 - drive) * 0.55 + 0.45) * (1.0 - drive));
}
} // namespace tarvelo::dsp::saturation

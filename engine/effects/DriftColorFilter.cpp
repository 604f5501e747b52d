/*
 * Darkens and softly saturates a stereo signal. Samples pass through a biquad whose history is
 * kept per channel while both channels share one set of coefficients, recomputed only when the
 * colour strays far enough from the value they were made for. A changed sample rate alone triggers
 * no recompute, so reset has to follow setSampleRate.
 */
#include "engine/effects/DriftColorFilter.h"

#include "engine/MathConstants.h"
#include "engine/effects/EffectValues.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
using fx::flushed;

void DriftColorFilter::reset() noexcept
{
    state = {};
    b0 = 1.0f;
    b1 = b2 = a1 = a2 = 0.0f;
    // No colour in use is negative, so -1 makes the next retune compute coefficients: even colour
    // 0 is a full 1 away.
    lastColor = -1.0f;
}

float DriftColorFilter::cornerHz (float colorPct) noexcept
{
    const float e = std::clamp (colorPct / 100.0f, 0.0f, 1.0f);
    return 20000.0f - 16000.0f * e;
}

// RBJ cookbook low-pass, Q = 1 / 1.414.
void DriftColorFilter::updateCoefficients (float colorPct) noexcept
{
    const auto rate = static_cast<float> (sampleRate);
    // Keeps the corner below half the sample rate: at 8000 Hz, a 4000 Hz corner becomes 3920.
    const float fc = std::clamp (cornerHz (colorPct), 20.0f, std::max (20.0f, 0.49f * rate));
    const float w = 2.0f * static_cast<float> (kPi) * fc / rate;
    const float cs = std::cos (w);
    const float sn = std::sin (w);
    const float alpha = sn / 1.414f;
    const float a0 = 1.0f + alpha;
    b0 = (1.0f - cs) * 0.5f / a0;
    b2 = b0;
    b1 = (1.0f - cs) / a0;
    a1 = -2.0f * cs / a0;
    a2 = (1.0f - alpha) / a0;
    lastColor = colorPct;
}

float DriftColorFilter::lowPass (ChannelState& s, float x) const noexcept
{
    const float y = flushed (b0 * x + b1 * s.x1 + b2 * s.x2 - a1 * s.y1 - a2 * s.y2);
    s.x2 = s.x1;
    s.x1 = x;
    s.y2 = s.y1;
    s.y1 = y;
    return y;
}

void DriftColorFilter::process (float& outLeft, float& outRight, float inLeft, float inRight, float color) noexcept
{
    const float colorPct = std::isfinite (color) ? std::clamp (color, 0.0f, 100.0f) : 0.0f;
    retune (colorPct);

    const float yl = lowPass (state[0], inLeft);
    const float yr = lowPass (state[1], inRight);
    const float e = colorPct / 100.0f;
    // The filter has already run, so its history is current when the colour starts to rise.
    if (e == 0.0f)
    {
        outLeft = inLeft;
        outRight = inRight;
        return;
    }
    // At colour 100 a filtered sample of 1.0 becomes 1 / 1.65, about 0.61; small samples stay
    // nearly linear.
    const float shape = 0.65f * e * e;
    outLeft = flushed (yl / (std::fabs (yl) * shape + 1.0f));
    outRight = flushed (yr / (std::fabs (yr) * shape + 1.0f));
}

void DriftColorFilter::retune (float colorPct) noexcept
{
    if (std::fabs (colorPct - lastColor) > 0.5f)
        updateCoefficients (colorPct);
}

void DriftColorFilter::runPassing (const float* inLeft, const float* inRight, std::size_t n) noexcept
{
    if (n == 0)
        return;
    retune (0.0f);
    auto left = state[0], right = state[1];
    for (std::size_t i = 0; i < n; ++i)
    {
        lowPass (left, inLeft[i]);
        lowPass (right, inRight[i]);
    }
    state[0] = left;
    state[1] = right;
}
} // namespace tarvelo::dsp

#pragma once

// The delay's steps per sample that its sample loop and its runs share, inline in both.
#include "engine/effects/DelayEffect.h"
#include "engine/effects/EffectValues.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
inline DelayEffect::TapPosition DelayEffect::tapPosition (double delaySamples, std::size_t at) const noexcept
{
    // Delays stay below the line length, so one wrap brings p into range.
    const auto len = static_cast<double> (lineLength);
    double p = static_cast<double> (at) - delaySamples;
    p = p < 0.0 ? p + len : p;
    p = p >= len ? p - len : p;
    const double f = std::floor (p);
    std::size_t first = static_cast<std::size_t> (f) + lineLength - 2;
    first = first >= lineLength ? first - lineLength : first;
    return { first, p - f + 2.0 };
}

inline void DelayEffect::updateWeights (double t) noexcept
{
    if (t != weightsAt)
        computeWeights (t);
}

inline void DelayEffect::writeLines (float left, float right) noexcept
{
    lineLeft[writePos] = std::fabs (left) < fx::kTiny ? 0.0f : left;
    lineRight[writePos] = std::fabs (right) < fx::kTiny ? 0.0f : right;
    tags[writePos] = generation;
    writePos = writePos + 1 < lineLength ? writePos + 1 : 0;
    writtenInGeneration += writtenInGeneration < lineLength ? 1 : 0;
}

inline void DelayEffect::updateMixGains (float mix, float on) noexcept
{
    if (mix == gainsMix && on == gainsOn)
        return;
    gainsMix = mix;
    gainsOn = on;
    wetGain = std::sqrt (mix);
    dryGain = 1.0f - (1.0f - std::sqrt (std::max (0.0f, 1.0f - mix))) * on;
}

inline void DelayEffect::mixOutput (float inL, float inR, float wetL, float wetR, float mixPct, float on, float& left,
                                    float& right) noexcept
{
    const float m = mixPct * 0.01f;
    float outL = inL;
    float outR = inR;
    if (m >= 1.0f)
    {
        outL = inL * (1.0f - on) + wetL;
        outR = inR * (1.0f - on) + wetR;
    }
    else if (m > 0.0f)
    {
        updateMixGains (m, on);
        outL = inL * dryGain + wetL * wetGain;
        outR = inR * dryGain + wetR * wetGain;
    }
    left = std::isfinite (outL) ? outL : 0.0f;
    right = std::isfinite (outR) ? outR : 0.0f;
}
} // namespace tarvelo::dsp

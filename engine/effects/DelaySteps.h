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

inline float DelayEffect::lineSample (float v) noexcept
{
    return std::fabs (v) < fx::kTiny ? 0.0f : v;
}

inline void DelayEffect::writeLines (float left, float right) noexcept
{
    lineLeft[writePos] = lineSample (left);
    lineRight[writePos] = lineSample (right);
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

// Fully wet takes the wet signal as it is (times 1) beside the dry share the switch leaves; no
// mix at all takes the dry signal alone.
inline DelayEffect::OutputMix DelayEffect::outputMix (float mixPct, float on) noexcept
{
    const float m = mixPct * 0.01f;
    if (m >= 1.0f)
        return { false, 1.0f - on, 1.0f };
    if (! (m > 0.0f))
        return { true, 1.0f, 0.0f };
    updateMixGains (m, on);
    return { false, dryGain, wetGain };
}

inline float DelayEffect::mixed (float in, float wet, const OutputMix& mix) noexcept
{
    const float out = mix.dryOnly ? in : in * mix.dry + wet * mix.wet;
    return std::isfinite (out) ? out : 0.0f;
}
} // namespace tarvelo::dsp

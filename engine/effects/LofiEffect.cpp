#include "engine/effects/LofiEffect.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
constexpr float kSilence = 1e-7f;

float clampOrDefault (float v, float lo, float hi, float fallback) noexcept
{
    return std::isfinite (v) ? std::clamp (v, lo, hi) : fallback;
}

float cleanAndMeasure (float* samples, std::size_t n) noexcept
{
    float peak = 0.0f;
    for (std::size_t i = 0; i < n; ++i)
    {
        if (! std::isfinite (samples[i]))
            samples[i] = 0.0f;
        peak = std::max (peak, std::fabs (samples[i]));
    }
    return peak;
}
} // namespace

LofiEffect::LofiEffect()
{
    setParams (params);
}

bool LofiEffect::prepare (double newSampleRate, std::size_t newMaxBlock)
{
    prepared = false;
    if (! std::isfinite (newSampleRate) || newSampleRate < 8000.0 || newSampleRate > 768000.0 || newMaxBlock == 0)
        return false;

    stage.setSeed (kStageSeed);
    stage.setLofiRateCurve (true);
    if (! stage.prepare (newSampleRate, newMaxBlock))
        return false;
    sampleRate = newSampleRate;
    maxBlock = newMaxBlock;
    silenceLimit = static_cast<std::uint64_t> (std::ceil (sampleRate * 0.25));
    silentRun = silenceLimit;
    prepared = true;
    stage.requestReset();
    return true;
}

void LofiEffect::setParams (const LofiParams& p) noexcept
{
    const LofiParams defaults;
    params.driftPercent = clampOrDefault (p.driftPercent, 0.0f, 100.0f, defaults.driftPercent);
    params.ratePercent = clampOrDefault (p.ratePercent, 15.0f, 100.0f, defaults.ratePercent);
    params.mixPercent = clampOrDefault (p.mixPercent, 0.0f, 100.0f, defaults.mixPercent);
    params.spreadPercent = clampOrDefault (p.spreadPercent, 0.0f, 100.0f, defaults.spreadPercent);
    params.colorPercent = clampOrDefault (p.colorPercent, 0.0f, 100.0f, defaults.colorPercent);
    stage.setSettings (
        { params.driftPercent, params.ratePercent, params.mixPercent, params.spreadPercent, params.colorPercent });
}

void LofiEffect::process (float* left, float* right, std::size_t numSamples) noexcept
{
    if (! prepared || left == nullptr || right == nullptr || numSamples == 0 || numSamples > maxBlock)
        return;

    stage.process (left, right, numSamples);
    const float peak = std::max (cleanAndMeasure (left, numSamples), cleanAndMeasure (right, numSamples));
    silentRun = peak > kSilence ? 0 : silentRun + numSamples;
}

void LofiEffect::reset() noexcept
{
    silentRun = silenceLimit;
    stage.requestReset();
}
} // namespace tarvelo::dsp

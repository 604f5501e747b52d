/*
 * Wraps a drift stage and watches its output for silence. Parameters pass through the stage, which
 * clamps them, and are read back so that getParams shows the values in effect. process counts
 * consecutive quiet samples in silentRun, and isSilent compares that count with a quarter second.
 */
#include "engine/effects/LofiEffect.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
constexpr float kSilence = 1e-7f;

float cleanAndMeasure (float* samples, std::size_t n) noexcept
{
    float peak = 0.0f;
    for (std::size_t i = 0; i < n; ++i)
    {
        // Replaced before measuring, so a NaN or infinity cannot affect the peak.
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

    // Seed and rate curve must be set before the stage is prepared.
    stage.setSeed (kStageSeed);
    stage.setLofiRateCurve (true);
    if (! stage.prepare (newSampleRate, newMaxBlock))
        return false;
    sampleRate = newSampleRate;
    maxBlock = newMaxBlock;
    silenceLimit = static_cast<std::uint64_t> (std::ceil (sampleRate * 0.25));
    // Starts at the limit, so an effect that has processed nothing yet counts as silent.
    silentRun = silenceLimit;
    prepared = true;
    stage.requestReset();
    return true;
}

// The lo-fi ranges and defaults are the stage's own, so the stage does the clamping.
void LofiEffect::setParams (const LofiParams& p) noexcept
{
    // The values are matched by position, so both structs must keep the same field order.
    stage.setSettings ({ p.driftPercent, p.ratePercent, p.mixPercent, p.spreadPercent, p.colorPercent });
    const DriftSettings& s = stage.getSettings();
    params = { s.drift, s.rate, s.mix, s.spread, s.color };
}

void LofiEffect::process (float* left, float* right, std::size_t numSamples) noexcept
{
    if (! prepared || left == nullptr || right == nullptr || numSamples == 0 || numSamples > maxBlock)
        return;

    stage.process (left, right, numSamples);
    const float peak = std::max (cleanAndMeasure (left, numSamples), cleanAndMeasure (right, numSamples));
    // Works on whole blocks: one louder sample restarts the count, even if quiet samples follow
    // it. At 48000 Hz the limit is 12000, reached after 24 quiet blocks of 512.
    silentRun = peak > kSilence ? 0 : silentRun + numSamples;
}

void LofiEffect::reset() noexcept
{
    silentRun = silenceLimit;
    stage.requestReset();
}
} // namespace tarvelo::dsp

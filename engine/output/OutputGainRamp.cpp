#include "engine/output/OutputGainRamp.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
constexpr double kRampSeconds = 0.01;
constexpr float kFloatEpsilon = 1.0f / 8388608.0f; // 2^-23
} // namespace

bool OutputGainRamp::prepare (double newSampleRate) noexcept
{
    sampleRate = std::isfinite (newSampleRate) && newSampleRate > 0.0 ? newSampleRate : 48000.0;
    stepsToTarget = static_cast<std::int32_t> (std::floor (sampleRate * kRampSeconds));
    reset();
    return true;
}

void OutputGainRamp::reset() noexcept
{
    current = target = requestedLevel;
    countdown = 0;
}

void OutputGainRamp::setTarget (float level) noexcept
{
    level = std::isfinite (level) ? std::clamp (level, 0.0f, 1.0f) : 0.0f;
    requestedLevel = level;
    const auto tolerance = std::max (std::max (std::abs (level), std::abs (target)) * kFloatEpsilon, FLT_MIN);
    if (std::abs (level - target) <= tolerance)
        return;

    target = level;
    if (stepsToTarget > 0)
    {
        countdown = stepsToTarget;
        step = (level - current) / static_cast<float> (stepsToTarget);
    }
    else
    {
        current = level;
    }
}

float OutputGainRamp::nextValue() noexcept
{
    if (countdown > 0)
    {
        --countdown;
        current = countdown == 0 ? target : current + step; // lands exactly on the target
    }
    return current;
}

void OutputGainRamp::process (float* left, float* right, std::uint64_t numSamples) noexcept
{
    if (left == nullptr || right == nullptr)
        return;
    for (std::uint64_t i = 0; i < numSamples; ++i)
    {
        const auto g = nextValue();
        left[i] *= g;
        right[i] *= g;
    }
}
} // namespace tarvelo::dsp

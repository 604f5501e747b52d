#include "engine/effects/ReverbParams.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
float clampOr (float value, float low, float high, float fallback) noexcept
{
    return std::isfinite (value) ? std::clamp (value, low, high) : fallback;
}
} // namespace

ReverbParams ReverbParams::clamped() const noexcept
{
    ReverbParams p;
    p.mode = std::clamp (mode, 0, 21);
    p.mixPercent = clampOr (mixPercent, 0.0f, 100.0f, 0.0f);
    p.decaySeconds = clampOr (decaySeconds, 0.2f, 20.0f, 3.0f);
    p.predelayMs = clampOr (predelayMs, 0.0f, 250.0f, 0.0f);
    p.sizePercent = clampOr (sizePercent, 0.0f, 100.0f, 75.0f);
    p.toneHz = clampOr (toneHz, 1000.0f, 20000.0f, 8000.0f);
    p.driftPercent = clampOr (driftPercent, 0.0f, 100.0f, 0.0f);
    p.dampHz = clampOr (dampHz, 1000.0f, 12000.0f, 6000.0f);
    return p;
}
} // namespace tarvelo::dsp

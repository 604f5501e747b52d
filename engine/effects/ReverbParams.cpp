/*
 * Builds a range-limited copy of the reverb settings and leaves the source as it was.
 */
#include "engine/effects/ReverbParams.h"

#include "engine/effects/EffectValues.h"

#include <algorithm>

namespace tarvelo::dsp
{
ReverbParams ReverbParams::clamped() const noexcept
{
    ReverbParams p;
    // 21 is kReverbModeCount - 1 written out, so both have to change together when a mode is
    // added.
    p.mode = std::clamp (mode, 0, 21);
    // Falls back to 0, not to the field's default of 30.
    p.mixPercent = fx::clampOrDefault (mixPercent, 0.0f, 100.0f, 0.0f);
    p.decaySeconds = fx::clampOrDefault (decaySeconds, 0.2f, 20.0f, 3.0f);
    p.predelayMs = fx::clampOrDefault (predelayMs, 0.0f, 250.0f, 0.0f);
    p.sizePercent = fx::clampOrDefault (sizePercent, 0.0f, 100.0f, 75.0f);
    p.toneHz = fx::clampOrDefault (toneHz, 1000.0f, 20000.0f, 8000.0f);
    p.driftPercent = fx::clampOrDefault (driftPercent, 0.0f, 100.0f, 0.0f);
    p.dampHz = fx::clampOrDefault (dampHz, 1000.0f, 12000.0f, 6000.0f);
    return p;
}
} // namespace tarvelo::dsp

#include "engine/effects/ModulationSettings.h"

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

ModulationSettings ModulationSettings::clamped() const noexcept
{
    ModulationSettings s;
    s.type = type == 1 ? 1 : 0;
    s.rate = clampOr (rate, 0.05f, 50.0f, 0.5f);
    s.depth = clampOr (depth, 0.0f, 100.0f, 50.0f);
    s.feedback = clampOr (feedback, -90.0f, 90.0f, 0.0f);
    s.mix = clampOr (mix, 0.0f, 100.0f, 50.0f);
    s.range = range != 0 ? 1 : 0;
    s.time = clampOr (time, 0.0f, 100.0f, 50.0f);
    s.shape = shape >= 0 && shape <= 6 ? shape : 0;
    s.drive = clampOr (drive, 0.0f, 100.0f, 0.0f);
    s.stereo = stereo == 1 ? 1 : 0;
    s.sync = sync == 1 ? 1 : 0;
    s.division = division >= 0 && division <= 7 ? division : 3;
    return s;
}
} // namespace tarvelo::dsp

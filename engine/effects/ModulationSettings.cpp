/*
 * Builds a corrected copy of the settings, field by field, and leaves the original unchanged.
 */
#include "engine/effects/ModulationSettings.h"

#include "engine/effects/EffectValues.h"

namespace tarvelo::dsp
{
ModulationSettings ModulationSettings::clamped() const noexcept
{
    ModulationSettings s;
    s.type = type == 1 ? 1 : 0;
    s.rate = fx::clampOrDefault (rate, 0.05f, 50.0f, 0.5f);
    s.depth = fx::clampOrDefault (depth, 0.0f, 100.0f, 50.0f);
    s.feedback = fx::clampOrDefault (feedback, -90.0f, 90.0f, 0.0f);
    s.mix = fx::clampOrDefault (mix, 0.0f, 100.0f, 50.0f);
    // Any nonzero value counts as 1, matching isChorus(), whereas type, stereo and sync need
    // exactly 1.
    s.range = range != 0 ? 1 : 0;
    s.time = fx::clampOrDefault (time, 0.0f, 100.0f, 50.0f);
    s.shape = shape >= 0 && shape <= 6 ? shape : 0;
    s.drive = fx::clampOrDefault (drive, 0.0f, 100.0f, 0.0f);
    s.stereo = stereo == 1 ? 1 : 0;
    s.sync = sync == 1 ? 1 : 0;
    // The effect indexes its eight-entry beat table with this unchecked.
    s.division = division >= 0 && division <= 7 ? division : 3;
    return s;
}
} // namespace tarvelo::dsp

#include "engine/effects/ModulationSettings.h"

#include "engine/effects/SettingClamp.h"

namespace tarvelo::dsp
{
ModulationSettings ModulationSettings::clamped() const noexcept
{
    ModulationSettings s;
    s.type = type == 1 ? 1 : 0;
    s.rate = clampSetting (rate, 0.05f, 50.0f, 0.5f);
    s.depth = clampSetting (depth, 0.0f, 100.0f, 50.0f);
    s.feedback = clampSetting (feedback, -90.0f, 90.0f, 0.0f);
    s.mix = clampSetting (mix, 0.0f, 100.0f, 50.0f);
    s.range = range != 0 ? 1 : 0;
    s.time = clampSetting (time, 0.0f, 100.0f, 50.0f);
    s.shape = shape >= 0 && shape <= 6 ? shape : 0;
    s.drive = clampSetting (drive, 0.0f, 100.0f, 0.0f);
    s.stereo = stereo == 1 ? 1 : 0;
    s.sync = sync == 1 ? 1 : 0;
    s.division = division >= 0 && division <= 7 ? division : 3;
    return s;
}
} // namespace tarvelo::dsp

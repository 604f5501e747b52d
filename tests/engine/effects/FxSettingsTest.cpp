/*
 * Pins the values that a default-constructed settings object holds for its five effects, read
 * straight from the fields with no effect prepared or run.
 */
#include "engine/effects/FxSettings.h"

#include <gtest/gtest.h>

namespace tarvelo::dsp
{
// The defaults a chain starts from; the reverb's differs from the kernel's own mode 0.
TEST (FxSettingsTest, DefaultsFollowTheParameterDefaults)
{
    const FxSettings s;
    EXPECT_FLOAT_EQ (s.delay.timeMs, 375.0f);
    EXPECT_EQ (s.delay.division, 2);
    EXPECT_TRUE (s.delay.active);
    EXPECT_FALSE (s.delay.sync);
    EXPECT_EQ (s.reverb.mode, 11);
    EXPECT_FLOAT_EQ (s.reverb.predelayMs, 20.0f);
    EXPECT_FLOAT_EQ (s.reverb.dampHz, 6000.0f);
    EXPECT_FLOAT_EQ (s.saturation.drivePercent, 30.0f);
    EXPECT_FLOAT_EQ (s.lofi.ratePercent, 80.0f);
    EXPECT_EQ (s.modulation.range, 1);
    EXPECT_EQ (s.modulation.division, 3);

    // The switches are compared as numbers, so the delay's must be exactly 1, not just nonzero,
    // and the other four exactly 0.
    const std::uint8_t switches[] = { s.delayOn, s.reverbOn, s.satOn, s.lofiOn, s.modOn };
    const std::uint8_t expected[] = { 1, 0, 0, 0, 0 };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (switches[i], expected[i]) << "effect " << i;
}
} // namespace tarvelo::dsp

#include "engine/voice/oneshot/PlaybackSettings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvelo::dsp::oneshot
{
// Start and end are bounded to 0..1 as well: the player must never read outside the sample.
TEST (PlaybackSettingsTest, ValidityLimits)
{
    struct Case
    {
        PlaybackSettings settings;
        bool valid;
    };
    const auto nan = std::nan ("");
    for (const auto& c : { Case { {}, true },
                           Case { { 0.1, 0.9, 0.2, 0.8, 1.0, true, 2 }, true },
                           Case { { 0.25, 0.25, 0.25, 0.25, 0.0, false, 0 }, false }, // start == end
                           Case { { 0.0, 1.0, 0.5, 0.5, 0.0, false, 1 }, false },     // empty loop
                           Case { { 0.2, 1.0, 0.1, 1.0, 0.0, false, 0 }, false },     // loop before start
                           Case { { 0.0, 0.8, 0.0, 0.9, 0.0, false, 0 }, false },     // loop after end
                           Case { { -0.1, 1.0, 0.0, 1.0, 0.0, false, 0 }, false },    // outside the sample
                           Case { { 0.0, 1.1, 0.0, 1.0, 0.0, false, 0 }, false },
                           Case { { 0.0, 1.0, 0.0, 1.0, 1.5, false, 0 }, false },
                           Case { { 0.0, 1.0, 0.0, 1.0, -0.1, false, 0 }, false },
                           Case { { nan, 1.0, 0.0, 1.0, 0.0, false, 0 }, false },
                           Case { { 0.0, 1.0, 0.0, 1.0, 0.0, false, 3 }, false },
                           Case { { 0.0, 1.0, 0.0, 1.0, 0.0, false, -1 }, false } })
        EXPECT_EQ (c.settings.isValid(), c.valid) << c.settings.start << " " << c.settings.end << " " << c.settings.loopStart
                                                  << " " << c.settings.loopEnd << " " << c.settings.loopFade << " "
                                                  << c.settings.loopMode;
}

TEST (PlaybackSettingsTest, NanNeverComparesEqual)
{
    PlaybackSettings a;
    EXPECT_EQ (a, PlaybackSettings {});
    a.loopFade = std::nan ("");
    EXPECT_NE (a, a);
}
} // namespace tarvelo::dsp::oneshot

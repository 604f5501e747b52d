/*
 * Pins down which playback settings count as valid and how sanitizePlaybackSettings turns any
 * input into valid ones. Settings are written positionally: start, end, loop start, loop end, loop
 * fade, reverse, loop mode. A table of exact repairs comes first, then a random run that checks
 * nothing but validity and the untouched reverse flag. Comparing whole structs also catches a
 * leftover NaN, because settings holding one are unequal even to themselves.
 */
#include "engine/voice/oneshot/PlaybackSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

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
    // The cases add up to 0 <= start <= loopStart < loopEnd <= end <= 1, a fade within 0..1 and a
    // mode of 0, 1 or 2. Most of the invalid rows break a single rule, so a failure points at the
    // check responsible.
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
    // Code that compares settings to detect a change will therefore see one every time while a NaN
    // is present.
    EXPECT_NE (a, a);
}

TEST (PlaybackSettingsTest, SanitisingTable)
{
    struct Case
    {
        PlaybackSettings in, out;
    };
    const auto nan = std::nan ("");
    const auto inf = std::numeric_limits<double>::infinity();
    for (const auto& c : {
             // Start and end are put in order first, giving 0.2 and 0.7, and the loop is then
             // fitted to that range: the NaN becomes 0.2 and 5.0 becomes 0.7. The fade is clamped
             // to 0, but mode 9 goes to 0 and not to the nearest valid mode. In the next two rows
             // an empty range is widened by 1e-9, downwards at 1 and upwards at 0, so that it
             // stays inside the sample.
             Case { { 0.7, 0.2, nan, 5.0, -1.0, false, 9 }, { 0.2, 0.7, 0.2, 0.7, 0.0, false, 0 } },
             Case { { 1.0, 1.0, 0.0, 1.0, 0.0, false, 0 }, { 1.0 - 1.0e-9, 1.0, 1.0 - 1.0e-9, 1.0, 0.0, false, 0 } },
             Case { { 0.0, 0.0, 0.0, 1.0, 0.0, false, 0 }, { 0.0, 1.0e-9, 0.0, 1.0e-9, 0.0, false, 0 } },
             Case { { nan, nan, nan, nan, nan, true, 1 }, { 0.0, 1.0, 0.0, 1.0, 0.0, true, 1 } },
             Case { { -inf, inf, 0.3, 0.6, 2.0, false, 2 }, { 0.0, 1.0, 0.3, 0.6, 1.0, false, 2 } },
             // A loop that collapses once clamped to start..end becomes the whole range.
             Case { { 0.4, 0.6, 0.9, 0.8, 0.5, true, 1 }, { 0.4, 0.6, 0.4, 0.6, 0.5, true, 1 } },
             Case { { 0.4, 0.6, 0.1, 0.2, 0.0, false, -3 }, { 0.4, 0.6, 0.4, 0.6, 0.0, false, 0 } },
             // Swapped loop ends are put in order.
             Case { { 0.0, 1.0, 0.8, 0.3, 0.25, false, 1 }, { 0.0, 1.0, 0.3, 0.8, 0.25, false, 1 } },
         })
    {
        const auto out = sanitizePlaybackSettings (c.in);
        EXPECT_EQ (out, c.out) << out.start << " " << out.end << " " << out.loopStart << " " << out.loopEnd << " "
                               << out.loopFade << " " << out.loopMode;
        // Checks the expected column too: a row that listed invalid settings as its result would
        // fail here.
        EXPECT_TRUE (out.isValid());
    }
}

TEST (PlaybackSettingsTest, SanitisedRandomSettingsAreAlwaysValid)
{
    // Besides non-finite and huge values, the list has the smallest positive double and a value
    // 1e-12 below 1, which give ranges much narrower than the 1e-9 used for widening.
    const double specials[] = { std::nan (""), std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(), 1.0e308, -1.0e308, 0.0, 1.0,
                                std::numeric_limits<double>::denorm_min(), 1.0 - 1.0e-12, 0.5 };
    // A fixed seed repeats the same inputs on each run, so the n printed on failure identifies the
    // case.
    std::mt19937 rng (34);
    // The upper bound is inclusive, so there are 13 outcomes: ten pick a special value and three
    // draw from -2..3.
    std::uniform_int_distribution<int> pick (0, int (std::size (specials)) + 2);
    std::uniform_real_distribution<double> any (-2.0, 3.0);
    const auto value = [&] {
        const auto i = pick (rng);
        return i < int (std::size (specials)) ? specials[i] : any (rng);
    };
    for (int n = 0; n < 20000; ++n)
    {
        // The mode runs from -2 to 4, past the valid range on both sides. Braces evaluate their
        // items left to right, which keeps the random sequence in a fixed order.
        const PlaybackSettings in { value(), value(), value(), value(), value(), n % 2 == 0, int (rng() % 7) - 2 };
        const auto out = sanitizePlaybackSettings (in);
        ASSERT_TRUE (out.isValid()) << n;
        EXPECT_EQ (out.reverse, in.reverse);
    }
}
} // namespace tarvelo::dsp::oneshot

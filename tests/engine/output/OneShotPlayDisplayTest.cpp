/*
 * Checks which voice supplies the play position and sample index shown for each oscillator. Every
 * update is given an array of voice states, and the getters then report the chosen voice per
 * oscillator. An oscillator with nothing to show reads position -1.0 and sample 0, so the position
 * tells idle apart from sample 0 playing.
 */
#include "engine/output/OneShotPlayDisplay.h"

#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace tarvelo::dsp
{
namespace
{
using VoiceState = OneShotPlayDisplay::VoiceState;

// Sets one-shot mode for a single oscillator; the others keep the defaults of VoiceState, so a
// test that needs two must fill in the second itself.
VoiceState playing (std::uint64_t stamp, double position, std::int32_t sample, std::size_t oscillator = 0)
{
    VoiceState voice;
    voice.active = voice.sounding = true;
    voice.oneShotStamp = stamp;
    voice.oneShotMode[oscillator] = true;
    voice.playPosition[oscillator] = position;
    voice.roundRobinIndex[oscillator] = sample;
    return voice;
}
} // namespace

TEST (OneShotPlayDisplay, FollowsTheVoiceWhoseNoteStartedLast)
{
    OneShotPlayDisplay display;
    // The newest stamp, 9, sits in the middle, so neither the first nor the last array slot can
    // win by position alone.
    const std::array<VoiceState, 3> voices { playing (7, 0.8, 1), playing (9, 0.2, 2), playing (3, 0.5, 0) };
    display.update (voices.data(), voices.size());
    EXPECT_EQ (display.getPlayPosition (0), 0.2);
    EXPECT_EQ (display.getPlayingSample (0), 2);
    EXPECT_EQ (display.getPlayPosition (1), -1.0);
    EXPECT_EQ (display.getPlayingSample (1), 0);

    const std::array<VoiceState, 2> tie { playing (5, 0.1, 1), playing (5, 0.6, 3) };
    display.update (tie.data(), tie.size());
    EXPECT_EQ (display.getPlayPosition (0), 0.6); // a later voice wins a tie
    EXPECT_EQ (display.getPlayingSample (0), 3);
}

TEST (OneShotPlayDisplay, VoicesThatDoNotPlayTheOscillatorAreSkipped)
{
    // Each candidate carries stamp 10 against the valid voice's 2, and comes later in the array.
    // It would win on both counts, so reading 0.4 shows that it was skipped before stamps were
    // compared.
    auto inactive = playing (10, 0.9, 1);
    inactive.active = false;
    auto silent = playing (10, 0.9, 1);
    silent.sounding = false;
    auto otherMode = playing (10, 0.9, 1);
    otherMode.oneShotMode[0] = false;
    auto finished = playing (10, -1.0, 1);
    auto broken = playing (10, std::numeric_limits<double>::quiet_NaN(), 1);
    for (const auto& candidate : { inactive, silent, otherMode, finished, broken })
    {
        OneShotPlayDisplay display;
        const std::array<VoiceState, 2> voices { playing (2, 0.4, 2), candidate };
        display.update (voices.data(), voices.size());
        EXPECT_EQ (display.getPlayPosition (0), 0.4);
        EXPECT_EQ (display.getPlayingSample (0), 2);
    }
}

TEST (OneShotPlayDisplay, EachOscillatorIsChosenOnItsOwnAndClearShowsNothing)
{
    OneShotPlayDisplay display;
    auto both = playing (4, 0.25, 1, 0);
    both.oneShotMode[2] = true;
    both.playPosition[2] = 1.5; // clamped to the end
    both.roundRobinIndex[2] = 3;
    // Stamp 6 beats 4 for oscillator 0, but that voice does not play oscillator 2, which therefore
    // still shows the older voice.
    const std::array<VoiceState, 2> voices { both, playing (6, 0.75, 2, 0) };
    {
        test::RealtimeGuard guard;
        display.update (voices.data(), voices.size());
        EXPECT_EQ (guard.counts().allocations, 0u);
        EXPECT_EQ (guard.counts().locks, 0u);
    }
    EXPECT_EQ (display.getPlayPosition (0), 0.75);
    EXPECT_EQ (display.getPlayPosition (2), 1.0);
    EXPECT_EQ (display.getPlayingSample (2), 3);
    EXPECT_EQ (display.getPlayPosition (3), -1.0);
    EXPECT_EQ (display.getPlayPosition (-1), -1.0);
    EXPECT_EQ (display.getPlayingSample (5), 0);

    display.clear();
    for (int j = 0; j < 3; ++j)
    {
        EXPECT_EQ (display.getPlayPosition (j), -1.0);
        EXPECT_EQ (display.getPlayingSample (j), 0);
    }
    // A null array must be ignored even though the count says 8.
    display.update (nullptr, 8);
    EXPECT_EQ (display.getPlayPosition (0), -1.0);
}
} // namespace tarvelo::dsp

/*
 * Checks over long runs that the level wobble and the even amount stay in range and follow the
 * amount, and that equal seeds give equal sequences.
 */
#include "engine/output/AgeModulation.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvelo::dsp
{
namespace
{
struct Extremes
{
    // The bounds start inverted, at 1e9 and -1e9, so the first step replaces all four.
    double lowWobble = 1e9, highWobble = -1e9, lowEven = 1e9, highEven = -1e9;
};

// Takes the modulation by reference and does not reseed it, so each call carries on from where the
// last one stopped.
Extremes run (AgeModulation& modulation, double amount, int steps)
{
    Extremes e;
    for (int i = 0; i < steps; ++i)
    {
        modulation.step (amount);
        e.lowWobble = std::min (e.lowWobble, modulation.getLevelWobbleDb());
        e.highWobble = std::max (e.highWobble, modulation.getLevelWobbleDb());
        e.lowEven = std::min (e.lowEven, modulation.getEvenAmount());
        e.highEven = std::max (e.highEven, modulation.getEvenAmount());
    }
    return e;
}
} // namespace

TEST (AgeModulation, StaysWithinItsRangesAndScalesWithTheAmount)
{
    AgeModulation modulation;
    modulation.setControlRate (8000.0);
    modulation.seed (AgeModulation::kDefaultSeed);
    const auto full = run (modulation, 1.0, 8000 * 60); // a minute at the lowest control rate
    EXPECT_GE (full.lowWobble, -0.12);
    EXPECT_LE (full.highWobble, 0.12);
    EXPECT_GT (full.highWobble - full.lowWobble, 0.05); // the lines actually move
    EXPECT_GE (full.lowEven, 0.004);
    EXPECT_LE (full.highEven, 0.010);

    const auto half = run (modulation, 0.5, 8000 * 20); // smoothstep(0.5) = 0.5
    EXPECT_GE (half.lowWobble, -0.06);
    EXPECT_LE (half.highWobble, 0.06);
    EXPECT_LE (half.highEven, 0.005);

    // An amount of 0 has to give exact zeros, not merely small values.
    const auto none = run (modulation, 0.0, 100);
    EXPECT_EQ (none.lowWobble, 0.0);
    EXPECT_EQ (none.highWobble, 0.0);
    EXPECT_EQ (none.highEven, 0.0);
}

TEST (AgeModulation, SeedingReplaysTheSequenceAndZeroCountsAsOne)
{
    AgeModulation a, b;
    a.setControlRate (48000.0);
    b.setControlRate (48000.0);
    a.seed (0);
    b.seed (1);
    for (int i = 0; i < 100000; ++i)
    {
        a.step (0.7);
        b.step (0.7);
        ASSERT_EQ (a.getLevelWobbleDb(), b.getLevelWobbleDb()) << i;
    }
    const auto last = a.getLevelWobbleDb();
    // Seeding also returns the current value to 0.0 before any step. The same 100000 steps must
    // then end on exactly the same value.
    a.seed (1);
    EXPECT_EQ (a.getLevelWobbleDb(), 0.0);
    for (int i = 0; i < 100000; ++i)
        a.step (0.7);
    EXPECT_EQ (a.getLevelWobbleDb(), last);
}
} // namespace tarvelo::dsp

/*
 * Checks the white and pink noise generator by its statistics, its seeding and its stepping in
 * groups. A step advances the source, and the getters then read that step's values. The last test
 * advances one set of sources together and an equal set one by one, at each lane width the machine
 * can run, and requires exactly equal values.
 */
#include "engine/voice/NoiseSource.h"
#include "engine/voice/LaneKernels.h"
#include "support/WidestLanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
// Mean square of the first difference over the mean square: high for white, low for pink.
double roughness (NoiseSource& noise, bool pink)
{
    double previous = 0.0, power = 0.0, difference = 0.0;
    for (int i = 0; i < 48000; ++i)
    {
        noise.step();
        const auto v = pink ? noise.getPink() : noise.getWhite();
        EXPECT_LE (std::abs (v), 1.0);
        power += v * v;
        // The expanded square is v² + previous² - 2 * v * previous. For independent samples the
        // last term averages to 0, which leaves twice the power and a ratio near 2. Neighbouring
        // samples that resemble each other make it smaller.
        difference += (v - previous) * (v - previous);
        previous = v;
    }
    return difference / power;
}
} // namespace

TEST (NoiseSourceTest, PinkIsDarkerThanWhite)
{
    NoiseSource noise;
    ASSERT_TRUE (noise.prepare (48000.0));
    EXPECT_NEAR (roughness (noise, false), 2.0, 0.1); // independent samples
    EXPECT_LT (roughness (noise, true), 1.2); // about 1.0: mostly low-passed, a little white on top
}

TEST (NoiseSourceTest, SeedReproducesAndZeroFallsBackToTheDefault)
{
    NoiseSource a, b;
    ASSERT_TRUE (a.prepare (44100.0));
    ASSERT_TRUE (b.prepare (44100.0));
    a.step();
    // Seed 0 must give the same first step as a source that was never seeded.
    b.seed (0);
    b.step();
    EXPECT_EQ (a.getWhite(), b.getWhite());
    a.seed (12345);
    b.seed (12345);
    for (int i = 0; i < 100; ++i)
    {
        a.step();
        b.step();
    }
    EXPECT_EQ (a.getPink(), b.getPink());
    EXPECT_FALSE (NoiseSource().prepare (std::nan ("")));
}
} // namespace tarvelo::dsp

namespace tarvelo::dsp
{
// Stepping sources together gives what stepping each alone gives, for any count of sources and
// samples, in every build of the lanes this machine runs; sources past the limit are left alone.
TEST (NoiseSourceTest, SteppingTogetherMatchesSteppingAlone)
{
    struct Case
    {
        std::size_t count;
        std::uint64_t samples;
    };
    testing::WidestAgain widestAgain;
    for (const auto width : testing::widthsThisCpuRuns ({ lanes::Width::avx512, lanes::Width::avx2, lanes::Width::baseline }))
    {
        lanes::widthLimit = width;
        // The counts fall on and beside multiples of 8, so full groups and leftovers both occur.
        // Zero samples must leave the sources as they are.
        for (const auto c : { Case { 1, 1 }, Case { 3, 257 }, Case { 7, 1000 }, Case { 8, 64 }, Case { 8, 0 }, Case { 9, 10 },
                              Case { 16, 33 }, Case { 17, 5 }, Case { 24, 100 }, Case { 56, 512 }, Case { 64, 31 }, Case { 66, 9 } })
        {
            SCOPED_TRACE (std::to_string (c.count) + " sources, " + std::to_string (c.samples) + " samples, width "
                          + std::to_string (static_cast<int> (width)));
            std::vector<NoiseSource> together (c.count), alone (c.count);
            std::vector<NoiseSource*> pointers;
            for (std::size_t u = 0; u < c.count; ++u)
            {
                for (auto* n : { &together[u], &alone[u] })
                {
                    // Alternating rates and separate seeds give neighbours different values, so a
                    // mix-up between lanes would show.
                    ASSERT_TRUE (n->prepare (u % 2 == 0 ? 48000.0 : 44100.0));
                    n->seed (1000 + u);
                    // One step in advance gives the getters a real value to compare even when the
                    // case asks for zero samples.
                    n->step();
                }
                pointers.push_back (&together[u]);
                // Sources beyond the limit are expected to stand still, so their lone counterparts
                // take no steps either.
                const auto steps = u < NoiseSource::kMaxTogether ? c.samples : 0;
                for (std::uint64_t i = 0; i < steps; ++i)
                    alone[u].step();
            }
            NoiseSource::stepTogether (pointers.data(), c.count, c.samples);
            for (std::size_t u = 0; u < c.count; ++u)
            {
                EXPECT_EQ (together[u].getWhite(), alone[u].getWhite()) << u;
                EXPECT_EQ (together[u].getPink(), alone[u].getPink()) << u;
                // One more step on each side shows that the inner state matches too, not just the
                // last values read.
                together[u].step();
                alone[u].step();
                EXPECT_EQ (together[u].getPink(), alone[u].getPink()) << u;
            }
        }
    }
}
} // namespace tarvelo::dsp

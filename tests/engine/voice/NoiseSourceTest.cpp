#include "engine/voice/NoiseSource.h"

#include <gtest/gtest.h>

#include <cmath>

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

/*
 * Pins the random helpers to known values and ranges. Fixed outputs matter because a changed
 * sequence would change every result derived from a seed.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

namespace tarvelo::dsp
{
TEST (RandomTest, SeedTagsReadAsciiBigEndian)
{
    // The first character lands in the highest byte: 'M' is 0x4D.
    EXPECT_EQ (seedTag ("MORLANV2"), 0x4D4F524C414E5632ull);
    EXPECT_EQ (seedTag ("COPYDRFT"), 0x434F505944524654ull);
}

TEST (RandomTest, SplitMix64MatchesTheReferenceSequence)
{
    std::uint64_t state = 0;
    EXPECT_EQ (splitMix64Next (state), 0xE220A8397B1DCDAFull);
    EXPECT_EQ (splitMix64Next (state), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ (splitMix64Next (state), 0x06C45D188009454Full);
    // Each call adds the constant once, wrapping modulo 2^64, so three calls from 0 leave three
    // times it.
    EXPECT_EQ (state, 3 * kGoldenGamma);
}

TEST (RandomTest, DrawsCoverTheirHalfOpenRanges)
{
    EXPECT_EQ (unitDraw (0), 0.0);
    // Converted whole to double, ~0ull rounds up to 2^64, and dividing by 2^64 would then give the
    // excluded 1.0.
    EXPECT_LT (unitDraw (~0ull), 1.0);
    EXPECT_EQ (bipolarDraw (0), -1.0);
    EXPECT_LT (bipolarDraw (~0ull), 1.0);

    std::uint64_t state = seedTag ("MORLANV2");
    double sum = 0.0;
    constexpr int n = 100000;
    for (int i = 0; i < n; ++i)
    {
        const auto v = bipolarDraw (xorshift64StarNext (state));
        ASSERT_GE (v, -1.0);
        ASSERT_LT (v, 1.0);
        sum += v;
    }
    EXPECT_NEAR (sum / n, 0.0, 0.01);
    // Zero is a fixed point of xorshift: once reached, the state would never leave it.
    EXPECT_NE (state, 0u);
}

TEST (RandomTest, BipolarDrawIsTheUnitDrawScaledAndShifted)
{
    std::uint64_t state = seedTag ("MORLANV2");
    for (const auto z : { 0ull, 1ull << 11, ~0ull, 1ull << 63, (1ull << 63) - 1 })
        EXPECT_EQ (bipolarDraw (z), unitDraw (z) * 2.0 - 1.0) << z;
    for (int i = 0; i < 100000; ++i)
    {
        const auto z = xorshift64StarNext (state);
        ASSERT_EQ (bipolarDraw (z), unitDraw (z) * 2.0 - 1.0) << z;
    }
}
} // namespace tarvelo::dsp

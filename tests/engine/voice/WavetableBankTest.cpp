/*
 * Checks the shared built-in wavetables, first as raw 16-bit cycles, then through interpolated
 * reads, and last by the harmonic amplitudes behind them. The raw checks fetch a cycle with
 * level(table, frame, level) and look at its peak, its closing sample and its spectrum. The read
 * checks feed readSample a phase in cycles and compare the result with those same cycles. The
 * tests share one immutable bank, so their order does not matter.
 */
#include "engine/voice/WavetableBank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace tarvelo::dsp
{
namespace
{
const WavetableBank& bank()
{
    // The static pointer keeps the bank alive for the whole run, so the reference returned here
    // and the cycle pointers taken from it stay valid.
    static const auto shared = builtInWavetableBank();
    return *shared;
}

int peakOf (const std::int16_t* s)
{
    int peak = 0;
    for (int n = 0; n < WavetableBank::kCycleLength; ++n)
        peak = std::max (peak, std::abs (static_cast<int> (s[n])));
    return peak;
}
} // namespace

TEST (WavetableBankTest, IsBuiltOnceAndShared)
{
    // Both temporary pointers live until the comparison is done, so two separately built banks
    // could not share an address by chance.
    EXPECT_EQ (builtInWavetableBank().get(), builtInWavetableBank().get());
}

TEST (WavetableBankTest, SineTableIsAPureSineAtEveryLevel)
{
    // Even the poorest level must hold the full sine, because 512 >> 9 still leaves one harmonic.
    // Samples 512 and 1536 are the quarter and three-quarter points of 2048, where the sine
    // reaches its extremes.
    for (int level = 0; level < WavetableBank::kNumLevels; ++level)
    {
        const auto* s = bank().level (0, 0, level);
        EXPECT_EQ (s[0], 0);
        EXPECT_EQ (s[512], 32112);
        EXPECT_EQ (s[1536], -32112);
        for (int n = 0; n < WavetableBank::kCycleLength; n += 97)
            EXPECT_NEAR (s[n], 32112.0 * std::sin (2.0 * M_PI * n / 2048.0), 1.0) << level << " " << n;
    }
}

// Every frame and level is normalised on its own and closed by a guard sample.
TEST (WavetableBankTest, EveryCycleIsNormalisedAndJoined)
{
    for (int t = 0; t < WavetableBank::kNumTables; ++t)
        for (int f = 0; f < WavetableBank::kNumFrames; ++f)
            for (int level = 0; level < WavetableBank::kNumLevels; ++level)
            {
                const auto* s = bank().level (t, f, level);
                ASSERT_EQ (s[2048], s[0]);
                ASSERT_NEAR (peakOf (s), 32112, 1) << t << " " << f << " " << level;
            }
}

TEST (WavetableBankTest, NeighbouringTablesMeetOnTheirSharedRecipe)
{
    // Frame 4 is a table's last frame and frame 0 the next table's first. The match is exact,
    // sample for sample.
    for (const auto [first, second] : { std::pair { 0, 1 }, std::pair { 1, 2 }, std::pair { 2, 3 } })
        for (int level = 0; level < WavetableBank::kNumLevels; ++level)
        {
            const auto* a = bank().level (first, 4, level);
            const auto* b = bank().level (second, 0, level);
            ASSERT_TRUE (std::equal (a, a + WavetableBank::kLevelStride, b)) << first << " level " << level;
        }
}

// Level L of a saw keeps exactly 512 >> L harmonics: the next one is absent.
TEST (WavetableBankTest, LevelsHalveTheHarmonics)
{
    // These levels keep 64, 8 and 2 harmonics, so the ones that must be missing are 65, 9 and 3.
    for (const auto level : { 3, 6, 8 })
    {
        const auto* s = bank().level (2, 0, level);
        const int kept = 512 >> level;
        // Correlates the cycle with harmonic k. A sine of amplitude A sums to A * 1024 over 2048
        // samples, hence the division, and hypot makes the result independent of phase.
        const auto amplitude = [&] (int k) {
            double re = 0.0, im = 0.0;
            for (int n = 0; n < 2048; ++n)
            {
                re += s[n] * std::cos (2.0 * M_PI * k * n / 2048.0);
                im += s[n] * std::sin (2.0 * M_PI * k * n / 2048.0);
            }
            return std::hypot (re, im) / 1024.0;
        };
        EXPECT_GT (amplitude (kept), 32112.0 / kept * 0.3) << level;
        // Rounding to 16 bits leaves a little energy at every harmonic, so the bound is two sample
        // steps and not zero.
        EXPECT_LT (amplitude (kept + 1), 2.0) << level;
    }
}

TEST (WavetableBankTest, ReadSampleInterpolatesAndClampsIndices)
{
    const auto scale = 3.0518509447574615e-05f;
    // Phase 0.25 lands exactly on sample 512, so no interpolation is involved.
    EXPECT_FLOAT_EQ (bank().readSample (0, 0, 0, 0.25), 32112 * scale);
    const auto* s = bank().level (5, 2, 3);
    const auto between = (s[10] + (s[11] - s[10]) * 0.5) * static_cast<double> (scale);
    EXPECT_NEAR (bank().readSample (5, 2, 3, 10.5 / 2048.0), between, 1e-6);
    // An unknown table falls back to table 0, whereas a frame or level that is too high stops at
    // the last one, 4 and 9.
    EXPECT_EQ (bank().readSample (12, 0, 0, 0.3), bank().readSample (0, 0, 0, 0.3));
    EXPECT_EQ (bank().readSample (4, 7, 0, 0.3), bank().readSample (4, 4, 0, 0.3));
    EXPECT_EQ (bank().readSample (4, 1, 11, 0.3), bank().readSample (4, 1, 9, 0.3));
    EXPECT_NEAR (bank().readSample (4, 1, 2, 1.3), bank().readSample (4, 1, 2, 0.3), 1e-6);
    EXPECT_NEAR (bank().readSample (4, 1, 2, -0.7), bank().readSample (4, 1, 2, 0.3), 1e-6);
    // A NaN phase reads as phase 0. Had NaN reached the output, this would fail, since NaN never
    // equals itself.
    EXPECT_EQ (bank().readSample (3, 1, 2, NAN), bank().readSample (3, 1, 2, 0.0));
}

TEST (WavetableBankTest, HarmonicRecipes)
{
    // The first argument is not a table index: 15 is used below, although readSample already
    // treats table 12 as table 0.
    EXPECT_DOUBLE_EQ (WavetableBank::harmonicAmplitude (1, 3), -1.0 / 9.0);
    EXPECT_DOUBLE_EQ (WavetableBank::harmonicAmplitude (1, 5), 1.0 / 25.0);
    EXPECT_DOUBLE_EQ (WavetableBank::harmonicAmplitude (4, 6), 0.0);
    EXPECT_DOUBLE_EQ (WavetableBank::harmonicAmplitude (6, 4), 0.06);
    EXPECT_DOUBLE_EQ (WavetableBank::harmonicAmplitude (6, 6), 0.0);
    EXPECT_DOUBLE_EQ (WavetableBank::harmonicAmplitude (10, 7), 0.62 / 7.0);
    EXPECT_DOUBLE_EQ (WavetableBank::harmonicAmplitude (13, 3), 1.82 / 3.0);
    EXPECT_DOUBLE_EQ (WavetableBank::harmonicAmplitude (15, 2), 0.08 / ((1.0 + 0.16) * 2.0));
}
} // namespace tarvelo::dsp

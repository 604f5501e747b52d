/*
 * Builds tables from synthetic cycles and checks what the builder refuses and what it stores.
 * Accepted tables are read back through levelOf, and their spectra through magnitudesOf, to check
 * that each level keeps half the harmonic range of the one before. The remaining tests cover the
 * gain shared by the whole table, the repeated wrap value and frames without any alternating
 * content.
 */
#include "engine/voice/CustomWavetableBuilder.h"
#include "engine/voice/RadixTwoFft.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
constexpr std::size_t kCycle = CustomWavetable::kCycleLength;

// Each cycle has as many samples at 0.5 as at -0.5, so its mean is zero and bin 0 should stay
// empty.
std::vector<float> squareFrames (std::size_t frames)
{
    std::vector<float> samples (frames * kCycle);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = (i % kCycle) < kCycle / 2 ? 0.5f : -0.5f;
    return samples;
}

// Levels lie one after another inside a frame, and frames follow each other. The pointer gives
// kCycle values plus the wrap value at index kCycle.
const float* levelOf (const CustomWavetable& table, std::int64_t frame, int level)
{
    return table.tables.data() + frame * CustomWavetable::kFrameStride + level * CustomWavetable::kLevelStride;
}

// Magnitudes of bins 0..1024 of one level's 2048 values.
std::vector<double> magnitudesOf (const float* values)
{
    std::vector<std::complex<double>> bins (kCycle);
    for (std::size_t i = 0; i < kCycle; ++i)
        bins[i] = { double (values[i]), 0.0 };
    transformRadixTwo (bins, false);
    // The input is real, so the bins above kCycle / 2 only mirror those below and are left out.
    // The magnitudes keep the transform's scale, so callers compare them with the fundamental and
    // not with fixed amplitudes.
    std::vector<double> magnitudes (kCycle / 2 + 1);
    for (std::size_t i = 0; i < magnitudes.size(); ++i)
        magnitudes[i] = std::abs (bins[i]);
    return magnitudes;
}

std::size_t harmonicsAbove (const std::vector<double>& magnitudes, double floor)
{
    return std::size_t (std::count_if (magnitudes.begin(), magnitudes.end(), [floor] (double m) { return m > floor; }));
}
} // namespace

TEST (CustomWavetableBuilder, AcceptsOneTo256WholeFramesOnly)
{
    struct Case
    {
        std::size_t count;
        std::int64_t frames; // 0: refused
    };
    // 524288 is 256 * 2048, the largest accepted size, and 526336 is one frame more. 2049 is one
    // sample past a whole frame.
    for (const auto c : { Case { 0, 0 }, Case { 2048, 1 }, Case { 2049, 0 }, Case { 4096, 2 }, Case { 524288, 256 },
                          Case { 526336, 0 } })
    {
        // The extra sample keeps data() non-null when the count is 0, so that refusal is due to
        // the count and not to a null pointer.
        std::vector<float> samples (c.count + 1);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = float (std::sin (2.0 * M_PI * double (i) / double (kCycle)));
        const auto table = buildCustomWavetable (samples.data(), c.count);
        if (c.frames == 0)
            EXPECT_EQ (table, nullptr) << c.count;
        else
        {
            ASSERT_NE (table, nullptr) << c.count;
            EXPECT_EQ (table->frameCount, c.frames);
            EXPECT_TRUE (table->isValid());
        }
    }
    EXPECT_EQ (buildCustomWavetable (nullptr, kCycle), nullptr);
}

TEST (CustomWavetableBuilder, RefusesNonFiniteOrOversizedSamples)
{
    for (const float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 64.5f })
    {
        auto samples = squareFrames (2);
        // Index 3000 lies in the second frame, so a check of the first frame alone would miss it.
        samples[3000] = bad;
        EXPECT_EQ (buildCustomWavetable (samples.data(), samples.size()), nullptr) << bad;
    }
    auto loud = squareFrames (1);
    // A magnitude of exactly 64 is still accepted, while 64.5 above is refused although it is
    // finite.
    loud[0] = -64.0f;
    EXPECT_NE (buildCustomWavetable (loud.data(), loud.size()), nullptr);
}

TEST (CustomWavetableBuilder, SquareLevelsHalveTheirHarmonicsAndEndInASine)
{
    const auto samples = squareFrames (1);
    const auto table = buildCustomWavetable (samples.data(), samples.size());
    ASSERT_NE (table, nullptr);
    for (int level = 0; level < CustomWavetable::kNumLevels; ++level)
    {
        const auto magnitudes = magnitudesOf (levelOf (*table, 0, level));
        const double fundamental = magnitudes[1];
        // The highest harmonic kept: 512 at level 0, 256 at level 1, down to 1 at level 9.
        const std::size_t highest = std::size_t (512 >> level);
        // A square holds the odd harmonics: half of 1..highest, one at the last level.
        EXPECT_EQ (harmonicsAbove (magnitudes, fundamental * 1.0e-4), std::max<std::size_t> (1, highest / 2)) << level;
        EXPECT_LT (magnitudes[0], fundamental * 1.0e-5) << level;
        for (std::size_t bin = highest + 1; bin < magnitudes.size(); ++bin)
            ASSERT_LT (magnitudes[bin], fundamental * 1.0e-5) << level << " " << bin;
    }
    // Level 9 against the pure sine of the fundamental's amplitude and phase.
    const float* sine = levelOf (*table, 0, 9);
    // The phase is taken from the largest sample, which can lie half a sample from the true peak.
    // That shifts the cosine by 2 pi * 0.5 / 2048, about 1.5e-3 radians, which the tolerance of
    // 2.0e-3 * peak allows for.
    const double peak = *std::max_element (sine, sine + kCycle);
    const auto quarter = std::size_t (std::max_element (sine, sine + kCycle) - sine);
    for (std::size_t n = 0; n < kCycle; ++n)
        ASSERT_NEAR (sine[n], peak * std::cos (2.0 * M_PI * (double (n) - double (quarter)) / double (kCycle)), 2.0e-3 * peak) << n;
}

TEST (CustomWavetableBuilder, ScalesTheWholeTableToPeakAndRepeatsTheWrapValue)
{
    auto samples = squareFrames (3);
    for (std::size_t i = kCycle; i < 2 * kCycle; ++i)
        samples[i] *= 0.25f; // a quieter middle frame keeps its level relative to the others
    const auto table = buildCustomWavetable (samples.data(), samples.size());
    ASSERT_NE (table, nullptr);
    // The peak is taken over every frame and level together, because band-limiting changes the
    // peak from level to level.
    float peak = 0.0f;
    for (const float v : table->tables)
        peak = std::max (peak, std::abs (v));
    EXPECT_NEAR (peak, 0.98f, 1.0e-6f);
    for (std::int64_t frame = 0; frame < table->frameCount; ++frame)
        for (int level = 0; level < CustomWavetable::kNumLevels; ++level)
            ASSERT_EQ (levelOf (*table, frame, level)[kCycle], levelOf (*table, frame, level)[0]) << frame << " " << level;
    // The ratio of 0.25 survives only if all frames share one gain; scaling each frame to its own
    // peak would make them equal. Sample 100 lies inside the first half cycle, away from the
    // jumps.
    EXPECT_NEAR (levelOf (*table, 1, 0)[100], 0.25f * levelOf (*table, 0, 0)[100], 1.0e-6f);
}

TEST (CustomWavetableBuilder, SilentSourceIsRefusedAndADcFrameBecomesZeros)
{
    // A constant has no harmonics, so nothing is left to scale to the peak and the whole source is
    // refused.
    std::vector<float> dc (2 * kCycle, 0.75f);
    EXPECT_EQ (buildCustomWavetable (dc.data(), dc.size()), nullptr);

    auto samples = squareFrames (3);
    // The same kind of frame between two squares is accepted, as the others give the table its
    // peak.
    std::fill (samples.begin() + kCycle, samples.begin() + 2 * kCycle, -0.5f);
    const auto table = buildCustomWavetable (samples.data(), samples.size());
    ASSERT_NE (table, nullptr);
    const float* frame = levelOf (*table, 1, 0);
    // Covers all levels of the frame with their wrap values. The small bound leaves room for
    // rounding in the transforms.
    EXPECT_TRUE (std::all_of (frame, frame + CustomWavetable::kFrameStride, [] (float v) { return std::abs (v) < 1.0e-6f; }));
}
} // namespace tarvelo::dsp

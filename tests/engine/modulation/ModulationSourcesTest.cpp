/*
 * Checks a single record of modulation sources: its key tracking, its random value and its
 * preparation. Key tracking is derived from note and centre and follows a change of either, while
 * the random value depends on the seed given with the note. Preparation rejects unusable sample
 * rates, clears the values and sets the smoothing coefficients.
 */
#include "engine/modulation/ModulationSources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvelo::dsp
{
TEST (ModulationSources, KeyTrackingAroundTheCentre)
{
    ModulationSources sources;
    sources.setKeyTrackCentre (60);
    // Key tracking is 0.5 + (note - centre) / 48, clamped to 0 to 1. Note 72 gives 0.75, and note
    // 12 would give -0.5 and reads 0.
    const std::pair<int, float> cases[] = { { 84, 1.0f }, { 60, 0.5f }, { 12, 0.0f }, { 72, 0.75f }, { 200, 1.0f } };
    for (const auto& [note, expected] : cases)
    {
        sources.setNote (note, 1);
        EXPECT_FLOAT_EQ (sources[ModulationSources::kKeyTrack], expected) << note;
    }
    EXPECT_EQ (sources.note, 127);
    sources.setNote (48, 1);
    // Moving the centre recomputes the value without a new note: 48 read 0.25 around 60 and reads
    // 1 around 24.
    sources.setKeyTrackCentre (24);
    EXPECT_FLOAT_EQ (sources[ModulationSources::kKeyTrack], 1.0f);
}

TEST (ModulationSources, TheSameSeedGivesTheSameRandomSource)
{
    ModulationSources a, b;
    a.setNote (60, 0x1234567890ABCDEFull);
    b.setNote (72, 0x1234567890ABCDEFull);
    EXPECT_EQ (a[ModulationSources::kRandom], b[ModulationSources::kRandom]);
    // The seeds differ in the lowest bit alone, which must be enough to change the value.
    b.setNote (72, 0x1234567890ABCDEEull);
    EXPECT_NE (a[ModulationSources::kRandom], b[ModulationSources::kRandom]);
    for (std::uint64_t seed = 0; seed < 1000; ++seed)
    {
        // The unsigned product wraps, spreading the seeds over the 64-bit range; seed 0 is
        // included.
        a.setNote (60, seed * 0x9E3779B97F4A7C15ull);
        EXPECT_GE (a[ModulationSources::kRandom], 0.0f);
        EXPECT_LT (a[ModulationSources::kRandom], 1.0f);
    }
}

TEST (ModulationSources, PreparationSetsTheControlRateSmoothingAndCentredValues)
{
    ModulationSources sources;
    EXPECT_EQ (sources[ModulationSources::kLfo3], 0.5f);
    EXPECT_EQ (sources[ModulationSources::kRandom], 0.5f);
    EXPECT_EQ (sources[ModulationSources::kVelocity], 0.0f);
    EXPECT_FALSE (sources.prepare (std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE (sources.prepare (7999.0));
    EXPECT_FALSE (sources.prepared);

    // A leftover value, to show that preparation clears it.
    sources[ModulationSources::kAmp] = 0.9f;
    ASSERT_TRUE (sources.prepare (48000.0));
    EXPECT_EQ (sources[ModulationSources::kAmp], 0.0f);
    EXPECT_EQ (sources.sampleRate, 48000.0);
    // The smoothing runs at 3000 Hz, one step per 16 samples at 48000. A time of 0.02 s is then 60
    // steps, a coefficient of about 0.0165.
    EXPECT_FLOAT_EQ (sources.smoothingCoefficients[0], static_cast<float> (1.0 - std::exp (-1.0 / (0.02 * 3000.0))));
    EXPECT_FLOAT_EQ (sources.smoothingCoefficients[2], static_cast<float> (1.0 - std::exp (-1.0 / (0.01 * 3000.0))));
    // A zero time or a negative rate gives 1, so the value jumps to its target in one step.
    EXPECT_EQ (ModulationSources::smoothingCoefficient (0.0, 3000.0), 1.0f);
    EXPECT_EQ (ModulationSources::smoothingCoefficient (0.02, -1.0), 1.0f);
}
} // namespace tarvelo::dsp

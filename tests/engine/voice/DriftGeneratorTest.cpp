/*
 * Tests the random pitch drift of a voice, mostly by stepping a DriftGenerator sample by sample
 * and reading its cents. Pairs of generators with equal seeds serve as references for one another:
 * single steps against one long advance, separate generators against a group stepped in lanes, and
 * units that differ in the copy seed alone. One test goes through UnisonUnit instead and compares
 * the resulting phase increments. All run at 48 kHz, so sample counts translate directly into
 * times.
 */
#include "engine/voice/DriftGenerator.h"

#include "engine/voice/UnisonUnit.h"
#include "support/WidestLanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
DriftGenerator running (double amount, std::uint64_t seed = 42, std::uint64_t copySeed = 7)
{
    DriftGenerator drift;
    drift.setSampleRate (48000.0);
    drift.setAmount (amount);
    drift.seed (seed, copySeed, 0.1);
    return drift;
}
} // namespace

TEST (DriftGeneratorTest, DepthCurve)
{
    // The expected depths fit 50 a^6 + 25 a^2 for amount a: 0.5 gives 0.78125 + 6.25 = 7.03125
    // cents, and 1 gives 75. Amounts above 1 are held at 1, and NaN counts as 0.
    EXPECT_DOUBLE_EQ (DriftGenerator::driftDepthCents (1.0), 75.0);
    EXPECT_DOUBLE_EQ (DriftGenerator::driftDepthCents (0.5), 50.0 / 64.0 + 6.25);
    EXPECT_DOUBLE_EQ (DriftGenerator::driftDepthCents (2.0), 75.0);
    EXPECT_DOUBLE_EQ (DriftGenerator::driftDepthCents (NAN), 0.0);
}

TEST (DriftGeneratorTest, AmountRampsInOverFiftyMilliseconds)
{
    auto drift = running (1.0);
    // 1200 samples are 25 ms, half the ramp, so the amount stands at 0.5. The ramp runs in the
    // amount and not in cents, so the depth here is about 7 cents rather than 37.5.
    for (int i = 0; i < 1200; ++i)
        drift.step();
    EXPECT_NEAR (drift.getDepthCents(), DriftGenerator::driftDepthCents (0.5), 1e-9);
    for (int i = 0; i < 1200; ++i)
        drift.step();
    EXPECT_DOUBLE_EQ (drift.getDepthCents(), 75.0);
}

// Full amount for two minutes at the fastest rate: every output stays within +-75 cents.
TEST (DriftGeneratorTest, CentsNeverLeaveTheBound)
{
    auto drift = running (1.0);
    drift.setRate (4.0);
    double widest = 0.0;
    for (int i = 0; i < 48000 * 120; ++i)
    {
        drift.step();
        for (int k = 0; k < 3; ++k)
            widest = std::max (widest, std::abs (drift.getCents (k)));
    }
    EXPECT_LE (widest, 75.0);
    EXPECT_GT (widest, 30.0); // it does wander
}

// Units of one voice share lanes 0..3; only the copy lane (10 % of the depth) differs.
TEST (DriftGeneratorTest, UnitsOfOneVoiceDifferOnlyByTheCopyLane)
{
    auto a = running (1.0, 42, 1001);
    auto b = running (1.0, 42, 2002);
    double largestGap = 0.0;
    for (int i = 0; i < 48000 * 20; ++i)
    {
        a.step();
        b.step();
        for (int k = 0; k < 3; ++k)
        {
            const auto expected = a.getDepthCents() * 0.1 * (a.getCopyLaneValue() - b.getCopyLaneValue());
            const auto gap = a.getCents (k) - b.getCents (k);
            // A value held at the 75 cent bound has lost part of its copy lane share, so the gap
            // formula applies only while both units are inside it.
            if (std::abs (a.getCents (k)) < 75.0 && std::abs (b.getCents (k)) < 75.0)
                ASSERT_NEAR (gap, expected, 1e-4); // the copy lanes have moved on by one sample since
            largestGap = std::max (largestGap, std::abs (gap));
        }
    }
    // Two copy lanes at opposite ends, -1 and 1, would be 2 x 10 % of 75 = 15 cents apart.
    EXPECT_LE (largestGap, 2.0 * 0.1 * 75.0);
    EXPECT_GT (largestGap, 0.5);
}

TEST (DriftGeneratorTest, RestsWhileAmountIsZero)
{
    auto drift = running (0.6);
    for (int i = 0; i < 5000; ++i)
        drift.step();
    // Taken after the 2400-sample ramp has ended. The exact comparison below requires that the
    // lanes stand still from the first step at amount 0, not merely that the output is silent.
    const auto before = drift.getCopyLaneValue();
    drift.setAmount (0.0);
    for (int i = 0; i < 48000; ++i)
        drift.step();
    EXPECT_EQ (drift.getCents (0), 0.0);
    EXPECT_EQ (drift.getCopyLaneValue(), before);
    drift.setAmount (NAN);
    EXPECT_EQ (drift.getAmount(), 0.0);
}

TEST (DriftGeneratorTest, AdvanceMatchesSteppingAtTheEnd)
{
    auto stepped = running (0.8);
    auto advanced = running (0.8);
    for (int i = 0; i < 4800; ++i)
        stepped.step();
    advanced.advance (4799); // a step reads the lanes before advancing them
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR (advanced.getCents (k), stepped.getCents (k), 1e-7);
}

// In light-CPU mode the ratio is interpolated between millisecond points of the same drift.
TEST (DriftGeneratorTest, LightCpuPitchFollowsPerSampleDrift)
{
    UnisonUnit exact, light;
    for (auto* u : { &exact, &light })
    {
        ASSERT_TRUE (u->prepare (48000.0, 64));
        u->seed (5, 0);
        u->setDriftAmount (1.0);
        u->setBaseFrequency (440.0);
        u->startNote (5);
    }
    // Switched after both units were seeded and started alike, so the mode is the only difference
    // between them.
    light.setLightCpuMode (true);
    double increments[3];
    double lightIncrements[3];
    double worstCents = 0.0;
    for (int i = 0; i < 48000 * 2; ++i)
    {
        exact.stepControl (increments);
        light.stepControl (lightIncrements);
        // 1200 log2 of the ratio of two increments is their distance in cents, whatever the base
        // frequency.
        worstCents = std::max (worstCents, std::abs (1200.0 * std::log2 (lightIncrements[0] / increments[0])));
    }
    EXPECT_LT (worstCents, 0.5);
}

namespace
{
// Generators stepped together in lanes against the same ones stepped alone, bit for bit, through
// amount ramps, with and without a copy lane, at every rate, until each lane drew new targets.
void expectSteppedTogetherMatchesSteppingEachAlone()
{
    // Eleven is no multiple of 2, 4 or 8, so groups of those sizes leave a remainder to be handled
    // too.
    constexpr std::size_t kCount = 11, kChunk = 32;
    std::vector<DriftGenerator> together, alone;
    for (std::size_t g = 0; g < kCount; ++g)
    {
        auto d = running (0.1 + 0.09 * static_cast<double> (g), 100 + g, g % 3 == 0 ? 0 : 9 + g);
        // Seeds again to replace the copy depth set by running: generators 0, 3, 6 and 9 get 0,
        // the others 0.1.
        d.seed (100 + g, 9 + g, g % 3 == 0 ? 0.0 : 0.1);
        d.setRate (g % 2 == 0 ? 4.0 : 0.25 + 0.4 * static_cast<double> (g));
        together.push_back (d);
        alone.push_back (d);
    }
    std::vector<DriftGenerator*> generators;
    std::vector<std::uint16_t> columns;
    for (std::size_t g = 0; g < kCount; ++g)
    {
        // These pointers stay valid because the vector no longer grows.
        generators.push_back (&together[g]);
        // Generator 0 writes columns 30 to 32 and generator 10 writes 0 to 2, so output that
        // ignored the column table would land in the wrong place.
        for (std::uint16_t k = 0; k < 3; ++k)
            columns.push_back (static_cast<std::uint16_t> (3 * (kCount - 1 - g) + k)); // reversed order
    }
    std::vector<double> cents (kChunk * 3 * kCount);
    for (std::size_t t = 0; t < static_cast<std::size_t> (3.2 * 48000.0); t += kChunk)
    {
        // 4800 is a multiple of the 32-sample chunk; another value could be stepped over and the
        // ramp never start. Both copies change before the chunk is computed.
        if (t == 4800)
            for (auto* d : { &together[4], &alone[4] })
                d->setAmount (0.9); // a ramp mid-run
        DriftGenerator::stepTogether (generators.data(), kCount, kChunk, cents.data(), 3 * kCount, columns.data());
        for (std::size_t n = 0; n < kChunk; ++n)
            for (std::size_t g = 0; g < kCount; ++g)
            {
                alone[g].step();
                for (int k = 0; k < 3; ++k)
                    ASSERT_EQ (cents[n * 3 * kCount + columns[3 * g + static_cast<std::size_t> (k)]], alone[g].getCents (k))
                        << "generator " << g << " sample " << t + n;
            }
    }
    // Matching output is not enough: the state left behind must match as well, or a later run
    // would diverge.
    for (std::size_t g = 0; g < kCount; ++g)
    {
        EXPECT_EQ (together[g].getCopyLaneValue(), alone[g].getCopyLaneValue());
        EXPECT_EQ (together[g].getDepthCents(), alone[g].getDepthCents());
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ (together[g].getCents (k), alone[g].getCents (k));
    }
}
} // namespace

// In every build of the lane loop this CPU runs.
TEST (DriftGeneratorTest, SteppedTogetherMatchesSteppingEachAlone)
{
    testing::WidestAgain widestAgain; // also after a failed assertion
    for (const auto width : testing::widthsThisCpuRuns ({ lanes::Width::avx512, lanes::Width::avx2, lanes::Width::baseline }))
    {
        SCOPED_TRACE (testing::widthName (width));
        // The limit is state shared beyond this test and has to be set before the generators are
        // stepped.
        lanes::widthLimit = width;
        expectSteppedTogetherMatchesSteppingEachAlone();
    }
}
} // namespace tarvelo::dsp

/*
 * Exercises an engine of three LFOs through its public calls: settings, transport and retriggers
 * go in first, processBlock applies them and advances the phases, and the getters then describe
 * the block just run. Values are checked against the arithmetic of a 48 kHz rate and a control
 * point every 16 samples. Many tests use a ramp, because its value gives the phase directly. Block
 * lengths are often odd on purpose, so that the next block starts inside a control period.
 */
#include "engine/modulation/LfoEngine.h"

#include "engine/modulation/LfoShapes.h"
#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace tarvelo::dsp
{
namespace
{
using Settings = std::array<LfoSettings, LfoEngine::kNumLfos>;

// Each test gets a new fixture and so a new engine, prepared at 48 kHz with its phases untouched
// by other tests.
class LfoEngineTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (engine->prepare (48000.0)); }

    // Replaces LFO 1 only; the other two keep what the settings array holds at that moment.
    void setFirst (LfoSettings first)
    {
        settings[0] = first;
        engine->setSettings (settings);
    }

    std::unique_ptr<LfoEngine> engine = std::make_unique<LfoEngine>();
    Settings settings {};
};

// Full depth makes the route count as active, and the untouched phase mode makes the LFO ignore
// retriggers.
LfoSettings free (float rateHz, int shape = kLfoSine)
{
    LfoSettings s;
    s.rateHz = rateHz;
    s.depthPercent = 100.0f;
    s.shape = shape;
    return s;
}

LfoSettings restarting (int shape, float degrees = 0.0f)
{
    LfoSettings s = free (2.0f, shape);
    s.phaseMode = 1;
    s.phasePositionDegrees = degrees;
    return s;
}

// Without a tempo the LFO falls back to the free 2 Hz set here. The ramp is the default so that
// rampPhase can read the result.
LfoSettings synced (int division, int shape = kLfoRamp)
{
    LfoSettings s = free (2.0f, shape);
    s.sync = true;
    s.division = division;
    return s;
}

// The phase that a ramp reads at sample 0 of the block.
double rampPhase (const LfoEngine& engine)
{
    // Inverts the ramp, whose value is 2 * phase - 1: a value of -0.5 gives phase 0.25.
    return (static_cast<double> (engine.valueAt (0, 0)) + 1.0) * 0.5;
}
} // namespace

TEST_F (LfoEngineTest, FreeTwoHertzIsLinearBetweenControlPointsSixteenSamplesApart)
{
    setFirst (free (2.0f));
    EXPECT_DOUBLE_EQ (engine->phaseIncrement (0), 1.0 / 24000.0);
    ASSERT_EQ (engine->processBlock (256), 16u);

    for (std::uint64_t point = 0; point < 256; point += 16)
    {
        const double phase = static_cast<double> (point) / 24000.0;
        const float atPoint = builtInShapeValue (kLfoSine, phase, 0.01);
        const float nextPoint = builtInShapeValue (kLfoSine, phase + 16.0 / 24000.0, 0.01);
        EXPECT_FLOAT_EQ (engine->valueAt (0, point), atPoint) << point;
        // 0.0625 is 1/16, the share of one sample in a control period. The check below is exact,
        // so the engine has to interpolate with these same operations.
        const float slope = (nextPoint - atPoint) * 0.0625f;
        for (std::uint64_t s = 1; s < 16; ++s)
            EXPECT_EQ (engine->valueAt (0, point + s), atPoint + static_cast<float> (s) * slope) << point + s;
    }
    EXPECT_EQ (engine->samplesToNextControlPoint (0), 16u);
    // From sample 21 the next control point is 32, which is 11 samples away.
    EXPECT_EQ (engine->samplesToNextControlPoint (21), 11u);
}

TEST_F (LfoEngineTest, SyncedRatesFollowTheTempoAndFreeRatesWithoutOne)
{
    struct Case
    {
        int division;
        double bpm, expectedHz;
    };
    // The rate is bpm / 60 * 2^(3 - division). Division 0 at 120 bpm gives 2 * 8 = 16 Hz, division
    // 3 gives one cycle per beat, and division 6 gives 2 / 8 = 0.25 Hz.
    const Case cases[] = {
        { 0, 120.0, 16.0 }, { 1, 120.0, 8.0 }, { 2, 90.0, 3.0 }, { 3, 120.0, 2.0 },
        { 4, 60.0, 0.5 }, { 5, 240.0, 1.0 }, { 6, 120.0, 0.25 }, { 7, 120.0, 0.125 },
    };

    setFirst (synced (3));
    EXPECT_NEAR (engine->effectiveRateHz (0), 2.0, 1e-12); // free 2 Hz until a tempo arrives
    settings[0].rateHz = 5.0f;
    engine->setSettings (settings);
    EXPECT_NEAR (engine->effectiveRateHz (0), 5.0, 1e-12);

    for (const auto& c : cases)
    {
        setFirst (synced (c.division));
        // The transport is stopped here; the tempo alone sets the rate.
        engine->setTransport (c.bpm, 0.0, false);
        EXPECT_NEAR (engine->effectiveRateHz (0), c.expectedHz, 1e-9) << c.division << " at " << c.bpm;
    }
}

TEST_F (LfoEngineTest, SettingsAreClampedOnTheWayIn)
{
    LfoSettings s = free (std::numeric_limits<float>::quiet_NaN(), 9);
    s.depthPercent = 250.0f;
    s.destination = 300;
    s.division = -2;
    s.phaseMode = 4;
    settings = { s, free (50.0f), free (0.001f) };
    settings[1].depthPercent = std::numeric_limits<float>::infinity();
    engine->setSettings (settings);

    // A NaN rate lands on the lower limit of 0.02 Hz, the same as a rate that is too small.
    EXPECT_NEAR (engine->effectiveRateHz (0), 0.02, 1e-9);
    EXPECT_NEAR (engine->effectiveRateHz (1), 20.0, 1e-9);
    EXPECT_NEAR (engine->effectiveRateHz (2), 0.02, 1e-9);
    EXPECT_FLOAT_EQ (engine->depth (0), 1.0f);
    // Infinite depth becomes 0, not full depth, while the finite 250 percent above is clamped to
    // 1.
    EXPECT_FLOAT_EQ (engine->depth (1), 0.0f);
    EXPECT_EQ (engine->shape (0), kLfoEditable);
    EXPECT_EQ (engine->destination (0), 109);
    EXPECT_EQ (engine->depth (7), engine->depth (2)); // an index above 2 reads LFO 3
}

TEST_F (LfoEngineTest, RetriggersAreDeduplicatedCappedAndOnlyKeptForRestartingLfos)
{
    setFirst (free (2.0f));
    engine->retrigger (10);
    EXPECT_EQ (engine->pendingRetriggers(), 0u);

    setFirst (restarting (kLfoSine));
    engine->retrigger (10);
    engine->retrigger (10);
    EXPECT_EQ (engine->pendingRetriggers(), 1u);
    // Offers far more positions than the queue keeps; those beyond the cap are dropped.
    for (std::uint64_t p = 11; p < 11 + 5000; ++p)
        engine->retrigger (p);
    EXPECT_EQ (engine->pendingRetriggers(), LfoEngine::kMaxRetriggers);

    engine->processBlock (256);
    // The block empties the queue, including positions past its end. They are not carried into the
    // next block.
    EXPECT_EQ (engine->pendingRetriggers(), 0u);
    EXPECT_EQ (engine->retriggerCount (0), 247u); // positions 10..256: inside the block and at its end
    EXPECT_EQ (engine->retriggerCount (1), 0u);
}

TEST_F (LfoEngineTest, ARetriggerRestartsAtThePhasePositionMidPeriod)
{
    setFirst (restarting (kLfoRamp, 90.0f));
    engine->processBlock (5); // leaves the control period at position 5
    engine->retrigger (3);
    ASSERT_GT (engine->processBlock (64), 0u);

    // 90 of 360 degrees is phase 0.25, and the ramp reads 2 * 0.25 - 1 = -0.5 there.
    EXPECT_FLOAT_EQ (engine->valueAt (0, 3), -0.5f); // ramp at phase 0.25
    const float step = static_cast<float> (2.0 / 24000.0);
    EXPECT_NEAR (engine->valueAt (0, 4) - engine->valueAt (0, 3), step, 1e-6f);
    EXPECT_NEAR (engine->valueAt (0, 40), -0.5f + 37.0f * step, 1e-5f);
    // Counted from the start of processing, not from the start of the block.
    EXPECT_EQ (engine->lastRetriggerSample (0), 5u + 3u);
    // The split at the retrigger: sample 2 ends its segment, then segments follow the new course.
    EXPECT_EQ (engine->samplesToNextControlPoint (2), 1u);
    // The first block left 11 samples of the control period, so the next point sits at sample 11
    // of this block, and 11 - 3 = 8.
    EXPECT_EQ (engine->samplesToNextControlPoint (3), 8u); // to the end of the shifted control period
}

TEST_F (LfoEngineTest, SampleAndHoldRepeatsCycleZeroAfterARetrigger)
{
    setFirst (restarting (kLfoSampleAndHold));
    settings[0].rateHz = 20.0f;
    engine->setSettings (settings);
    engine->retrigger (0);
    engine->processBlock (4800); // two whole cycles
    // At 20 Hz a cycle lasts 2400 samples. The held value depends on the cycle number, so a
    // retrigger has to reset that number as well as the phase for the same value to return.
    const float cycleZero = sampleAndHoldValue (0, 0);
    EXPECT_FLOAT_EQ (engine->valueAt (0, 0), cycleZero);
    EXPECT_FLOAT_EQ (engine->valueAt (0, 2384), cycleZero); // the last control point of cycle 0
    EXPECT_FLOAT_EQ (engine->valueAt (0, 2400), sampleAndHoldValue (0, 1));
    EXPECT_NE (sampleAndHoldValue (0, 1), cycleZero);

    engine->retrigger (100);
    engine->processBlock (256);
    EXPECT_FLOAT_EQ (engine->valueAt (0, 100), cycleZero);
    EXPECT_FLOAT_EQ (engine->valueAt (0, 255), cycleZero);
}

TEST_F (LfoEngineTest, PhasePositionOfThreeSixtyDegreesCountsAsZero)
{
    setFirst (restarting (kLfoRamp, 360.0f));
    engine->retrigger (0);
    engine->processBlock (16);
    // Phase 0 reads -1. An unwrapped phase of 1 would read +1.
    EXPECT_FLOAT_EQ (engine->valueAt (0, 0), -1.0f);
}

TEST_F (LfoEngineTest, ThePhaseWrapsIntoTheNextCycle)
{
    const LfoPhase late { 0.9, 4 };
    // 0.9 + 16 * 0.01 = 1.06, which wraps to 0.06 and adds one cycle. A NaN increment gives phase
    // 0 and leaves the cycle alone.
    const auto wrapped = late.advanced (16, 0.01);
    EXPECT_NEAR (wrapped.phase, 0.06, 1e-12);
    EXPECT_EQ (wrapped.cycle, 5);
    EXPECT_EQ (late.advanced (16, std::numeric_limits<double>::quiet_NaN()).phase, 0.0);
    EXPECT_EQ (late.advanced (16, std::numeric_limits<double>::quiet_NaN()).cycle, 4);
    EXPECT_EQ (LfoPhase::fraction (-0.25), 0.75);
    // A value just below a whole number is held at the largest allowed fraction, so the phase
    // stays below 1.
    EXPECT_EQ (LfoPhase::fraction (3.0 - 1e-15), LfoPhase::kMaxFraction);

    // A 20 Hz ramp runs 2400 samples per cycle: it falls back to -1 at the wrap.
    setFirst (free (20.0f, kLfoRamp));
    engine->processBlock (2400 + 32);
    EXPECT_NEAR (engine->valueAt (0, 2384), 1.0f - 2.0f * 16.0f / 2400.0f, 1e-5f);
    EXPECT_NEAR (engine->valueAt (0, 2400), -1.0f, 1e-5f);
}

TEST_F (LfoEngineTest, TheHostLockJumpsOnceAndThenToleratesSmallDifferences)
{
    setFirst (synced (3)); // one cycle per quarter note
    engine->setTransport (120.0, 10.25, true);
    // The lock is taken while a block runs, so setTransport has to come first. Only the fraction
    // of the position counts: 10.25 quarter notes give phase 0.25.
    engine->processBlock (7);
    EXPECT_TRUE (engine->isLocked());
    EXPECT_NEAR (rampPhase (*engine), 0.25, 1e-6);

    // The running phase after 7 samples at 2 Hz; a host position within 0.002 cycle keeps it.
    const double running = 0.25 + 7.0 / 24000.0;
    // 0.0019 is inside the tolerance, so the phase runs on undisturbed; the 0.0021 in the next
    // step is outside and makes it jump to the host position.
    engine->setTransport (120.0, 10.0 + running + 0.0019, true);
    engine->processBlock (16);
    EXPECT_NEAR (rampPhase (*engine), running, 1e-6);

    const double later = running + 16.0 / 24000.0;
    engine->setTransport (120.0, 10.0 + later + 0.0021, true);
    engine->processBlock (16);
    EXPECT_NEAR (rampPhase (*engine), later + 0.0021, 1e-6);

    engine->setTransport (121.0, 10.0, true); // a tempo change unlocks
    EXPECT_FALSE (engine->isLocked());
    engine->setTransport (121.0, 0.0, false);
    engine->processBlock (16);
    EXPECT_FALSE (engine->isLocked());
}

TEST_F (LfoEngineTest, SeededResetGivesRepeatableStartPhases)
{
    settings = { free (2.0f, kLfoRamp), free (2.0f, kLfoRamp), free (2.0f, kLfoRamp) };
    engine->setSettings (settings);
    // Seed 0 starts the phases at 0, where a ramp reads -1. Other seeds spread the LFOs, and equal
    // ramp values would mean equal phases.
    engine->reset (0);
    EXPECT_FLOAT_EQ (engine->currentValue (1), -1.0f);

    engine->reset (0x4D31414E414C4F47ull);
    const float first = engine->currentValue (0), second = engine->currentValue (1), third = engine->currentValue (2);
    EXPECT_NE (first, second);
    EXPECT_NE (second, third);
    // Moves the phases on, so the second reset has to overwrite them to give the same values
    // again.
    engine->processBlock (100);
    engine->reset (0x4D31414E414C4F47ull);
    EXPECT_EQ (engine->currentValue (0), first);
    EXPECT_EQ (engine->currentValue (2), third);
}

TEST_F (LfoEngineTest, OutputsAreTheBlockMeanAndOversizedBlocksAreRefused)
{
    setFirst (free (20.0f, kLfoRamp));
    // 149 full periods of 16 samples make 2384; the remaining 11 form the 150th segment.
    ASSERT_EQ (engine->processBlock (2395), 150u);
    double sum = 0.0;
    for (std::uint64_t s = 0; s < 2395; ++s)
        sum += engine->valueAt (0, s);
    EXPECT_NEAR (engine->output (0), sum / 2395.0, 1e-6);

    const float before = engine->currentValue (0);
    // A refused block does not advance the phase. The getters then report the current value and a
    // plain 16-sample spacing, and the next block still finds its control point 5 samples away.
    EXPECT_EQ (engine->processBlock (LfoEngine::kMaxBlock + 1), 0u);
    EXPECT_EQ (engine->segmentCount(), 0u);
    EXPECT_EQ (engine->output (0), before);
    EXPECT_EQ (engine->valueAt (0, 10), before);
    EXPECT_EQ (engine->samplesToNextControlPoint (10), 16u);

    // One short segment of 5 samples, then 4096 more for the rest.
    EXPECT_EQ (engine->processBlock (LfoEngine::kMaxBlock), 4097u); // 5 samples to the next control point first
    EXPECT_EQ (engine->processBlock (0), 0u);
}

TEST_F (LfoEngineTest, EditableShapesAreReadPerSampleAndSplitAtTheirPoints)
{
    mod::EditableShape line;
    line.count = 2;
    line.points[0] = { 0.0f, -1.0f, 0.0f, 0 };
    line.points[1] = { 1.0f, 1.0f, 0.0f, 0 };
    line.points[2] = line.points[3] = {};
    engine->setEditableShape (0, line);
    setFirst (free (20.0f, kLfoEditable));
    engine->processBlock (2400);
    // Positions such as 5, 17 and 2399 lie between control points and must still match the line
    // itself.
    for (std::uint64_t s : { 0u, 5u, 17u, 1200u, 2399u })
        EXPECT_NEAR (engine->valueAt (0, s), -1.0f + 2.0f * static_cast<float> (s) / 2400.0f, 1e-5f) << s;
    EXPECT_NEAR (engine->output (0), 0.0f, 1e-3f);
    // The masks hold one bit per LFO, so 7 means all three. The first mask covers voice routes,
    // the second global ones.
    engine->setRouteMasks (7, 0); // feeding no global route: the output is the current value
    engine->processBlock (100);
    EXPECT_EQ (engine->output (0), engine->currentValue (0));
    engine->setRouteMasks (7, 7);

    // The default shape turns at 0.25 and 0.75: at 19 Hz the phase passes 0.25 after 631.6 samples.
    engine->setEditableShape (0, mod::EditableShape {});
    settings[0].rateHz = 19.0f;
    engine->setSettings (settings);
    engine->reset (0);
    // 624 is 39 * 16, so the next block starts on a control point. The shape's corner at 631.6
    // counts from sample 632, which is 8 samples into that block.
    engine->processBlock (624);
    engine->processBlock (32);
    EXPECT_EQ (engine->samplesToNextControlPoint (0), 8u);
    EXPECT_EQ (engine->samplesToNextControlPoint (8), 8u); // then the control period's end
    // With no voice route the shape's points no longer split the block, and the full control
    // period remains.
    engine->setRouteMasks (0, 7);
    EXPECT_EQ (engine->samplesToNextControlPoint (0), 16u);
    engine->setEditableShape (9, line); // ignored
}

TEST_F (LfoEngineTest, EditableShapesRestartAndLockLikeBuiltInOnes)
{
    mod::EditableShape line;
    line.count = 2;
    // Clears the points of the default shape before the two ends of the line are set.
    line.points = {};
    line.points[1] = { 1.0f, 1.0f, 0.0f, 0 };
    line.points[0] = { 0.0f, -1.0f, 0.0f, 0 };
    engine->setEditableShape (0, line);
    engine->setEditableShape (1, line);
    settings[0] = restarting (kLfoEditable, 180.0f);
    settings[1] = synced (3, kLfoEditable);
    engine->setSettings (settings);
    engine->processBlock (9);
    engine->retrigger (4);
    engine->setTransport (120.0, 7.75, true);
    engine->processBlock (32);

    // 180 degrees is phase 0.5. The retrigger sits at sample 4, so sample 20 below is 16 steps of
    // 2 / 24000 further on.
    EXPECT_NEAR (engine->valueAt (0, 4), 0.0f, 1e-6f); // half a cycle in: the line's middle
    EXPECT_NEAR (engine->valueAt (0, 20), 16.0f * 2.0f / 24000.0f, 1e-6f);
    EXPECT_NEAR (engine->valueAt (1, 0), 0.5f, 1e-6f); // locked to 0.75 of the quarter note
    EXPECT_NEAR (engine->valueAt (1, 31), 0.5f + 31.0f * 2.0f / 24000.0f, 1e-6f);
    EXPECT_TRUE (engine->isLocked());
    engine->setTransport (120.0, 7.8, false); // stopping unlocks
    EXPECT_FALSE (engine->isLocked());
}

TEST_F (LfoEngineTest, SwitchingToAndFromTheEditableShapeKeepsThePhase)
{
    setFirst (free (20.0f, kLfoRamp));
    engine->processBlock (600 + 5);
    // 605 of 2400 samples put the phase near 0.252. It is read from the ramp now, since the
    // editable shape would not give it back directly.
    const double phase = (engine->currentValue (0) + 1.0) * 0.5;
    settings[0].shape = kLfoEditable;
    engine->setSettings (settings);
    engine->setEditableShape (0, mod::EditableShape {});
    EXPECT_NEAR (engine->currentValue (0), evaluateEditableShape (mod::EditableShape {}, phase), 1e-4f);
    engine->processBlock (600);
    settings[0].shape = kLfoRamp;
    engine->setSettings (settings);
    engine->processBlock (1);
    // The 600 samples run under the editable shape are a quarter cycle at 20 Hz, so the ramp
    // resumes that much later, near 0.502 and still before the wrap.
    EXPECT_NEAR ((engine->valueAt (0, 0) + 1.0) * 0.5, phase + 0.25, 1e-4);
}

TEST_F (LfoEngineTest, RoutesAreSortedByTheDestinationsLevel)
{
    setFirst (free (2.0f));
    EXPECT_TRUE (engine->hasVoiceRoute()); // destination 0, cutoff
    EXPECT_FALSE (engine->hasGlobalRoute());
    settings[0].destination = 16; // delay mix
    engine->setSettings (settings);
    EXPECT_TRUE (engine->hasGlobalRoute());
    // A route with depth 0 does not count, even though its destination is still set.
    settings[0].depthPercent = 0.0f;
    engine->setSettings (settings);
    EXPECT_FALSE (engine->hasGlobalRoute());
}

TEST_F (LfoEngineTest, BlocksRunWithoutAllocationOrLocks)
{
    settings = { restarting (kLfoSine), free (3.0f, kLfoEditable), synced (2, kLfoSampleAndHold) };
    engine->setSettings (settings);
    mod::EditableShape shape;
    // Starts counting after the settings and the shape exist. Shape change, transport, retriggers,
    // processing and the getters all run under it.
    tarvelo::test::RealtimeGuard guard;
    engine->setEditableShape (1, shape);
    engine->setTransport (128.0, 3.5, true);
    engine->retrigger (7);
    engine->retrigger (300);
    engine->processBlock (512);
    float sum = 0.0f;
    // Walks the block from one control point to the next, the way the segments are meant to be
    // read; the retriggers at 7 and 300 add stops of their own.
    for (std::uint64_t s = 0; s < 512; s += engine->samplesToNextControlPoint (s))
        sum += engine->valueAt (0, s) + engine->valueAt (1, s) + engine->valueAt (2, s);
    EXPECT_TRUE (std::isfinite (sum));
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
}
} // namespace tarvelo::dsp

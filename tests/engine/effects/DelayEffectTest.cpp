/*
 * Checks the delay effect from outside: signals go in through process, and the output shows the
 * mix law, the read positions, ring-out, faults and limits. The first tests apply settings before
 * preparing and then feed impulses or noise in blocks of 256. The fixture carries one unbroken
 * ramp across its calls, so its tests depend on the order of their run calls. The last part
 * renders lists of phases through two delays side by side, one of them switched to the reference
 * loop, and demands equal bits at each lane width tried.
 */
#include "engine/effects/DelayEffect.h"
#include "engine/voice/LaneKernels.h"

#include "support/RealtimeGuard.h"
#include "support/WidestLanes.h"
#include "tests/engine/effects/EffectTestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
using test::StereoBuffer;

constexpr double kRate = 48000.0;
constexpr std::size_t kBlock = 256;

// Feedback, mix, drift and color are percentages, so 35.0f feedback is a gain of 0.35. Fields not
// set here, such as sync and division, keep their defaults.
DelayChainSettings settingsOf (float timeMs, float feedback, float mix, bool active = true, float drift = 0.0f,
                               float color = 0.0f)
{
    DelayChainSettings s;
    s.timeMs = timeMs;
    s.feedback = feedback;
    s.mix = mix;
    s.active = active;
    s.drift = drift;
    s.color = color;
    return s;
}

// Settings first, so that preparing snaps every ramp to them.
void prepareDelay (DelayEffect& delay, const DelayChainSettings& s)
{
    delay.applyChainSettings (s);
    // ASSERT_TRUE needs a function that returns void. On failure it leaves this helper alone, and
    // the calling test goes on.
    ASSERT_TRUE (delay.prepareToPlay (kRate, kBlock));
}

// The index at must be below n, as nothing checks it.
StereoBuffer impulse (std::size_t n, std::size_t at = 0)
{
    StereoBuffer b (n);
    b.left[at] = b.right[at] = 1.0f;
    return b;
}

TEST (DelayEffectTest, MixLawIsEqualPower)
{
    // The gains follow wet = sqrt (mix / 100) and dry = sqrt (1 - mix / 100), so their squares add
    // up to 1: mix 25 gives 0.25 + 0.75.
    struct Case
    {
        float mix;
        float dryGain, wetGain;
    };
    const Case cases[] = { { 0.0f, 1.0f, 0.0f }, { 25.0f, std::sqrt (0.75f), 0.5f },
                           { 50.0f, std::sqrt (0.5f), std::sqrt (0.5f) }, { 100.0f, 0.0f, 1.0f } };
    for (const Case& c : cases)
    {
        DelayEffect delay;
        prepareDelay (delay, settingsOf (100.0f, 35.0f, c.mix));
        // 10000 samples hold the repeats at 4800 and 9600 and end before a third one at 14400.
        StereoBuffer b = impulse (10000);
        test::processInBlocks (delay, b, kBlock);
        EXPECT_FLOAT_EQ (b.left[0], c.dryGain) << "mix " << c.mix;
        EXPECT_FLOAT_EQ (b.left[4800], c.wetGain) << "100 ms at 48 kHz";
        EXPECT_FLOAT_EQ (b.right[9600], c.wetGain * 0.35f) << "second repeat at 35 % feedback";
        // Exact zeros can be demanded because 100 ms is a whole 4800 samples: the read hits one
        // slot and spreads nothing to its neighbours.
        for (std::size_t i = 1; i < b.size(); ++i)
        {
            if (i != 4800 && i != 9600)
            {
                ASSERT_EQ (b.left[i], 0.0f) << i;
            }
        }
    }
}

TEST (DelayEffectTest, MixZeroIsTransparent)
{
    DelayEffect delay;
    // High feedback keeps the lines full of echoes, so even a trace of them in the output would
    // break the exact comparison.
    prepareDelay (delay, settingsOf (20.0f, 90.0f, 0.0f));
    const StereoBuffer in = test::noise (20000, 1.0f);
    StereoBuffer out = in;
    test::processInBlocks (delay, out, kBlock);
    EXPECT_EQ (out.left, in.left);
    EXPECT_EQ (out.right, in.right);
}

// With a linear ramp in and the wet signal out, n - out / slope is the delay in samples.
class DelayTimeFixture : public ::testing::Test
{
protected:
    // A power of two, so the product with a position is exact in a float as long as the position
    // stays below 2^24.
    static constexpr float kSlope = 1.0f / 4096.0f;
    // run works in whole chunks, so its n has to be a multiple of 48 for the number of recorded
    // delays to equal n. A 20 ms crossfade is 960 samples, or 20 chunks.
    static constexpr std::size_t kChunk = 48;

    // Mix 100 removes the dry ramp and feedback 0 removes the repeats, which leaves the plain read
    // of the line in the output.
    void SetUp() override { prepareDelay (delay, settingsOf (375.0f, 0.0f, 100.0f)); }

    // Runs n samples of the ramp and records the delay of each.
    void run (std::size_t n, float timeMs)
    {
        // Applied once before the first chunk, so a time change starts exactly at the first sample
        // this call records.
        delay.applyChainSettings (settingsOf (timeMs, 0.0f, 100.0f));
        for (std::size_t done = 0; done < n; done += kChunk)
        {
            StereoBuffer b (kChunk);
            for (std::size_t i = 0; i < kChunk; ++i)
                b.left[i] = b.right[i] = static_cast<float> (position + i) * kSlope;
            delay.process (b.left.data(), b.right.data(), kChunk);
            // Position 24479 with an output of 3479 / 4096 gives a delay of 24479 - 3479 = 21000
            // samples.
            for (std::size_t i = 0; i < kChunk; ++i)
                delays.push_back (static_cast<double> (position + i) - b.left[i] / kSlope);
            position += kChunk;
        }
    }

    DelayEffect delay;
    // Carries on from one run to the next. Starting again at 0 would put a step into the ramp and
    // spoil the delays measured across it.
    std::size_t position = 0;
    std::vector<double> delays;
};

TEST_F (DelayTimeFixture, TimeChangeCrossfadesReadPositionsOver20Ms)
{
    // 375 ms is 18000 samples, so after 24000 samples the read lies well inside the ramp and not
    // in the silence before it.
    run (24000, 375.0f);
    const std::size_t start = delays.size();
    run (2400, 500.0f);
    EXPECT_NEAR (delays[start - 1], 18000.0, 0.1);
    // The delay moves by 6000 / 960 = 6.25 samples per sample. At k = 480 it is halfway, at 21000.
    // At k = 960 the read is at 24959 - 24000 = 959, still inside the ramp.
    for (std::size_t k = 1; k <= 960; ++k)
        ASSERT_NEAR (delays[start + k - 1], 18000.0 + 6000.0 * static_cast<double> (k) / 960.0, 0.1) << k;
    EXPECT_NEAR (delays.back(), 24000.0, 0.1);
}

TEST_F (DelayTimeFixture, TimeArrivingDuringCrossfadeWaitsForItsEnd)
{
    run (24000, 375.0f);
    const std::size_t start = delays.size();
    // Half of the 960 sample crossfade, so the next time arrives while it is still running.
    run (480, 500.0f);
    run (480, 250.0f);  // pending: starts when the first crossfade ends
    run (1200, 250.0f); // the same pending time again changes nothing
    EXPECT_NEAR (delays[start + 959], 24000.0, 0.1) << "first crossfade ends on its own schedule";
    // The second crossfade begins on the sample after the first one ends and again takes 960
    // samples, now 12.5 samples of delay per sample.
    for (std::size_t k = 1; k <= 960; ++k)
        ASSERT_NEAR (delays[start + 959 + k], 24000.0 - 12000.0 * static_cast<double> (k) / 960.0, 0.1) << k;
    // The three runs add up to 2160 samples, beyond the 1920 that two crossfades in a row need.
    EXPECT_NEAR (delays.back(), 12000.0, 0.1);
}

TEST_F (DelayTimeFixture, TimeEqualToTheRunningTargetIsDropped)
{
    run (24000, 375.0f);
    const std::size_t start = delays.size();
    run (240, 500.0f);
    run (240, 250.0f); // pending...
    run (2400, 500.0f); // ...dropped again by the running target
    EXPECT_NEAR (delays[start + 959], 24000.0, 0.1);
    // 2880 samples have passed since the first change. Had 250 ms stayed pending, its crossfade
    // would have ended at sample 1920 and the delay here would be 12000.
    EXPECT_NEAR (delays.back(), 24000.0, 0.1);
}

TEST (DelayEffectTest, SwitchedOffEchoesRingOutThenTheLinesAreDropped)
{
    DelayEffect delay;
    const DelayChainSettings on = settingsOf (20.0f, 90.0f, 100.0f, true);
    prepareDelay (delay, on);
    // 20 ms is 960 samples, so the echoes come at 960, 1920, 2880 and 3840, and the fifth falls on
    // the first sample of the next buffer.
    StereoBuffer b = impulse (4800);
    test::processInBlocks (delay, b, kBlock);

    // Off: no new input enters, the echoes already in the lines keep repeating.
    delay.applyChainSettings (settingsOf (20.0f, 90.0f, 100.0f, false));
    // 2000 lies between the old echoes at 1920 and 2880, and 2960 lies off their grid too, so the
    // new impulse can be told from them.
    StereoBuffer ringing = impulse (4800, 2000);
    test::processInBlocks (delay, ringing, kBlock);
    EXPECT_EQ (ringing.left[2000], 1.0f) << "dry gain back at 1";
    // Sample 960 here is sample 5760 of the whole render, the sixth multiple of 960. The first
    // echo has gain 1, so the sixth has 0.9^5 = 0.59.
    EXPECT_NEAR (ringing.left[960], std::pow (0.9f, 5.0f), 1e-5f) << "the sixth echo still sounds";
    EXPECT_EQ (ringing.left[2960], 0.0f) << "the new impulse was not fed";

    // Quiet for the delay time plus 6 samples (the echoes fall below 1e-5 in about 2.2 s).
    StereoBuffer tail (static_cast<std::size_t> (4.0 * kRate));
    test::processInBlocks (delay, tail, kBlock);

    // Switched on again, the delay starts from silence: nothing of the old echoes is left.
    delay.applyChainSettings (on);
    // Ten delay times long, so anything left in the lines would come round to the output.
    StereoBuffer after (9600);
    test::processInBlocks (delay, after, kBlock);
    for (std::size_t i = 0; i < after.size(); ++i)
        ASSERT_EQ (after.left[i], 0.0f) << i;
}

TEST (DelayEffectTest, LinesKeepTheirEchoesWithoutTheFlush)
{
    // Control for the test above: while on, echoes of the same age still sound (below 1e-5).
    DelayEffect delay;
    prepareDelay (delay, settingsOf (20.0f, 90.0f, 100.0f, true));
    // As long as the three buffers that come before the final check in the test above: 4800 + 4800
    // + 192000 = 201600 samples.
    StereoBuffer b = impulse (4800 * 2 + static_cast<std::size_t> (4.0 * kRate));
    test::processInBlocks (delay, b, kBlock);
    float lastEcho = 0.0f;
    // One delay time holds exactly one echo. It is number 209, at sample 200640, with a gain of
    // 0.9^208, about 3e-10.
    for (std::size_t i = b.size() - 960; i < b.size(); ++i)
        lastEcho = std::max (lastEcho, std::fabs (b.left[i]));
    EXPECT_GT (lastEcho, 0.0f);
    EXPECT_LT (lastEcho, 1e-5f);
}

TEST (DelayEffectTest, StartsFlushedWhenPreparedOff)
{
    DelayEffect delay;
    // If the delay ran at mix 50, the dry impulse would come out as 0.707 and an echo would follow
    // at 960.
    prepareDelay (delay, settingsOf (20.0f, 90.0f, 50.0f, false));
    const StereoBuffer in = impulse (4800);
    StereoBuffer out = in;
    test::processInBlocks (delay, out, kBlock);
    EXPECT_EQ (out.left, in.left);
}

TEST (DelayEffectTest, NanLatchesTheFaultUntilTheNextClear)
{
    DelayEffect delay;
    prepareDelay (delay, settingsOf (20.0f, 80.0f, 50.0f));
    // Fills the lines, so that there is a wet part for the fault to cut off.
    StereoBuffer warm = test::noise (4800, 0.5f);
    test::processInBlocks (delay, warm, kBlock);

    StereoBuffer in = test::noise (9600, 0.5f, 9);
    // The NaN is in the left channel only, yet from this sample on both channels must pass dry.
    in.left[100] = std::numeric_limits<float>::quiet_NaN();
    StereoBuffer expected = in;
    // The bad sample has to come out as 0. Comparing with a NaN would fail in any case, since NaN
    // equals nothing.
    expected.left[100] = 0.0f;
    StereoBuffer out = in;
    test::processInBlocks (delay, out, kBlock);
    for (std::size_t i = 100; i < out.size(); ++i)
    {
        ASSERT_EQ (out.left[i], expected.left[i]) << i;
        ASSERT_EQ (out.right[i], expected.right[i]) << i;
    }
    EXPECT_NE (out.left[99], expected.left[99]) << "wet before the fault";

    // A clear resumes with empty lines: silence in, silence out, then a fresh echo.
    delay.reset();
    // The impulse waits until 1000, longer than the 960 sample delay, so leftovers in the lines
    // would sound before it.
    StereoBuffer after = impulse (4800, 1000);
    test::processInBlocks (delay, after, kBlock);
    for (std::size_t i = 0; i < 1000; ++i)
        ASSERT_EQ (after.left[i], 0.0f) << i;
    EXPECT_FLOAT_EQ (after.left[1000], std::sqrt (0.5f));
    // 1000 + 960: the echo has the wet gain of mix 50, which shows that the fault is gone and the
    // settings have survived the reset.
    EXPECT_FLOAT_EQ (after.left[1960], std::sqrt (0.5f));
}

TEST (DelayEffectTest, NonFiniteSettingFaultsAtTheNextBlock)
{
    DelayEffect delay;
    prepareDelay (delay, settingsOf (20.0f, 50.0f, 50.0f));
    DelayParams p = delay.getParams();
    p.feedbackPercent = std::numeric_limits<float>::infinity();
    // setParams takes the value without the chain adapter in between. The stored feedback reads
    // back as a finite 35, and the fault shows only when a block is processed.
    delay.setParams (p);
    EXPECT_EQ (delay.getParams().feedbackPercent, 35.0f);

    const StereoBuffer in = impulse (4800);
    StereoBuffer out = in;
    test::processInBlocks (delay, out, kBlock);
    // A running delay would scale the impulse by 0.707 at mix 50, so equality proves the dry path.
    EXPECT_EQ (out.left, in.left) << "passes dry";
}

TEST (DelayEffectTest, FeedbackIsLimitedTo90Percent)
{
    DelayEffect delay;
    DelayParams p;
    p.feedbackPercent = 150.0f;
    delay.setParams (p);
    EXPECT_EQ (delay.getParams().feedbackPercent, 90.0f);
}

TEST (DelayEffectTest, PrepareAcceptsOnlyRatesFrom1000To768000)
{
    for (const test::PrepareCase& c : test::prepareCases (1000.0, 768000.0))
    {
        DelayEffect delay;
        EXPECT_EQ (delay.prepareToPlay (c.rate, c.maxBlock), c.ok) << c.rate;
        EXPECT_EQ (delay.isPrepared(), c.ok);
    }

    DelayEffect released;
    // At mix 100 a delay that still worked would mute the dry impulse, so the equal output below
    // shows that release stops the processing.
    prepareDelay (released, settingsOf (20.0f, 50.0f, 100.0f));
    released.releaseResources();
    const StereoBuffer in = impulse (2000);
    StereoBuffer out = in;
    test::processInBlocks (released, out, kBlock);
    EXPECT_EQ (out.left, in.left);
}

TEST (DelayEffectTest, EveryRepeatPassesTheDriftStageAgain)
{
    // Colour darkens each echo once more: the second repeat is duller than feedback alone makes it.
    DelayEffect delay;
    prepareDelay (delay, settingsOf (20.0f, 60.0f, 100.0f, true, 0.0f, 100.0f));
    StereoBuffer b = impulse (3000);
    test::processInBlocks (delay, b, kBlock);
    // The filter smears an echo over the samples that follow it, so the peak is searched over 200
    // samples from where the echo starts.
    auto peak = [&b] (std::size_t from) {
        float m = 0.0f;
        for (std::size_t i = from; i < from + 200; ++i)
            m = std::max (m, std::fabs (b.left[i]));
        return m;
    };
    const float first = peak (960);
    const float second = peak (1920);
    EXPECT_GT (first, 0.05f);
    EXPECT_LT (first, 0.9f) << "the first echo is already filtered";
    // Feedback alone would give 0.6 of the first peak. The extra 0.9 demands a further loss from
    // the second filtering: a first peak of 0.5 allows less than 0.27, not 0.3.
    EXPECT_LT (second, 0.6f * first * 0.9f);
}

TEST (DelayEffectTest, ProcessNeitherAllocatesNorLocks)
{
    DelayChainSettings s = settingsOf (300.0f, 70.0f, 40.0f, true, 50.0f, 30.0f);
    DelayEffect delay;
    prepareDelay (delay, s);
    StereoBuffer b = test::noise (kBlock * 8, 1.0f);
    // Created after the delay and the buffer, whose set-up may allocate, so that only the calls
    // below are counted.
    tarvelo::test::RealtimeGuard guard;
    test::processInBlocks (delay, b, kBlock);
    // Time change, switch-off, reset and NaN input each follow while the guard counts, so more
    // than the steady path is covered.
    s.timeMs = 800.0f;
    s.active = false;
    delay.applyChainSettings (s);
    test::processInBlocks (delay, b, kBlock);
    delay.reset();
    b.left[3] = std::numeric_limits<float>::quiet_NaN();
    test::processInBlocks (delay, b, kBlock);
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
}

// One stretch of a render: the settings it runs at, its length and what happens at its start.
struct Phase
{
    DelayChainSettings settings;
    // Need not be a multiple of a block length, as the last block of a phase is cut to fit.
    std::size_t samples;
    enum class Event
    {
        none,
        clear,      // requestClear
        nan,        // a NaN mid-block: the delay faults until the next clear
        overflow,   // input so loud that the line's next sample overflows
        tiny,       // the lines cleared, then input below their flush threshold all through the phase
        tempo,      // host tempo 137 bpm
    } event = Event::none;
};

// The first phase also supplies the settings the delays are prepared with, so phases must not be
// empty.
struct RunCase
{
    const char* name;
    double sampleRate;
    std::vector<Phase> phases;
};

DelayChainSettings at (float timeMs, float feedback, float mix, float drift = 0.0f, float color = 0.0f)
{
    return settingsOf (timeMs, feedback, mix, true, drift, color);
}

DelayChainSettings off (DelayChainSettings s)
{
    s.active = false;
    return s;
}

// The free time stays in s and is used while no tempo is known. At 137 bpm division 2 is a quarter
// note, 60000 / 137 = 438 ms.
DelayChainSettings synced (DelayChainSettings s, std::int32_t division)
{
    s.sync = true;
    s.division = division;
    return s;
}

using Event = Phase::Event;

// Phases run on without a new prepare, so each starts with the lines and ramps the last one left.
// In the mid-block case, 300 and 700 samples are both shorter than the 960 sample crossfade, so
// new times arrive while one is running. In the switched-off case, 30000 samples at 20 ms and 50 %
// give about 31 halvings, enough to ring out.
std::vector<RunCase> cases()
{
    const auto settled = at (375.0f, 35.0f, 20.0f);
    return {
        { "default", 48000.0, { { settled, 60000 } } },
        { "long delay, full feedback", 44100.0, { { at (2000.0f, 100.0f, 100.0f), 200000 } } },
        // A delay in samples with every bit of the double in use: the read point rounds differently
        // where the read position doubles, so some runs read at more than one point
        { "inexact delay", 44100.0, { { at (113.7f, 60.0f, 50.0f), 100000 }, { at (375.01f, 60.0f, 50.0f), 200000 } } },
        { "feedback 0 and 50", 96000.0, { { at (500.0f, 0.0f, 50.0f), 60000 }, { at (500.0f, 50.0f, 70.0f), 60000 } } },
        { "shortest delay", 44100.0, { { at (20.0f, 90.0f, 100.0f), 30000 }, { at (20.0f, 50.0f, 30.0f), 20000 } } },
        // 20 and 40 samples of delay: runs shorter than a block, or none
        { "delay shorter than a run", 1000.0, { { at (20.0f, 90.0f, 60.0f), 5000 }, { at (40.0f, 80.0f, 100.0f), 5000 },
                                                { at (21.5f, 60.0f, 40.0f), 5000 } } },
        { "time changes mid-block", 48000.0,
          { { settled, 20000 }, { at (113.7f, 60.0f, 20.0f), 300 }, { at (800.0f, 60.0f, 20.0f), 700 },
            { at (1234.5f, 60.0f, 20.0f), 30000 }, { at (33.3f, 70.0f, 0.0f), 20000 } } },
        { "tempo sync", 48000.0,
          { { synced (settled, 2), 10000, Event::tempo }, { synced (settled, 9), 20000 }, { synced (settled, 7), 20000 },
            { settled, 10000 } } },
        { "drift and colour moving", 48000.0,
          { { settled, 20000 }, { at (375.0f, 50.0f, 40.0f, 40.0f, 30.0f), 20000 }, { at (375.0f, 50.0f, 40.0f), 30000 },
            { at (375.0f, 50.0f, 40.0f, 0.0f, 60.0f), 9000 }, { at (375.0f, 50.0f, 40.0f), 20000 },
            { at (375.0f, 50.0f, 40.0f, 100.0f, 0.0f), 8000 }, { at (375.0f, 50.0f, 40.0f), 30000 } } },
        { "mix and feedback ramps", 96000.0,
          { { settled, 20000 }, { at (375.0f, 90.0f, 100.0f), 500 }, { at (375.0f, 10.0f, 0.0f), 3000 },
            { at (375.0f, 60.0f, 55.0f), 20000 } } },
        { "switched off, rung out, on again", 48000.0,
          { { at (20.0f, 50.0f, 50.0f), 10000 }, { off (at (20.0f, 50.0f, 50.0f)), 30000 }, { at (25.0f, 40.0f, 50.0f), 10000 },
            { off (at (300.0f, 90.0f, 100.0f)), 30000 }, { at (300.0f, 40.0f, 50.0f), 10000 } } },
        // The flush's stage reset waits for the line to be live again, and then snaps to the drift set meanwhile.
        { "drift set while rung out", 48000.0,
          { { at (20.0f, 50.0f, 50.0f), 10000 }, { off (at (20.0f, 50.0f, 50.0f)), 30000 },
            { off (at (20.0f, 50.0f, 50.0f, 40.0f, 30.0f)), 5000 }, { at (20.0f, 50.0f, 50.0f, 40.0f, 30.0f), 10000 } } },
        { "faults and clears", 48000.0,
          { { settled, 10000 }, { settled, 5000, Event::nan }, { settled, 10000, Event::clear },
            { at (100.0f, 90.0f, 100.0f), 10000, Event::overflow }, { settled, 10000, Event::clear },
            { at (20.01f, 35.0f, 20.0f), 8000, Event::tiny } } },
    };
}

// Runs once per delay on the same input buffer, so changes to the input must give the same result
// when made twice: assign values here, don't scale them.
void applyEvent (Event event, DelayEffect& delay, test::StereoBuffer& in)
{
    // Blocks have at least one sample, so the index is valid. A block of one sample has its middle
    // at 0.
    const std::size_t middle = in.size() / 2;
    switch (event)
    {
        case Event::clear:
            delay.requestClear();
            break;
        case Event::nan:
            in.left[middle] = std::numeric_limits<float>::quiet_NaN();
            break;
        case Event::overflow:
            in.left[middle] = in.right[middle] = 3.0e38f;
            break;
        case Event::tiny:
            // Just the clear belongs here. compareRuns scales the input itself, once per block,
            // because this function sees only the first block of a phase.
            delay.requestClear();
            break;
        case Event::tempo:
            delay.setHostTempo (137.0);
            break;
        case Event::none:
            break;
    }
}

// Renders a case through a delay in blocks of 1..1024, fast and reference side by side.
void compareRuns (const RunCase& c)
{
    // Both get the same calls in the same order, so a difference in the output can come only from
    // the loop that rendered it.
    DelayEffect fast, reference;
    reference.setReferenceLoop (true);
    for (auto* delay : { &fast, &reference })
    {
        delay->applyChainSettings (c.phases.front().settings);
        ASSERT_TRUE (delay->prepareToPlay (c.sampleRate, 1024));
    }
    // The list adds up to 2394 samples. In a phase of 60000 it goes round 25 times and leaves 150,
    // so the next 256 is cut to 150.
    const std::size_t blocks[] { 256, 1, 1024, 77, 64, 15, 300, 129, 16, 512 };
    std::size_t done = 0, b = 0;
    for (const auto& phase : c.phases)
    {
        // b is not set back between phases, so phases begin at different places in the list of
        // lengths.
        for (std::size_t inPhase = 0; inPhase < phase.samples; ++b)
        {
            const auto n = std::min (blocks[b % std::size (blocks)], phase.samples - inPhase);
            // The number of samples done gives each block its own noise and makes a failing block
            // the same on the next run.
            auto in = test::noise (n, 0.5f, static_cast<std::uint32_t> (done + 1));
            // Read between slots, tiny neighbours of opposite sign add up above the threshold.
            for (std::size_t i = 0; phase.event == Event::tiny && i < n; ++i)
                in.left[i] = in.right[i] = in.left[i] * 3.6e-20f;
            for (auto* delay : { &fast, &reference })
            {
                if (inPhase == 0)
                    applyEvent (phase.event, *delay, in);
                // Comes after the event, because a synced time is worked out from the tempo known
                // when the settings are applied.
                delay->applyChainSettings (phase.settings);
            }
            // process works in place. Both outputs need the same input, so one renders into the
            // copy and the other into in.
            auto out = in;
            fast.process (out.left.data(), out.right.data(), n);
            reference.process (in.left.data(), in.right.data(), n);
            for (std::size_t i = 0; i < n; ++i)
            {
                // Bytes are compared because == would take -0 for +0 and would reject two equal
                // NaNs.
                ASSERT_EQ (std::memcmp (&out.left[i], &in.left[i], sizeof (float)), 0)
                    << c.name << ": left, sample " << done + i << " of block " << b;
                ASSERT_EQ (std::memcmp (&out.right[i], &in.right[i], sizeof (float)), 0)
                    << c.name << ": right, sample " << done + i << " of block " << b;
            }
            inPhase += n;
            done += n;
        }
    }
}
} // namespace

// The delay's runs against its sample loop, bit for bit, in the widest lanes and the narrower builds.
TEST (DelayRunsTest, RunsMatchTheSampleLoopBitForBit)
{
    testing::WidestAgain restore;
    for (const auto width : testing::widthsThisCpuRuns ({ lanes::Width::avx512, lanes::Width::avx2, lanes::Width::baseline }))
    {
        // Set before compareRuns builds its delays, so a case runs under one limit from
        // preparation to its last block.
        lanes::widthLimit = width;
        for (const auto& c : cases())
        {
            // Adds the width to failure messages, as the same case names come up for each width.
            SCOPED_TRACE (static_cast<int> (width));
            compareRuns (c);
        }
    }
}
} // namespace tarvelo::dsp

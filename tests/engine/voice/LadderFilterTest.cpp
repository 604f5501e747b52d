/*
 * Checks the ladder filter against independent references: a linear model for small signals,
 * closed formulas for gains and glides, and the filter stepped alone for the batched, held-lane,
 * settled-span and vintage-run paths. The comparisons with the filter stepped alone copy it first,
 * so that both sides start from one state, then feed both the same input and ask for equal
 * outputs. Non-finite inputs are put in at known samples to see where a fault latches and which
 * neighbours keep running. The lane tests keep an order: hold, then begin or idle the lanes for a
 * sample, then step, and store before a filter's state is read back.
 */
#include "engine/voice/LadderFilter.h"

#include "engine/voice/FilterMath.h"
#include "engine/voice/LadderCoreLanes.h"
#include "engine/voice/LaneKernels.h"
#include "engine/voice/NoiseLanes.h"
#include "engine/voice/VoiceMath.h"
#include "SineResponse.h"
#include "support/WidestLanes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
// The check is an EXPECT because a fatal ASSERT returns without a value and so can't stand in a
// function that returns a filter.
LadderFilter prepared (double rate = 48000.0)
{
    LadderFilter f;
    EXPECT_TRUE (f.prepare (rate));
    return f;
}

// The reset comes after the parameters so that the filter starts on them at once; without it the
// cutoff would glide from its earlier value and the first samples would differ from the
// references.
LadderFilter preparedWith (double cutoffHz, double resonance, double driveDb)
{
    auto f = prepared();
    EXPECT_TRUE (f.setParameters (cutoffHz, resonance, driveDb));
    f.reset();
    return f;
}

// The ladder core with every tanh taken as its argument: four bilinear one-poles at twice the
// rate with the output fed back one oversampled step late, a held input and the two passes
// averaged.
struct LinearLadder
{
    // g is the bilinear one-pole coefficient at twice the rate, hence the 2 in the divisor: 1000
    // Hz at 48 kHz gives tan(0.0327), about 0.0327. The feedback k grows with the square of the
    // resonance, so 0.5 gives 1.125 and 0.9 gives 3.645.
    LinearLadder (double cutoffHz, double resonance, double driveDb, double rate = 48000.0)
        : g (std::tan (3.14159265358979323846 * cutoffHz / (2.0 * rate))),
          k (4.5 * resonance * resonance),
          drive (std::pow (10.0, driveDb / 20.0))
    {
    }

    double operator() (double x)
    {
        double sum = 0.0;
        for (int pass = 0; pass < 2; ++pass)
        {
            // y still holds the previous pass's output here, which is the late feedback. On the
            // first pass it comes from the call before, so y has to outlive the call.
            double u = drive * x - k * y;
            for (auto& state : s)
            {
                // Trapezoidal one-pole: the output mixes input and state, and the state is then
                // mirrored about that output. On a steady input u the state settles at u, so a
                // stage has unity gain at DC.
                u = (g * u + state) / (1.0 + g);
                state = 2.0 * u - state;
            }
            y = u;
            sum += y;
        }
        return sum / 2.0;
    }

    double g, k, drive;
    std::array<double, 4> s {};
    double y = 0.0;
};

// The refused calls on the prepared filter each put one argument out of range, so a pass can't
// come from another argument. The cutoff limit itself is accepted: 19845 Hz is 0.45 x 44100.
TEST (LadderFilterTest, RefusesOutOfRangeParameters)
{
    auto f = prepared (44100.0);
    EXPECT_FALSE (f.setParameters (19900.0, 0.5, 0.0)); // limit 19845 Hz
    EXPECT_TRUE (f.setParameters (19845.0, 0.5, 0.0));
    EXPECT_FALSE (f.setParameters (1000.0, 1.1, 0.0));
    EXPECT_FALSE (f.setParameters (1000.0, 0.5, 37.0));
    EXPECT_FALSE (f.setParameters (std::nan (""), 0.5, 0.0));
    LadderFilter unprepared;
    EXPECT_FALSE (unprepared.setParameters (1000.0, 0.5, 0.0));
    EXPECT_FALSE (unprepared.prepare (7000.0));
}

// These are the ends of the accepted ranges: resonance 0 and 1, drive -12 and 36 dB. The resets
// put the gains on their targets before they are read; 36 dB is 10^1.8, about 63.1.
TEST (LadderFilterTest, DriveAndFeedbackGains)
{
    auto f = prepared();
    ASSERT_TRUE (f.setParameters (1000.0, 1.0, 36.0));
    f.reset();
    EXPECT_DOUBLE_EQ (f.getFeedbackGain(), 4.5);
    EXPECT_NEAR (f.getDriveGain(), std::pow (10.0, 1.8), 1e-9);
    ASSERT_TRUE (f.setParameters (1000.0, 0.0, -12.0));
    f.reset();
    EXPECT_NEAR (f.getDriveGain(), 0.2511886, 1e-6);
}

TEST (LadderFilterTest, SelfOscillationStaysBoundedAndNonFiniteInputLatches)
{
    auto f = prepared();
    ASSERT_TRUE (f.setParameters (800.0, 1.0, 12.0));
    f.reset();
    // One unit impulse, then silence for a second. At resonance 1 the feedback gain is 4.5, above
    // the 4 at which an ideal four-pole loop starts to oscillate, so the tanh stages have to hold
    // the level.
    double peak = 0.0;
    for (int n = 0; n < 48000; ++n)
        peak = std::max (peak, std::abs (f.processSample (n == 0 ? 1.0 : 0.0)));
    EXPECT_TRUE (f.isReady());
    EXPECT_LE (peak, LadderFilter::kMaxMagnitude);
    // The fault outlasts its cause: the bad sample gives 0, the finite 0.5 after it gives 0 too,
    // and the filter runs again after a reset.
    EXPECT_EQ (f.processSample (std::nan ("")), 0.0);
    EXPECT_FALSE (f.isReady());
    EXPECT_EQ (f.processSample (0.5), 0.0);
    f.reset();
    EXPECT_TRUE (f.isReady());
}

TEST (LadderFilterTest, SmallSignalsFollowTheLinearisedPrototype)
{
    constexpr double kRate = 48000.0, kAmplitude = 1e-4; // tanh is linear to 1e-8 here
    // Cases where the linear loop is stable: at 5 kHz resonance 0.9 already self-oscillates.
    struct Case { double cutoff, resonance; };
    const Case cases[] { { 200.0, 0.0 }, { 200.0, 0.5 }, { 200.0, 0.9 }, { 1000.0, 0.0 }, { 1000.0, 0.5 },
                         { 1000.0, 0.9 }, { 5000.0, 0.0 }, { 5000.0, 0.5 } };
    for (const auto& c : cases)
        for (const double ratio : { 0.5, 1.0, 2.0 })
        {
            // Filter and model are built anew for each frequency, so no ringing from the last
            // measurement reaches the next. The lambda captures the filter by reference so that
            // its state carries from sample to sample within one measurement.
            auto filter = preparedWith (c.cutoff, c.resonance, 0.0);
            LinearLadder reference (c.cutoff, c.resonance, 0.0);
            const double hz = std::round (c.cutoff * ratio);
            const double got = test::sineGain ([&filter] (double x) { return filter.processSample (x); }, hz, kRate, kAmplitude);
            const double want = test::sineGain (reference, hz, kRate, kAmplitude);
            EXPECT_NEAR (got / want, 1.0, 1e-5) << c.cutoff << " Hz, resonance " << c.resonance << ", at " << hz << " Hz";
        }
    // Near the cutoff the resonance lifts the response, and a fourth order falls off beyond it.
    LinearLadder flat (1000.0, 0.0, 0.0), peaked (1000.0, 0.9, 0.0);
    EXPECT_NEAR (test::sineGain (flat, 1000.0, kRate), std::pow (0.5, 2.0), 0.02); // four poles of 1/sqrt(2) each
    // Without resonance the gain at the cutoff is about 0.25, so a product with 4 above 1 means
    // the peaked ladder is louder there, although its DC gain has dropped to 1 / 4.645, about
    // 0.22.
    EXPECT_GT (test::sineGain (peaked, 1000.0, kRate) * 4.0, 1.0);
}

TEST (LadderFilterTest, DcGainIsTheDriveOverOnePlusTheFeedback)
{
    struct Case { double resonance, driveDb; };
    for (const auto& c : { Case { 0.0, 0.0 }, Case { 0.5, 6.0 }, Case { 0.8, -12.0 }, Case { 0.7, 12.0 } })
    {
        auto f = preparedWith (1000.0, c.resonance, c.driveDb);
        // The input is small enough for tanh to act as its argument, and a second of it lets the
        // loop settle. Then y = drive * x - k * y holds, which gives the expected ratio.
        constexpr double x = 1e-5;
        double y = 0.0;
        for (int n = 0; n < 48000; ++n)
            y = f.processSample (x);
        // For resonance 0.5 and 6 dB this is 1.995 / (1 + 1.125), about 0.939. The tolerance is
        // relative, as the expected gains differ from case to case.
        const double expected = f.getDriveGain() / (1.0 + f.getFeedbackGain());
        EXPECT_NEAR (y / x, expected, 1e-6 * expected) << c.resonance << " " << c.driveDb;
        EXPECT_NEAR (f.getFeedbackGain(), 4.5 * c.resonance * c.resonance, 1e-12);
    }
}

TEST (LadderFilterTest, VintageBlendsCoreAndEngineBySmoothStepAndRestartsTheCoreFromReset)
{
    const auto input = [] (int n) { return 0.3 * std::sin (0.031 * n) + 0.2 * std::sin (0.0071 * n); };
    auto switching = preparedWith (1000.0, 0.3, 6.0);
    auto coreOnly = preparedWith (1000.0, 0.3, 6.0);
    int n = 0;
    // With vintage off the output must equal the plain core bit for bit. The 500 samples also give
    // the core a history, so a core that restarted at the switch would show up in the fade below.
    for (; n < 500; ++n)
        ASSERT_EQ (switching.processSample (input (n)), coreOnly.processSample (input (n)));

    // On: the engine starts from reset beside the running core.
    switching.setVintage (true, false);
    // Made at the moment of the switch, so it has none of the 500 samples behind it. The second
    // argument true puts vintage fully on at once, where false starts the fade.
    auto engineOnly = preparedWith (1000.0, 0.3, 6.0);
    engineOnly.setVintage (true, true);
    // A fade of 5 ms is 240 samples at 48 kHz.
    const double step = 1.0 / 240.0;
    double p = 0.0;
    for (int k = 0; k < 240; ++k, ++n)
    {
        // The position moves before it is used, so the first faded sample already has p = 1/240.
        // The smooth step then gives the engine's share: p = 0.25 gives 2.5 * 0.0625 = 0.15625.
        p = std::min (1.0, p + step);
        const double c = (3.0 - 2.0 * p) * p * p;
        const double x = input (n);
        const double blended = (1.0 - c) * coreOnly.processSample (x) + c * engineOnly.processSample (x);
        ASSERT_NEAR (switching.processSample (x), blended, 1e-12) << k;
    }
    for (int k = 0; k < 300; ++k, ++n)
        ASSERT_NEAR (switching.processSample (input (n)), engineOnly.processSample (input (n)), 1e-12);
    ASSERT_EQ (switching.getVintagePosition(), 1.0);
    // Sets the reference back to exactly 1, so that rounding from 240 additions isn't carried into
    // the way down.
    p = 1.0;

    // Off from the engine alone: the core restarts from its reset state.
    switching.setVintage (false, false);
    // A new filter rather than coreOnly, whose state dates from the end of the fade in. The engine
    // reference keeps running, since the engine sounds on until the fade is over.
    auto freshCore = preparedWith (1000.0, 0.3, 6.0);
    for (int k = 0; k < 240; ++k, ++n)
    {
        p = std::max (0.0, p - step);
        const double c = (3.0 - 2.0 * p) * p * p;
        const double x = input (n);
        const double blended = (1.0 - c) * freshCore.processSample (x) + c * engineOnly.processSample (x);
        ASSERT_NEAR (switching.processSample (x), blended, 1e-12) << k;
    }
    // The 241st sample after the switch no longer contains the engine, so equality is exact again
    // and not within a tolerance.
    EXPECT_EQ (switching.processSample (input (n)), freshCore.processSample (input (n))); // the core alone
    EXPECT_EQ (switching.getVintagePosition(), 0.0);
}

TEST (LadderFilterTest, VintageCrossfadesOverFiveMilliseconds)
{
    auto f = prepared();
    ASSERT_TRUE (f.setParameters (1000.0, 0.3, 0.0));
    f.reset();
    f.setVintage (true, false);
    // 239 samples leave the fade one step short and the next one completes it, which pins its
    // length to 240 samples from both sides.
    for (int n = 0; n < 239; ++n)
        f.processSample (0.1);
    EXPECT_LT (f.getVintagePosition(), 1.0);
    f.processSample (0.1);
    EXPECT_NEAR (f.getVintagePosition(), 1.0, 1e-9);
    EXPECT_TRUE (f.isReady());
}


// A step from 100 Hz to 10 kHz glides in pitch with a 5 ms one-pole: after n samples the
// log-cutoff has covered 1 - exp(-n / (0.005 x rate)) of the way; after a reset the new cutoff
// holds at once.
TEST (LadderFilterTest, CutoffStepGlidesWithAFiveMillisecondTimeConstant)
{
    for (const double rate : { 44100.0, 48000.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        auto f = prepared (rate);
        ASSERT_TRUE (f.setParameters (100.0, 0.5, 0.0));
        f.reset();
        ASSERT_TRUE (f.setParameters (10000.0, 0.5, 0.0));
        const double tau = 0.005 * rate;
        // The share of the way in log-frequency: 0 at 100 Hz and 1 at 10 kHz, as the whole step is
        // a ratio of 100. After one time constant it is 0.632, which is a cutoff of about 1838 Hz.
        const auto covered = [&f] { return std::log (f.getSmoothedCutoffHz() / 100.0) / std::log (100.0); };
        int n = 0;
        for (const double after : { 1.0, tau / 4.0, tau, 3.0 * tau })
        {
            // n counts whole samples across the checks, and the expected share is worked out from
            // n and not from the wanted time: at 44.1 kHz tau is 220.5, but the filter has taken
            // 220 samples.
            for (; n < static_cast<int> (after); ++n)
                f.processSample (0.1);
            EXPECT_NEAR (covered(), 1.0 - std::exp (-n / tau), 1e-9) << n << " samples";
        }
        // After 40 time constants exp(-40), about 4e-18, of the way is left. That is below what a
        // double resolves, so the target has to be met exactly.
        for (; n < static_cast<int> (40.0 * tau); ++n)
            f.processSample (0.1);
        EXPECT_EQ (f.getSmoothedCutoffHz(), 10000.0);

        ASSERT_TRUE (f.setParameters (300.0, 0.5, 0.0));
        f.reset();
        EXPECT_EQ (f.getSmoothedCutoffHz(), 300.0);
        EXPECT_TRUE (f.isReady());
    }
}
// Both channels get the same input for 100 samples and must agree exactly in outputs and cores.
// Then the inputs part by 0.01, and the outputs may part by no more than that: a core left behind
// during the equal stretch would jump here.
TEST (LadderFilterTest, IdenticalPairIsComputedOnceAndSplitsWithoutJump)
{
    auto a = prepared();
    auto b = prepared();
    double l = 0.0, r = 0.0;
    for (int n = 0; n < 100; ++n)
    {
        const auto x = std::sin (0.05 * n);
        ASSERT_TRUE (processLadderPair (a, b, x, x, l, r));
        EXPECT_EQ (l, r);
    }
    EXPECT_TRUE (a.hasSameCore (b));
    ASSERT_TRUE (processLadderPair (a, b, 0.3, 0.31, l, r));
    EXPECT_NEAR (l, r, 0.01);
}

// Twenty pairs (more than one run of lanes) against the same pairs one at a time: equal outputs
// and states, a vintage pair among them, and a non-finite input clearing both channels of its pair.
TEST (LadderFilterTest, BatchLanesMatchPairsOneAtATime)
{
    constexpr std::uint32_t kPairs = 20;
    std::vector<LadderFilter> batchFilters, singleFilters;
    // Neighbouring filters differ in cutoff, resonance and drive, so a lane mixed up with another
    // gives a different output. The last filter reaches 6050 Hz and 33 dB, still within the
    // accepted ranges.
    for (std::uint32_t p = 0; p < 2 * kPairs; ++p)
        batchFilters.push_back (preparedWith (200.0 + 150.0 * p, 0.05 * (p % 19), -6.0 + p));
    // Filters 6 and 7 are the two channels of pair 3. They are switched before the copy below, so
    // both sides carry the vintage state.
    batchFilters[6].setVintage (true, true);
    batchFilters[7].setVintage (true, true);
    singleFilters = batchFilters;
    // These point into the two vectors, which must not grow or be reassigned from here on.
    std::array<LadderFilter*, kPairs> left {}, right {}, singleLeft {}, singleRight {};
    for (std::uint32_t p = 0; p < kPairs; ++p)
    {
        left[p] = &batchFilters[2 * p];
        right[p] = &batchFilters[2 * p + 1];
        singleLeft[p] = &singleFilters[2 * p];
        singleRight[p] = &singleFilters[2 * p + 1];
    }
    for (int n = 0; n < 400; ++n)
    {
        std::array<double, kPairs> inL {}, inR {}, outL {}, outR {};
        for (std::uint32_t p = 0; p < kPairs; ++p)
        {
            inL[p] = 0.9 * std::sin (0.01 * (n + 1) * (p + 1));
            // Every third pair gets equal inputs on both channels, yet its two filters have
            // different parameters, so the outputs still have to be computed separately.
            inR[p] = p % 3 == 0 ? inL[p] : 0.8 * std::cos (0.013 * n * (p + 2));
        }
        // The NaN is there for one sample, as the inputs are rebuilt each time round. The batch
        // still reports failure from then on, because pair 11 stays faulted until a reset.
        if (n == 200)
            inR[11] = std::nan ("");
        const bool ok = processLadderBatch (left.data(), right.data(), inL.data(), inR.data(), outL.data(), outR.data(), kPairs);
        EXPECT_EQ (ok, n < 200);
        for (std::uint32_t p = 0; p < kPairs; ++p)
        {
            double l = 0.0, r = 0.0;
            EXPECT_EQ (processLadderPair (*singleLeft[p], *singleRight[p], inL[p], inR[p], l, r), n < 200 || p != 11);
            ASSERT_EQ (outL[p], l) << "pair " << p << " sample " << n;
            ASSERT_EQ (outR[p], r) << "pair " << p << " sample " << n;
        }
    }
    // The right channel alone received the NaN, but the fault takes the left one with it. Pair 10,
    // next to it, runs on.
    EXPECT_FALSE (left[11]->isCoreReady());
    EXPECT_FALSE (right[11]->isCoreReady());
    EXPECT_TRUE (left[10]->isCoreReady());
}

// Cores held in lanes over many samples step as each filter steps alone, through parameter moves;
// a non-finite input latches that filter's fault and leaves the others running.
TEST (LadderFilterTest, HeldLanesStepAsTheFiltersDoAlone)
{
    constexpr std::size_t kFilters = 9;
    constexpr std::size_t kFaulty = 4;
    std::vector<LadderFilter> held, single;
    for (std::size_t i = 0; i < kFilters; ++i)
        held.push_back (preparedWith (300.0 + 400.0 * i, 0.1 * i, -3.0 + 2.0 * i));
    single = held;
    LadderCoreLanes lanes;
    for (auto& f : held)
        lanes.hold (f);
    for (int n = 0; n < 300; ++n)
    {
        std::array<bool, kFilters> begun {};
        std::array<double, kFilters> alone {};
        for (std::size_t i = 0; i < kFilters; ++i)
        {
            // The even filters move at samples 10, 60, 110 and so on while the odd ones stay put,
            // so moving and settled lanes step side by side. The highest cutoff is 200 + 37 * 260
            // + 800 = 10620 Hz.
            if (n % 50 == 10 && i % 2 == 0)
            {
                const auto cutoff = 200.0 + 37.0 * n + 100.0 * i;
                ASSERT_TRUE (held[i].setParameters (cutoff, 0.08 * i, 1.5 * i));
                ASSERT_TRUE (single[i].setParameters (cutoff, 0.08 * i, 1.5 * i));
                // The lanes hold a filter across many samples, so a parameter change on it is
                // followed by this call before the lane begins its next sample.
                lanes.unsettle (i);
            }
            const auto x = n == 150 && i == kFaulty ? std::nan ("") : 0.8 * std::sin (0.02 * (n + 1) * (i + 1));
            // For each sample a lane is either begun with its input or idled, and after that one
            // stepHeld moves all of them. The faulted lane is refused at sample 150 and idled from
            // then on.
            if (n > 150 && i == kFaulty)
                lanes.idle (i);
            else
                begun[i] = lanes.beginHeld (i, x);
            if (n <= 150 || i != kFaulty)
                alone[i] = single[i].processSample (x);
        }
        double out[LadderCoreLanes::kMaxLanes];
        bool valid[LadderCoreLanes::kMaxLanes];
        lanes.stepHeld (out, valid);
        for (std::size_t i = 0; i < kFilters; ++i)
        {
            EXPECT_EQ (begun[i], n < 150 || i != kFaulty);
            // A lane that was refused or idled has no output to compare.
            if (! begun[i])
                continue;
            EXPECT_TRUE (valid[i]);
            ASSERT_EQ (out[i], alone[i]) << "filter " << i << " sample " << n;
        }
    }
    for (std::size_t i = 0; i < kFilters; ++i)
    {
        // The running state lives in the lane, so it is written back before the filters are
        // compared. The faulty lane is left out: its fault must already have reached the filter
        // when beginHeld refused the input.
        if (i != kFaulty)
            lanes.store (i);
        EXPECT_TRUE (held[i].hasSameCore (single[i])) << "filter " << i;
    }
    EXPECT_FALSE (held[kFaulty].isCoreReady());
    EXPECT_TRUE (held[kFaulty + 1].isCoreReady());
}

// Spans of settled samples in registers step as beginHeld (or idle) and stepHeld do, at each
// width and build, idle lanes on silence; a live lane whose checks fail ends the span at that
// sample with its outputs and checks. Noise lanes stepped along change none of it.
TEST (LadderFilterTest, SettledSpansStepAsHeldSamplesDo)
{
    // The faulty and idle lanes are 1 and 2, so both exist even at the smallest count of 3. The
    // fault at sample 23 falls inside the second span, which starts at sample 9.
    constexpr std::size_t kClean = 9, kSpan = 32, kFault = 23, kFaulty = 1, kIdle = 2;
    testing::WidestAgain widestAgain; // also after a failed assertion
    for (const auto width : testing::widthsThisCpuRuns ({ lanes::Width::avx512, lanes::Width::avx2, lanes::Width::baseline }))
        for (const std::size_t count : { 3, 8, 13 })
        {
            lanes::widthLimit = width;
            SCOPED_TRACE ("width " + std::to_string (static_cast<int> (width)) + ", " + std::to_string (count) + " lanes");
            std::vector<LadderFilter> spanFilters, heldFilters;
            for (std::size_t i = 0; i < count; ++i)
                spanFilters.push_back (preparedWith (250.0 + 310.0 * i, 0.07 * i, -4.0 + 3.0 * i));
            heldFilters = spanFilters;
            LadderCoreLanes span, held;
            for (std::size_t i = 0; i < count; ++i)
            {
                span.hold (spanFilters[i]);
                held.hold (heldFilters[i]);
            }
            span.padHeld();
            held.padHeld();
            ASSERT_TRUE (span.stepsSettled());
            // Read after padding, as it is the stride of the sample buffers: lane i of sample t
            // lies at t * n + i.
            const auto n = span.size();
            double out[LadderCoreLanes::kMaxLanes];
            bool valid[LadderCoreLanes::kMaxLanes];
            // The first sample runs the smoothing that hold starts; it ends there.
            for (auto* lanes : { &span, &held })
            {
                for (std::size_t i = 0; i < count; ++i)
                    ASSERT_TRUE (lanes->beginHeld (i, 0.3));
                lanes->stepHeld (out, valid);
                for (std::size_t i = 0; i < count; ++i)
                    ASSERT_FALSE (lanes->isMoving (i));
            }
            // One bit per lane, with the idle lane's bit cleared: 3 lanes give 0b111 without
            // 0b100, which is 0b011.
            const auto live = ((std::uint32_t { 1 } << count) - 1) & ~(std::uint32_t { 1 } << kIdle);
            const auto isLive = [live] (std::size_t i) { return (live >> i & 1U) != 0; };
            std::vector<double> in (kSpan * n, 0.0), got (kSpan * n, -1.0);
            for (std::size_t t = 0; t < kSpan; ++t)
                for (std::size_t i = 0; i < count; ++i)
                    if (isLive (i))
                        in[t * n + i] = 0.9 * std::sin (0.05 * static_cast<double> ((t + 1) * (i + 1)));
            // The index comes to 23 * n + 1, which is lane 1 of sample 23 counted from the start
            // of the first span.
            in[(kClean + kFault) * n + kFaulty - kClean * n] = std::nan ("");
            bool spanValid[LadderCoreLanes::kMaxLanes];
            // Noise lanes along the spans count the sample that failed as one they took.
            std::vector<NoiseSource> noises (count + 2);
            std::vector<NoiseSource*> pointers;
            for (std::size_t i = 0; i < noises.size(); ++i)
            {
                ASSERT_TRUE (noises[i].prepare (48000.0));
                noises[i].seed (i + 1);
                pointers.push_back (&noises[i]);
            }
            auto alone = noises;
            auto noise = std::make_unique<NoiseLanes>();
            noise->gather (pointers.data(), pointers.size());
            // The return value is the number of samples before the failure. The first span is
            // clean and gives 9; the second starts at sample 9 and gives 23 - 9 = 14. Two calls
            // also show that the state carries over from one span to the next.
            ASSERT_EQ (span.stepSettled (in.data(), got.data(), kClean, live, spanValid, noise.get()), kClean);
            ASSERT_EQ (span.stepSettled (in.data() + kClean * n, got.data() + kClean * n, kSpan - kClean, live, spanValid,
                                         noise.get()),
                       kFault - kClean);
            ASSERT_EQ (noise->stepped, kFault + 1);
            // The noise ran in lanes, so its state is put back into the sources before they are
            // read. The copies then take 24 steps, samples 0 to 23 with the failing one included.
            noise->scatter (0, noises.size());
            for (std::size_t i = 0; i < noises.size(); ++i)
            {
                for (std::size_t t = 0; t <= kFault; ++t)
                    alone[i].step();
                ASSERT_EQ (noises[i].getPink(), alone[i].getPink()) << "source " << i;
                ASSERT_EQ (noises[i].getWhite(), alone[i].getWhite()) << "source " << i;
            }
            // The reference takes the same 24 samples one by one. On the last, the faulty lane is
            // idled rather than begun, since its NaN would be refused, while the others still take
            // that sample.
            for (std::size_t t = 0; t <= kFault; ++t)
            {
                for (std::size_t i = 0; i < count; ++i)
                    if (isLive (i) && (t < kFault || i != kFaulty))
                        ASSERT_TRUE (held.beginHeld (i, in[t * n + i]));
                    else
                        held.idle (i);
                held.stepHeld (out, valid);
                for (std::size_t i = 0; i < count; ++i)
                    if (isLive (i) && (t < kFault || i != kFaulty))
                    {
                        ASSERT_TRUE (valid[i]);
                        ASSERT_EQ (got[t * n + i], out[i]) << "lane " << i << " sample " << t;
                    }
            }
            EXPECT_FALSE (spanValid[kFaulty]);
            EXPECT_EQ (got[kFault * n + kFaulty], 0.0);
            // The remaining lanes must have completed the failing sample too, the idle one
            // included, as it stepped on silence on both sides.
            for (std::size_t i = 0; i < count; ++i)
            {
                if (i == kFaulty)
                    continue;
                EXPECT_TRUE (spanValid[i]) << "lane " << i;
                span.store (i);
                held.store (i);
                EXPECT_TRUE (spanFilters[i].hasSameCore (heldFilters[i])) << "lane " << i;
            }
        }
}

// Vintage runs against the filter stepped alone with its parameters set every sample, over
// moving and held cutoffs, a vintage fade still running, heavy drive, and runs that fail: a
// non-finite input, a filter without vintage, one unprepared.
TEST (LadderFilterTest, VintageRunsStepAsTheFilterDoesAlone)
{
    constexpr std::size_t kSamples = 64;
    struct Case
    {
        const char* name;
        bool fading;
        bool vintage;
        bool prepare;
        double driveDb;
        std::size_t samples;
        // In the cases without a NaN this equals kSamples, an index the input loop doesn't reach.
        std::size_t badSample; // a NaN input there, or none past the run
    };
    const std::array<Case, 6> cases { {
        { "settled", false, true, true, 0.0, kSamples, kSamples },
        { "fading in", true, true, true, 18.0, 40, kSamples },
        { "short run", false, true, true, -6.0, 1, kSamples },
        { "NaN input", false, true, true, 6.0, kSamples, 23 },
        { "vintage off", false, false, true, 0.0, kSamples, kSamples },
        { "unprepared", false, true, false, 0.0, kSamples, kSamples },
    } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LadderFilter fast;
        if (c.prepare)
        {
            fast = preparedWith (700.0, 0.6, c.driveDb);
            // The second argument is true for the cases that don't fade, so vintage is fully on or
            // off at once. The fading case takes 30 samples here and 40 in each of two calls, 110
            // in all, so its 240-sample fade is still running at the end.
            fast.setVintage (c.vintage, ! c.fading);
            for (int n = 0; n < 30; ++n)
                fast.processSample (0.4 * std::sin (0.2 * n));
        }
        auto alone = fast;
        std::array<double, kSamples> input {}, cutoff {}, output {};
        output.fill (-1.0);
        // The second call goes on from the state the first one left. The NaN is put into the
        // second, so one clean run comes before the run that fails.
        for (std::size_t call = 0; call < 2; ++call)
        {
            for (std::size_t s = 0; s < kSamples; ++s)
            {
                const auto t = static_cast<double> (call * kSamples + s);
                input[s] = call == 1 && s == c.badSample ? std::nan ("") : 0.8 * std::sin (0.05 * t) + 0.3 * std::sin (0.7 * t);
                // The cutoff moves with each of the first 20 samples and then holds, so one run
                // covers both. In the second call it climbs from 6060 to 7770 Hz before it drops
                // to 2500.
                cutoff[s] = s < 20 ? 300.0 + 90.0 * t : 2500.0;
            }
            // The 999 lies beyond the longest run of 64, so it can't pass for a result: failsAt
            // has to be written even when nothing fails, and then equals the number of samples.
            LadderRun run { &fast, input.data(), cutoff.data(), 0.6, c.driveDb, output.data(), c.samples, 999 };
            processVintageRun (run);
            std::size_t failsAt = c.samples;
            for (std::size_t s = 0; s < c.samples && failsAt == c.samples; ++s)
            {
                // Parameters are set before each sample, as the run takes a cutoff per sample. A
                // filter without vintage stops at the first test, so its run fails at sample 0 and
                // its parameters aren't touched.
                const bool set = alone.isVintage() && alone.setParameters (cutoff[s], 0.6, c.driveDb);
                const auto y = set ? alone.processSample (input[s]) : 0.0;
                if (! set || ! alone.isReady() || ! std::isfinite (y))
                    failsAt = s;
                const double expected = failsAt <= s ? 0.0 : y;
                // Compares the bytes, which also tells 0.0 from -0.0; an equality test would let
                // them pass as the same.
                EXPECT_EQ (std::memcmp (&output[s], &expected, sizeof expected), 0) << "call " << call << ", sample " << s;
            }
            EXPECT_EQ (run.failsAt, failsAt) << "call " << call;
            for (auto s = failsAt; s < c.samples; ++s)
                EXPECT_EQ (output[s], 0.0) << "call " << call << ", sample " << s << " after the failure";
            // The output was filled with -1 once, before both calls, so a write by either of them
            // past the end of a short run would show.
            if (c.samples < kSamples)
                EXPECT_EQ (output[c.samples], -1.0) << "a sample past the run written";
        }
        // Outputs can agree while the inner state has drifted, so both filters are run on for 100
        // samples. A filter left with a fault is skipped by the loop condition.
        for (int n = 0; n < 100 && fast.isReady(); ++n)
            ASSERT_EQ (fast.processSample (std::sin (0.03 * n)), alone.processSample (std::sin (0.03 * n))) << n;
    }
}

TEST (LadderFilterTest, FastTanhIsWithinItsBound)
{
    double worst = 0.0;
    // The error is measured after scaling, over 24 / 0.0001 = 240000 steps for each scale. The
    // checks below add what the bound doesn't settle: an exact zero, exact odd symmetry, and a NaN
    // that comes out as a NaN.
    for (const auto scale : { 1.0, 0.37, 0.999 })
        for (double x = -12.0; x <= 12.0; x += 1.0e-4)
            worst = std::max (worst, std::abs (filtermath::fastScaledTanh (x, scale) - std::tanh (x) * scale));
    EXPECT_LT (worst, 2.6e-7);
    EXPECT_EQ (filtermath::fastScaledTanh (0.0, 0.5), 0.0);
    EXPECT_EQ (filtermath::fastScaledTanh (-3.0, 0.5), -filtermath::fastScaledTanh (3.0, 0.5));
    EXPECT_TRUE (std::isnan (filtermath::fastScaledTanh (std::nan (""), 0.5)));
}

TEST (LadderFilterTest, SovietDriveMapping)
{
    // Drive at or below zero passes unchanged and positive drive is divided by three, so 9 dB
    // becomes 3. The result stops at 12 dB: an input of 50 would otherwise give about 16.7.
    const std::pair<double, double> cases[] { { -12.0, -12.0 }, { 0.0, 0.0 }, { 36.0, 12.0 }, { 9.0, 3.0 }, { 50.0, 12.0 } };
    for (const auto& [in, out] : cases)
        EXPECT_DOUBLE_EQ (voicemath::sovietDriveDb (in), out) << in;
}
} // namespace
} // namespace tarvelo::dsp

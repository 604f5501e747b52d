/*
 * Checks SovietFilter::processRuns, which advances many filters by a whole run of samples each,
 * against the same filters stepped one sample at a time. A case lists lanes of settings; each lane
 * gives one warmed-up filter, whose copy becomes the reference, and both are fed the same inputs
 * and cutoffs. Three calls follow one another on the same filters, so the state or fault left by
 * one call carries into the next. The last test counts allocations and locks during a single call.
 */
#include "engine/voice/SovietFilter.h"

#include "support/LaneRunCases.h"
#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
constexpr std::size_t kSamples = 64;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

enum class Input
{
    sine,
    loud,
    silence,
    nanAtSample
};

using Cutoff = testing::RunCutoff;

// One filter of a case: how it is set before the runs and what its runs hold.
struct Lane
{
    // Cases fill these members by position, so their order matters.
    std::uint32_t factor = 4;
    // In force during the warm-up only; the runs use held, so the first sample of the first run
    // has to take up a new set of parameters.
    SovietParameters before {};
    SovietParameters held {};
    Cutoff cutoff = Cutoff::held;
    Input input = Input::sine;
    std::size_t samples = kSamples;
    std::size_t badSample = 0; // for nanAtSample
    bool prepared = true;
};

using Case = testing::LaneRunCase<Lane>;

// Settings repeat with different periods, so that neighbouring lanes differ in factor, parameters,
// cutoff course and run length.
std::vector<Lane> manyLanes (std::size_t count)
{
    std::vector<Lane> lanes;
    for (std::size_t i = 0; i < count; ++i)
    {
        Lane lane;
        // Mostly 4: lanes 3, 8, 13 and 18 get 2, and lanes 5, 12 and 19 get 8.
        lane.factor = i % 5 == 3 ? 2u : (i % 7 == 5 ? 8u : 4u);
        lane.before = { 200.0 + 300.0 * static_cast<double> (i), 0.1 * static_cast<double> (i % 10), -6.0, i % 3 == 0 };
        // With before, this covers the mode changes: lanes with i % 3 == 0 go from bandpass to
        // lowpass, those with 1 go the other way, and the rest stay lowpass.
        lane.held = { 1000.0, i % 4 == 1 ? 1.0 : 0.45, 3.0 * static_cast<double> (i % 5) - 6.0, i % 3 == 1 };
        lane.cutoff = static_cast<Cutoff> (i % 3);
        lane.input = i % 6 == 4 ? Input::loud : Input::sine;
        // Lengths stay within 25 to 64: lane 0 runs all 64 samples, lane 1 runs 57, lane 5 runs 29
        // and lane 17 runs 25.
        lane.samples = kSamples - (i * 7) % 40;
        lanes.push_back (lane);
    }
    return lanes;
}

std::vector<Case> cases()
{
    std::vector<Case> c;
    c.push_back ({ "OneFilter", { Lane {} } });
    // Settings are equal in all sixteen lanes; only the input, which depends on the lane's index,
    // tells them apart.
    c.push_back ({ "SixteenOfOneFactor", std::vector<Lane> (16, Lane { 4, { 500.0, 0.2, 0.0, false }, { 800.0, 0.9, 6.0, false }, Cutoff::sweep }) });
    c.push_back ({ "TwentyMixedFactorsAndLengths", manyLanes (20) });
    c.push_back ({ "MixedAt96k", manyLanes (9), 96000.0 });
    c.push_back ({ "MixedAt44k", manyLanes (5), 44100.0 });
    c.push_back (testing::shortRuns (manyLanes (7)));
    {
        // Lane 1 meets its NaN at sample 17 of 57, lane 4 at the very first of 36, and the other
        // lanes must carry on unaffected. A badSample at or past the lane's length would never be
        // reached.
        auto lanes = manyLanes (6);
        lanes[1].input = Input::nanAtSample;
        lanes[1].badSample = 17;
        lanes[4].input = Input::nanAtSample;
        lanes[4].badSample = 0;
        lanes[2].input = Input::silence;
        c.push_back ({ "FaultsMidRun", lanes });
    }
    {
        auto lanes = manyLanes (4);
        lanes[2].prepared = false;
        c.push_back ({ "NotReady", lanes });
    }
    return c;
}

double inputAt (const Lane& lane, std::size_t call, std::size_t s, std::size_t index)
{
    // Time advances by kSamples per call even for shorter runs: a lane of 57 samples ends call 0
    // at t = 56 and starts call 1 at t = 64.
    const auto t = static_cast<double> (call * kSamples + s);
    switch (lane.input)
    {
        case Input::loud: return 40.0 * std::sin (0.02 * t + static_cast<double> (index));
        case Input::silence: return 0.0;
        case Input::nanAtSample:
            // Only the second call holds the NaN, so the first shows a normal run and the third
            // starts from whatever the fault left behind.
            if (call == 1 && s == lane.badSample)
                return kNaN;
            [[fallthrough]];
        case Input::sine: break;
    }
    return 0.7 * std::sin (0.013 * t * static_cast<double> (index + 1)) + 0.2 * std::sin (0.31 * t);
}

double cutoffAt (const Lane& lane, double rate, std::size_t call, std::size_t s)
{
    return testing::runCutoff (lane.cutoff, lane.held.cutoffHz, rate, call * kSamples + s);
}

SovietFilter makeFilter (const Lane& lane, double rate)
{
    SovietFilter filter;
    // Left unprepared on purpose, for the NotReady case.
    if (! lane.prepared)
        return filter;
    EXPECT_TRUE (filter.prepare (rate, lane.factor));
    EXPECT_TRUE (filter.setParameters (lane.before));
    filter.reset();
    for (int n = 0; n < 50; ++n)
        filter.processSample (0.3 * std::sin (0.1 * n)); // a state to start from
    return filter;
}

class SovietFilterRunsTest : public ::testing::TestWithParam<Case>
{
};
} // namespace

// Runs of several calls in a row against each filter stepped alone with its parameters set every
// sample: the outputs, the fault samples and the states (seen in the outputs that follow) agree.
TEST_P (SovietFilterRunsTest, RunsAsEachFilterSteppedAloneBitForBit)
{
    const auto& c = GetParam();
    const auto count = c.lanes.size();
    std::vector<SovietFilter> fast, alone;
    for (const auto& lane : c.lanes)
    {
        fast.push_back (makeFilter (lane, c.rate));
        // Copied after the warm-up, so both filters start from the same state.
        alone.push_back (fast.back());
    }
    std::vector<std::array<double, kSamples>> inputs (count), cutoffs (count), outputs (count);
    const auto rows = std::make_unique<SovietRunRows>();
    for (std::size_t call = 0; call < 3; ++call)
    {
        std::vector<SovietRun> runs (count);
        for (std::size_t i = 0; i < count; ++i)
        {
            const auto& lane = c.lanes[i];
            for (std::size_t s = 0; s < kSamples; ++s)
            {
                inputs[i][s] = inputAt (lane, call, s, i);
                cutoffs[i][s] = cutoffAt (lane, c.rate, call, s);
            }
            // No run may write past its length; -1 marks the samples it must leave alone.
            outputs[i].fill (-1.0);
            // 999 lies beyond any run length, so a faultsAt that processRuns fails to write cannot
            // pass for a right one.
            runs[i] = { &fast[i], inputs[i].data(), cutoffs[i].data(), lane.held, outputs[i].data(), lane.samples, 999 };
        }
        SovietFilter::processRuns (runs.data(), count, *rows);
        for (std::size_t i = 0; i < count; ++i)
        {
            SCOPED_TRACE (::testing::Message() << "call " << call << ", filter " << i);
            auto& filter = alone[i];
            // The run's length stands for no fault.
            std::size_t faultsAt = c.lanes[i].samples;
            for (std::size_t s = 0; s < c.lanes[i].samples; ++s)
            {
                auto p = c.lanes[i].held;
                p.cutoffHz = cutoffs[i][s];
                // A filter that is not ready, or that refuses the parameters, is not stepped and
                // counts as faulting at this sample.
                const bool ready = filter.isReady() && filter.setParameters (p);
                const double expected = ready ? filter.processSample (inputs[i][s]) : 0.0;
                if (faultsAt == c.lanes[i].samples && ! (ready && filter.isReady()))
                    faultsAt = s;
                // The faulting sample itself must come out as +0, whatever processSample returned;
                // memcmp would tell -0 apart. Samples after it are not compared.
                const double out = faultsAt <= s ? 0.0 : expected;
                ASSERT_EQ (std::memcmp (&outputs[i][s], &out, sizeof out), 0) << "sample " << s << ": " << outputs[i][s] << " vs " << out;
                if (faultsAt <= s)
                    break;
            }
            EXPECT_EQ (runs[i].faultsAt, faultsAt);
            if (c.lanes[i].samples < kSamples)
                EXPECT_EQ (outputs[i][c.lanes[i].samples], -1.0) << "a sample past the run written";
            EXPECT_EQ (fast[i].isReady(), alone[i].isReady());
        }
    }
    // Differences in state that the runs' own outputs did not show come out here, including in
    // filters that faulted. ASSERT_EQ compares values, so a NaN on both sides would fail.
    for (std::size_t i = 0; i < count; ++i)
        for (int n = 0; n < 200; ++n)
        {
            const double x = std::sin (0.05 * n);
            ASSERT_EQ (fast[i].processSample (x), alone[i].processSample (x)) << "filter " << i << ", sample after " << n;
        }
}

// The case name becomes part of the test's name, where gtest accepts only letters, digits and
// underscores, and no duplicates.
INSTANTIATE_TEST_SUITE_P (Cases, SovietFilterRunsTest, ::testing::ValuesIn (cases()),
                          [] (const ::testing::TestParamInfo<Case>& info) { return std::string (info.param.name); });

TEST (SovietFilterRuns, AllocateAndLockNothing)
{
    const auto lanes = manyLanes (20);
    std::vector<SovietFilter> filters;
    for (const auto& lane : lanes)
        filters.push_back (makeFilter (lane, 48000.0));
    std::array<double, kSamples> input {}, cutoff {};
    std::vector<std::array<double, kSamples>> outputs (lanes.size());
    std::vector<SovietRun> runs (lanes.size());
    for (std::size_t s = 0; s < kSamples; ++s)
    {
        input[s] = std::sin (0.07 * static_cast<double> (s));
        cutoff[s] = 300.0 + 40.0 * static_cast<double> (s);
    }
    // The pointers are taken once the vectors have their final size, since growing them would move
    // the filters. All runs share one input and one cutoff row, but each has its own output.
    for (std::size_t i = 0; i < lanes.size(); ++i)
        runs[i] = { &filters[i], input.data(), cutoff.data(), lanes[i].held, outputs[i].data(), lanes[i].samples, 0 };
    const auto rows = std::make_unique<SovietRunRows>();
    // Created after the filters, buffers and rows, whose own allocations would otherwise be
    // counted.
    test::RealtimeGuard guard;
    SovietFilter::processRuns (runs.data(), runs.size(), *rows);
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
}
} // namespace tarvelo::dsp

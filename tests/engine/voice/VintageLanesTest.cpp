/*
 * Checks that VintageLanes::process, which steps many ladder filters together, gives what
 * processVintageRun gives for one filter at a time. Cases describe filters as Lane records;
 * makeFilter brings each to its starting state, and inputAt and cutoffAt supply its signals. Two
 * copies of the filters then go through three calls, one copy by either path, and outputs, failure
 * samples and later behaviour are compared bit for bit. Errors are planted in the second call, so
 * the first shows normal running and the third what a failure leaves behind.
 */
#include "engine/voice/VintageLanes.h"

#include "engine/voice/LaneKernels.h"
#include "support/LaneRunCases.h"
#include "support/RealtimeGuard.h"
#include "support/WidestLanes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
constexpr std::size_t kSamples = 64;
constexpr std::size_t kCalls = 3;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

enum class Input
{
    sine,
    silence,
    nanAt, // a NaN at badSample of the second call
    hugeAt // a finite input the engine's states cannot hold
};

using Cutoff = testing::RunCutoff;

// One filter of a case: how it is set up before the runs and what its runs hold.
struct Lane
{
    double driveDb = 0.0;
    double settledDriveDb = 0.0; // the drive before the runs, from which the drive gain glides
    double resonance = 0.5;
    Cutoff cutoff = Cutoff::held;
    Input input = Input::sine;
    std::size_t samples = kSamples;
    std::size_t badSample = 0;
    bool vintage = true;
    bool fading = false;   // the vintage fade still running when the runs start
    bool gliding = false;  // the smoothed cutoff and resonance still moving when the runs start
    bool prepared = true;
    bool refused = false; // a cutoff below the range at badSample of the second call
};

using Case = testing::LaneRunCase<Lane>;

// Derives each filter's settings from its index with different periods, so that neighbours differ
// in drive, cutoff movement, length and glide. The same count gives the same filters in all tests.
std::vector<Lane> manyLanes (std::size_t count)
{
    std::vector<Lane> lanes;
    for (std::size_t i = 0; i < count; ++i)
    {
        Lane lane;
        // The first condition wins: filter 6 meets both and gets 12 dB, filter 1 gets -12 dB.
        lane.driveDb = i % 4 == 2 ? 12.0 : (i % 5 == 1 ? -12.0 : 0.0);
        // From unshaped to shaped at once, from shaped to unshaped during the runs, or held.
        lane.settledDriveDb = i % 4 == 2 ? 0.0 : (i % 5 == 1 ? 1.0 : lane.driveDb);
        lane.resonance = 0.1 * static_cast<double> (i % 11);
        lane.cutoff = i % 3 == 0 ? Cutoff::held : (i % 3 == 1 ? Cutoff::steps : Cutoff::sweep);
        // Lengths run from 64 down to 25 among twenty filters, filter 5 for example taking 64 - 35
        // = 29, so some runs end while others go on.
        lane.samples = kSamples - (i * 7) % 40;
        lane.gliding = i % 4 == 3;
        lanes.push_back (lane);
    }
    return lanes;
}

std::vector<Case> cases()
{
    std::vector<Case> c;
    c.push_back ({ "OneSettled", { Lane {} } });
    c.push_back ({ "EightHeld", std::vector<Lane> (8, Lane {}) });
    c.push_back ({ "TwentyMixed", manyLanes (20) });
    c.push_back ({ "MixedAt96k", manyLanes (9), 96000.0 });
    c.push_back ({ "MixedAt44k", manyLanes (5), 44100.0 });
    c.push_back (testing::shortRuns (manyLanes (7)));
    {
        auto lanes = manyLanes (10);
        // The full length is set so that the bad sample is reached: filter 4 would otherwise have
        // 64 - 28 = 36 samples and never come to sample 40.
        const auto failing = [&lanes] (std::size_t i, Input input, std::size_t badSample) {
            lanes[i].input = input;
            lanes[i].badSample = badSample;
            lanes[i].samples = kSamples;
        };
        failing (1, Input::nanAt, 17);
        failing (3, Input::nanAt, 0); // a shaped lane
        failing (4, Input::hugeAt, 40);
        lanes[4].resonance = 1.0;
        failing (6, Input::sine, 9);
        lanes[6].refused = true;
        failing (7, Input::sine, 0);
        lanes[7].refused = true;
        // Has to follow the call above, which sets the length to 64. The run is both refused at
        // its first sample and shorter than the others.
        lanes[7].samples = 30;
        lanes[8].input = Input::silence;
        c.push_back ({ "FailuresMidRun", lanes });
    }
    {
        // Filters that are fading, not vintage or not prepared sit among ordinary ones, which must
        // still come out right beside them.
        auto lanes = manyLanes (6);
        lanes[0].fading = true;
        lanes[2].vintage = false;
        lanes[5].prepared = false;
        c.push_back ({ "NotSettled", lanes });
    }
    return c;
}

double inputAt (const Lane& lane, std::size_t call, std::size_t s, std::size_t index)
{
    // Time counts on across calls, so sample 3 of the third call is 131. The pitch depends on the
    // filter's index, which makes an output delivered to the wrong filter visible.
    const auto t = static_cast<double> (call * kSamples + s);
    const bool bad = call == 1 && s == lane.badSample;
    switch (lane.input)
    {
        case Input::silence: return 0.0;
        case Input::nanAt:
            if (bad)
                return kNaN;
            break;
        case Input::hugeAt:
            if (bad)
                return 1e12;
            break;
        case Input::sine: break;
    }
    return 0.8 * std::sin (0.011 * t * static_cast<double> (index + 1)) + 0.3 * std::sin (0.7 * t);
}

double cutoffAt (const Lane& lane, double rate, std::size_t call, std::size_t s)
{
    if (lane.refused && call == 1 && s == lane.badSample)
        return 5.0; // below the range
    return testing::runCutoff (lane.cutoff, 1500.0, rate, call * kSamples + s);
}

LadderFilter makeFilter (const Lane& lane, double rate)
{
    LadderFilter filter;
    // An unprepared filter is returned as constructed, and the runs must treat it as the single
    // path does.
    if (! lane.prepared)
        return filter;
    EXPECT_TRUE (filter.prepare (rate));
    EXPECT_TRUE (filter.setParameters (lane.gliding ? 300.0 : 1500.0, lane.gliding ? 0.3 * lane.resonance : lane.resonance,
                                       lane.settledDriveDb));
    // The reset comes between the two parameter calls: the first values are settled by it, and the
    // second ones are then approached gradually. A gliding filter starts from 300 Hz and 0.3 of
    // its resonance.
    filter.reset();
    filter.setVintage (lane.vintage, ! lane.fading);
    EXPECT_TRUE (filter.setParameters (1500.0, lane.resonance, lane.driveDb)); // glides from the values before
    for (int n = 0; n < 40; ++n)
        filter.processSample (0.4 * std::sin (0.2 * n)); // a state to start from
    return filter;
}

using Param = std::tuple<Case, lanes::Width>;

using testing::WidestAgain;

class VintageLanesTest : public ::testing::TestWithParam<Param>
{
};

std::string caseName (const ::testing::TestParamInfo<Param>& info)
{
    // The width is part of the name because each case runs twice and test names in a suite must be
    // unique, as in OneSettledBaseline.
    return std::string (std::get<0> (info.param).name) + (std::get<1> (info.param) == lanes::Width::baseline ? "Baseline" : "Widest");
}
} // namespace

// Several calls in a row against each filter's runs stepped alone by processVintageRun: outputs,
// failure samples and the states (seen in the outputs that follow) agree bit for bit.
TEST_P (VintageLanesTest, StepsAsEachFilterAloneBitForBit)
{
    const auto& [c, width] = GetParam();
    if (const char* missing = testing::missingCpuFeatures (width))
        GTEST_SKIP() << missing;
    WidestAgain widest;
    lanes::widthLimit = width;
    const auto count = c.lanes.size();
    std::vector<LadderFilter> fast, alone;
    for (const auto& lane : c.lanes)
    {
        fast.push_back (makeFilter (lane, c.rate));
        // Copied after the setup, so both filters start from the same state, including the samples
        // already run through them.
        alone.push_back (fast.back());
    }
    // Inputs and cutoffs as long as each run, outputs beyond it to show a sample written past it.
    std::vector<std::vector<double>> inputs (count), cutoffs (count);
    std::vector<std::array<double, kSamples>> outputs (count), expected (count);
    for (std::size_t call = 0; call < kCalls; ++call)
    {
        std::vector<LadderRun> runs (count), reference (count);
        for (std::size_t i = 0; i < count; ++i)
        {
            const auto& lane = c.lanes[i];
            inputs[i].resize (lane.samples);
            cutoffs[i].resize (lane.samples);
            for (std::size_t s = 0; s < lane.samples; ++s)
            {
                inputs[i][s] = inputAt (lane, call, s, i);
                cutoffs[i][s] = cutoffAt (lane, c.rate, call, s);
            }
            outputs[i].fill (-1.0);
            expected[i].fill (-1.0);
            // The 999 lies past the longest run, so a failure sample left unwritten by one path
            // only shows up in the comparison.
            runs[i] = { &fast[i], inputs[i].data(), cutoffs[i].data(), lane.resonance, lane.driveDb, outputs[i].data(), lane.samples, 999 };
            reference[i] = runs[i];
            // The reference shares inputs, cutoffs and settings with the run but has its own
            // filter and output; with the same filter the second path would start from a state
            // already advanced.
            reference[i].filter = &alone[i];
            reference[i].output = expected[i].data();
            processVintageRun (reference[i]);
        }
        VintageLanes::process (runs.data(), count);
        for (std::size_t i = 0; i < count; ++i)
        {
            SCOPED_TRACE (::testing::Message() << "call " << call << ", filter " << i);
            EXPECT_EQ (runs[i].failsAt, reference[i].failsAt);
            // All 64 samples are compared, also those past a shorter run, where both sides must
            // still hold -1. Comparing bytes accepts equal NaNs, which == would reject, and tells
            // 0.0 from -0.0.
            for (std::size_t s = 0; s < kSamples; ++s)
                ASSERT_EQ (std::memcmp (&outputs[i][s], &expected[i][s], sizeof (double)), 0)
                    << "sample " << s << ": " << outputs[i][s] << " vs " << expected[i][s];
            EXPECT_EQ (fast[i].isReady(), alone[i].isReady());
        }
    }
    // State that has gone apart without showing in the runs appears here, as both copies are fed
    // the same 200 samples one at a time.
    for (std::size_t i = 0; i < count; ++i)
        for (int n = 0; n < 200; ++n)
        {
            const double x = std::sin (0.05 * n);
            const double a = fast[i].processSample (x);
            const double b = alone[i].processSample (x);
            ASSERT_EQ (std::memcmp (&a, &b, sizeof a), 0) << "filter " << i << ", sample after " << n;
        }
}

INSTANTIATE_TEST_SUITE_P (Cases, VintageLanesTest,
                          ::testing::Combine (::testing::ValuesIn (cases()),
                                              ::testing::Values (lanes::Width::baseline, lanes::Width::avx512)),
                          caseName);

TEST (VintageLanes, AllocateAndLockNothing)
{
    const auto lanes = manyLanes (20);
    std::vector<LadderFilter> filters;
    for (const auto& lane : lanes)
        filters.push_back (makeFilter (lane, 48000.0));
    std::vector<std::array<double, kSamples>> inputs (lanes.size()), cutoffs (lanes.size()), outputs (lanes.size());
    std::vector<LadderRun> runs (lanes.size());
    // Pointers to the filters are taken only now that the vector has stopped growing, since
    // push_back may move its elements.
    for (std::size_t i = 0; i < lanes.size(); ++i)
    {
        for (std::size_t s = 0; s < kSamples; ++s)
        {
            inputs[i][s] = inputAt (lanes[i], 0, s, i);
            cutoffs[i][s] = cutoffAt (lanes[i], 48000.0, 0, s);
        }
        runs[i] = { &filters[i], inputs[i].data(), cutoffs[i].data(), lanes[i].resonance, lanes[i].driveDb, outputs[i].data(), lanes[i].samples, 0 };
    }
    // Created after the filters and buffers, so only the work of process is counted.
    test::RealtimeGuard guard;
    VintageLanes::process (runs.data(), runs.size());
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
}
} // namespace tarvelo::dsp

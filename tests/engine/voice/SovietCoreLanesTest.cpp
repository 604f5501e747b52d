#include "engine/voice/SovietCoreLanes.h"

#include "engine/voice/LaneKernels.h"
#include "engine/voice/SovietFilter.h"
#include "support/WidestLanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
constexpr std::size_t kLanes = SovietCoreLanes::kMaxLanes;
constexpr int kSteps = 128;
constexpr double kOutputFar = 0.125 * SovietCoreLanes::kRailPositive; // |y| beyond: the library tanh saturated it

// Inputs and starting states for every lane, and what some step of lane 0 must show to prove the
// case reaches the branch it is about.
struct CoreCase
{
    std::string name;
    std::function<double (std::size_t lane, int step)> input;
    SovietCoreState start;
    double dt;
    std::function<bool (const SovietCoreState&)> reached;
};

// Coefficients apart in every lane (asymmetric slew rails, damping below zero in some).
SovietCoefficients coefficientsOf (std::size_t lane)
{
    const double l = static_cast<double> (lane);
    SovietCoefficients c;
    c.omega1 = 2.0 * 3.141592653589793 * (300.0 + 400.0 * l);
    c.omega2 = 0.97 * c.omega1;
    const double slew1 = 2200.0 + 1300.0 * l;
    const double slew2 = 2500.0 + 1200.0 * l;
    c.setSlews (slew1, 0.8 * slew1, slew2, 1.1 * slew2);
    c.damping = 1.4 - 0.1 * l;
    c.resonanceFeedback = 0.02 * l;
    return c;
}

double wave (std::size_t lane, int step, double level)
{
    return level * std::sin (0.07 * step + 0.9 * static_cast<double> (lane));
}

const std::vector<CoreCase>& coreCases()
{
    constexpr double kHigh = SovietCoreLanes::kStateHigh;
    constexpr double kLow = SovietCoreLanes::kStateLow;
    static const std::vector<CoreCase> cases {
        { "polynomial only", [] (std::size_t l, int t) { return wave (l, t, 1e-3); }, {}, 1.0 / 96000.0,
          [] (const SovietCoreState& s) { return s.y2 != 0.0 && std::fabs (s.y2) < kOutputFar; } },
        { "library tanh", [] (std::size_t l, int t) { return wave (l, t, 2.5); }, {}, 1.0 / 96000.0,
          [] (const SovietCoreState& s) { return std::fabs (s.y2) > kOutputFar; } },
        { "both in one register", [] (std::size_t l, int t) { return wave (l, t, l % 3 == 1 ? 3.0 : 1e-4); }, {},
          1.0 / 192000.0, [] (const SovietCoreState& s) { return s.y2 != 0.0 && std::fabs (s.y2) < kOutputFar; } },
        { "clamped states", [] (std::size_t l, int) { return l % 2 == 0 ? 40.0 : -40.0; },
          { kHigh, kHigh, 1.0, 1.0 }, 1.0 / 8000.0,
          [] (const SovietCoreState& s) { return s.s1 == kHigh || s.s1 == kLow; } },
        { "flushed", [] (std::size_t l, int t) { return wave (l, t, 1e-290); }, { 1e-300, -1e-300, 0.0, -0.0 },
          1.0 / 48000.0, [] (const SovietCoreState& s) { return s.s1 == 0.0 && s.y1 == 0.0 && s.y2 == 0.0; } },
        { "signed zeros", [] (std::size_t l, int) { return l % 2 == 0 ? -0.0 : 0.0; }, { -0.0, -0.0, -0.0, -0.0 },
          1.0 / 48000.0, [] (const SovietCoreState& s) { return s.y2 == 0.0; } },
    };
    return cases;
}

// A core whose every lane held wild values before (not finite, subnormal, zero rails), then
// loaded with count lanes of the case.
SovietCoreLanes coreOf (const CoreCase& c, std::size_t first, std::size_t count)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const SovietCoreState wild { std::numeric_limits<double>::quiet_NaN(), kInfinity, -kInfinity, 1e-310 };
    SovietCoreLanes core;
    for (std::size_t l = 0; l < kLanes; ++l)
    {
        core.load (l, wild, {}, kInfinity);
        core.shapeInput (l, std::numeric_limits<double>::quiet_NaN(), kInfinity);
    }
    for (std::size_t l = 0; l < count; ++l)
        core.load (l, c.start, coefficientsOf (first + l), c.dt);
    core.setLaneCount (count);
    return core;
}

// Equal down to the sign of a zero.
::testing::AssertionResult sameBits (double got, double want)
{
    if (std::memcmp (&got, &want, sizeof got) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " where " << want << " was due";
}

// The lanes run takes for a count: the registers of four, eight or sixteen lanes.
std::size_t paddedCount (std::size_t count)
{
    return count <= 4 ? 4 : count <= 8 ? 8 : kLanes;
}

using testing::WidestAgain;

// Each lane's input stage: near unity for small inputs (u about x), so that every case reaches
// its branch, and apart by lane; in odd lanes inputs beyond 0.5 leave the polynomial's range,
// in even ones beyond 8, so that registers hold both.
void shapeInputs (SovietCoreLanes& core, std::size_t first, std::size_t count)
{
    for (std::size_t l = 0; l < count; ++l)
    {
        const auto lane = first + l;
        const double scale = lane % 2 == 1 ? 4.0 : 64.0 - 2.0 * static_cast<double> (lane);
        core.shapeInput (l, (1.0 + 0.01 * static_cast<double> (lane)) / scale, scale);
    }
}
} // namespace

// run at every lane count, in runs of 1 to 8 steps and in both builds against each lane run alone
// by the plain loops, outputs and states bit for bit (zeros' signs too), for finite inputs (a NaN's
// sign may differ; the filter faults on any); the lanes padding the registers stay at +0.
TEST (SovietCoreLanes, RunsAsEachLaneAloneBitForBit)
{
    WidestAgain widestAgain; // also after a failed assertion
    constexpr std::size_t kMaxSteps = SovietCoreLanes::kMaxSteps;
    const auto stepsAt = [] (int t) { return std::min<std::size_t> (1 + static_cast<std::size_t> (t / 8) % kMaxSteps, kSteps - t); };
    for (const auto& c : coreCases())
    {
        SCOPED_TRACE (c.name);
        std::vector<SovietCoreLanes> alone;
        std::vector<std::vector<double>> lowpass (kLanes), bandpass (kLanes);
        bool reached = false;
        for (std::size_t l = 0; l < kLanes; ++l)
        {
            alone.push_back (coreOf (c, l, 1));
            shapeInputs (alone[l], l, 1);
            for (int t = 0; t < kSteps; ++t)
            {
                const double x[1][kMaxSteps] { { c.input (l, t) } };
                double out[1][2][kMaxSteps];
                alone[l].runReference (x, 1, out);
                lowpass[l].push_back (out[0][0][0]);
                bandpass[l].push_back (out[0][1][0]);
                SovietCoreState state;
                alone[l].store (0, state);
                reached = reached || (l == 0 && c.reached (state));
            }
        }
        EXPECT_TRUE (reached);

        for (const auto width : { lanes::Width::avx2, lanes::Width::baseline })
            for (std::size_t count = 1; count <= kLanes; ++count)
            {
                lanes::widthLimit = width;
                SCOPED_TRACE ("width " + std::to_string (static_cast<int> (width)) + ", lanes "
                              + std::to_string (count));
                auto core = coreOf (c, 0, count);
                shapeInputs (core, 0, count);
                for (int t = 0; t < kSteps; t += static_cast<int> (stepsAt (t)))
                {
                    const auto steps = stepsAt (t);
                    double x[kLanes][kMaxSteps] {}, out[kLanes][2][kMaxSteps];
                    for (std::size_t l = 0; l < count; ++l)
                        for (std::size_t i = 0; i < steps; ++i)
                            x[l][i] = c.input (l, t + static_cast<int> (i));
                    core.run (x, steps, out);
                    for (std::size_t l = 0; l < count; ++l)
                        for (std::size_t i = 0; i < steps; ++i)
                        {
                            const auto at = static_cast<std::size_t> (t) + i;
                            ASSERT_TRUE (sameBits (out[l][0][i], lowpass[l][at])) << "lane " << l << ", step " << at;
                            ASSERT_TRUE (sameBits (out[l][1][i], bandpass[l][at])) << "lane " << l << ", step " << at;
                        }
                }
                for (std::size_t l = count; l < paddedCount (count); ++l)
                {
                    SovietCoreState padding;
                    core.store (l, padding);
                    for (const double v : { padding.s1, padding.s2, padding.y1, padding.y2 })
                        EXPECT_TRUE (sameBits (v, 0.0)) << "padding lane " << l;
                }
                for (std::size_t l = 0; l < count; ++l)
                {
                    SovietCoreState got, want;
                    core.store (l, got);
                    alone[l].store (0, want);
                    EXPECT_TRUE (sameBits (got.s1, want.s1)) << "lane " << l;
                    EXPECT_TRUE (sameBits (got.s2, want.s2)) << "lane " << l;
                    EXPECT_TRUE (sameBits (got.y1, want.y1)) << "lane " << l;
                    EXPECT_TRUE (sameBits (got.y2, want.y2)) << "lane " << l;
                }
            }
    }
}

TEST (SovietCoreLanes, TanhMatchesTheLibraryAcrossThePolynomialBoundary)
{
    constexpr std::size_t kCount = SovietCoreLanes::kMaxLanes;
    double worst = 0.0;
    for (int block = 0; block < 200; ++block)
    {
        double x[kCount], expected[kCount];
        for (std::size_t l = 0; l < kCount; ++l)
        {
            x[l] = (static_cast<double> (block * kCount + l) - 1600.0) / 6400.0; // -0.25 .. 0.25
            expected[l] = std::tanh (x[l]);
        }
        SovietCoreLanes::tanhLanes (x, kCount);
        for (std::size_t l = 0; l < kCount; ++l)
            worst = std::max (worst, std::fabs (x[l] - expected[l]));
    }
    EXPECT_LT (worst, 1e-16);

    double odd[3] = { 0.0, -0.125, 3.0 };
    SovietCoreLanes::tanhLanes (odd, 3);
    EXPECT_EQ (odd[0], 0.0);
    EXPECT_NEAR (odd[1], std::tanh (-0.125), 2.0 * 0.125 * std::numeric_limits<double>::epsilon()); // 2 ulp
    EXPECT_EQ (odd[2], std::tanh (3.0));
}
} // namespace tarvelo::dsp

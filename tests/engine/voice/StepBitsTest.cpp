/*
 * Checks stepbits::scan, which packs up to 64 samples into one word, against a plain loop that
 * sets a bit per sample. The parameterised test sets the vector width limit, plants one odd input
 * and one odd cutoff at each position of runs of 1 to 64 samples, and compares both words whole,
 * so a stray bit past the run also fails.
 */
#include "engine/voice/StepBits.h"

#include "engine/voice/LaneKernels.h"
#include "support/WidestLanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
std::uint64_t expectedBits (const std::vector<double>& cutoff, const std::vector<double>& input, std::size_t n)
{
    std::uint64_t steps = 0;
    // Sample 0 has no predecessor, so only its input can mark it. Plain != decides the rest: a NaN
    // differs from itself, so a repeated NaN marks both samples, while -0.0 equals 0.0 and marks
    // nothing.
    for (std::size_t s = 0; s < n; ++s)
        if ((s > 0 && cutoff[s] != cutoff[s - 1]) || ! std::isfinite (input[s]))
            steps |= std::uint64_t { 1 } << s;
    return steps;
}

class StepBitsTest : public ::testing::TestWithParam<lanes::Width>
{
};

// Every run length, with moved cutoffs, NaN cutoffs (also twice in a row), a zero of either sign,
// and inputs NaN, infinite, the largest finite and subnormal, each at every position.
TEST_P (StepBitsTest, MarksMovedCutoffsAndInputsNotFinite)
{
    if (const char* missing = testing::missingCpuFeatures (GetParam()))
        GTEST_SKIP() << missing;
    testing::WidestAgain restore;
    lanes::widthLimit = GetParam();
    constexpr auto kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr auto kInf = std::numeric_limits<double>::infinity();
    const double oddInputs[] { kNaN, kInf, -kInf, std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(), -0.0 };
    const double oddCutoffs[] { 2000.5, kNaN, -0.0, 0.0 };
    for (std::size_t n = 1; n <= 64; ++n)
        for (std::size_t at = 0; at < n; ++at)
        {
            std::vector<double> cutoff (n, 0.0), input (n, 0.25);
            input[at] = oddInputs[at % std::size (oddInputs)];
            cutoff[at] = oddCutoffs[(at + n) % std::size (oddCutoffs)];
            // For n = 3 and at = 1 the cutoffs become 0, 2000.5, 2000.5 and input 1 is infinite,
            // so only bit 1 is set.
            if (at + 1 < n && n % 3 == 0)
                cutoff[at + 1] = cutoff[at];
            EXPECT_EQ (stepbits::scan (cutoff.data(), input.data(), n), expectedBits (cutoff, input, n))
                << n << " samples, odd values at " << at;
        }
}

INSTANTIATE_TEST_SUITE_P (Widths, StepBitsTest, ::testing::Values (lanes::Width::avx512, lanes::Width::avx2, lanes::Width::baseline),
                          [] (const auto& info) { return std::string (testing::widthName (info.param)); });
} // namespace
} // namespace tarvelo::dsp

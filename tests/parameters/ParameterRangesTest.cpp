/*
 * Pins the mappings between normalised and real values that the range builders return: their shape
 * at known points, clamping at the ends, snapping, and the result for NaN and infinities.
 */
#include "parameters/ParameterRanges.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvelo::state
{
namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
} // namespace

TEST (ParameterRanges, EnvelopeTimeIgnoresItsBoundsAndNonFiniteInput)
{
    const auto range = makeEnvelopeTimeRange (3.0f, 4.0f);
    EXPECT_EQ (range.start, 0.0f);
    EXPECT_EQ (range.end, 10.0f);
    // Matches an exponential curve over four decades: halfway is 10 * (10^2 - 1) / (10^4 - 1),
    // about 0.099.
    EXPECT_NEAR (range.convertFrom0to1 (0.5f), 10.0f * 99.0f / 9999.0f, 1.0e-7f);
    for (const auto v : { kNaN, kInf, -kInf })
        EXPECT_EQ (range.convertTo0to1 (v), 0.0f) << v;
    EXPECT_NEAR (range.convertTo0to1 (range.convertFrom0to1 (0.37f)), 0.37f, 1.0e-6f);
}

TEST (ParameterRanges, LogFrequencyClamps)
{
    const auto range = makeLogHzRange (20.0f, 20000.0f);
    // Halfway on a log scale is the geometric mean, sqrt(20 * 20000) = 632.456.
    EXPECT_NEAR (range.convertFrom0to1 (0.5f), 632.456f, 1.0e-3f);
    EXPECT_FLOAT_EQ (range.convertFrom0to1 (1.0f), 20000.0f);
    EXPECT_FLOAT_EQ (range.convertTo0to1 (5.0f), 0.0f);
    EXPECT_FLOAT_EQ (range.convertTo0to1 (kInf), 1.0f);
    EXPECT_FLOAT_EQ (range.convertTo0to1 (kNaN), 0.0f);
    // 2000 is two of the three decades above 20, hence 2/3.
    EXPECT_NEAR (range.convertTo0to1 (2000.0f), 2.0f / 3.0f, 1.0e-6f);
    EXPECT_EQ (range.interval, 0.0f);
}

TEST (ParameterRanges, EnvelopeAmountIsExactAtTheCentreAndEnds)
{
    const auto range = makeEnvelopeAmountRange (-100.0f, 100.0f);
    EXPECT_EQ (range.convertFrom0to1 (0.5f), 0.0f);
    EXPECT_EQ (range.convertFrom0to1 (0.0f), -100.0f);
    EXPECT_EQ (range.convertFrom0to1 (1.0f), 100.0f);
    EXPECT_EQ (range.convertTo0to1 (0.0f), 0.5f);
    // NaN falls back to the centre here, not to 0 as in the other ranges, because 0 would mean
    // -100.
    EXPECT_EQ (range.convertTo0to1 (kNaN), 0.5f);
    EXPECT_EQ (range.convertTo0to1 (kInf), 1.0f);
    EXPECT_FLOAT_EQ (range.snapToLegalValue (0.05f), 0.1f);   // half away from zero
    EXPECT_FLOAT_EQ (range.snapToLegalValue (-0.05f), -0.1f);
    EXPECT_EQ (range.snapToLegalValue (kNaN), 0.0f);
}

TEST (ParameterRanges, CentredSkewPutsTheCentreInTheMiddle)
{
    const auto range = makeCentredRange (20.0f, 2000.0f, 0.1f, 375.0f);
    EXPECT_NEAR (range.convertFrom0to1 (0.5f), 375.0f, 1.0e-3f);
    EXPECT_EQ (range.interval, 0.1f);
    // The skew solves ((375 - 20) / (2000 - 20))^skew = 0.5.
    EXPECT_NEAR (range.skew, std::log (0.5) / std::log (355.0 / 1980.0), 1.0e-6);
}
} // namespace tarvelo::state

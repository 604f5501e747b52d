#include "engine/output/AgeShaper.h"
#include "engine/output/AgeShapeTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
constexpr double kEndValue = 102826.30785431;

double knotX (int i) { return -kAgeShapeDomain + kAgeShapeStep * i; }

// Amplitude of one frequency in x by projection.
double amplitudeAt (const std::vector<double>& x, double frequency)
{
    double re = 0.0, im = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        re += x[i] * std::cos (2.0 * M_PI * frequency * static_cast<double> (i));
        im += x[i] * std::sin (2.0 * M_PI * frequency * static_cast<double> (i));
    }
    return 2.0 * std::hypot (re, im) / static_cast<double> (x.size());
}
} // namespace

TEST (AgeShapeTable, PassesThroughEveryAnchorValue)
{
    const std::pair<int, double> anchors[] = {
        { 0, -102826.30785431 }, { 127, -937.49999999921 }, { 129, 937.50000000079 },
        { 130, 1872.5176773234 }, { 136, 7456.0014679989 }, { 160, 29147.69493899 },
        { 192, 56184.476242956 }, { 224, 80770.240890846 }, { 256, 102826.30785431 },
    };
    for (const auto& [knot, value] : anchors)
        EXPECT_NEAR (kAgeShape[knot], value, std::abs (value) * 1e-13) << "knot " << knot;
    EXPECT_NEAR (kAgeShape[128], 0.0, 1e-6);
}

TEST (AgeShapeTable, IsOddMonotonicWithUnitSlopeAndCompressesTowardTheEnds)
{
    for (int k = 0; k <= 128; ++k)
        EXPECT_NEAR (kAgeShape[128 + k], -kAgeShape[128 - k], 1e-8) << k;
    for (int i = 0; i + 1 < kAgeShapeKnots; ++i)
        EXPECT_GT (kAgeShape[i + 1], kAgeShape[i]) << i;
    EXPECT_NEAR ((kAgeShape[129] - kAgeShape[128]) / kAgeShapeStep, 1.0, 1e-12);
    for (int i = 129; i + 1 < kAgeShapeKnots; ++i)
        EXPECT_LE (kAgeShape[i + 1] - 2.0 * kAgeShape[i] + kAgeShape[i - 1], 0.0) << i;
}

TEST (AgeShapeTable, IntegralIsTheTrapezoidSumWithItsStatedValues)
{
    double sum = 0.0;
    EXPECT_EQ (kAgeShapeIntegral[0], 0.0);
    for (int i = 1; i < kAgeShapeKnots; ++i)
    {
        sum += kAgeShapeStep * (kAgeShape[i - 1] + kAgeShape[i]) * 0.5;
        EXPECT_NEAR (kAgeShapeIntegral[i], sum, 1e-6) << i;
        EXPECT_GE (kAgeShapeIntegral[i], kAgeShapeIntegral[128]) << i;
    }
    EXPECT_NEAR (kAgeShapeIntegral[128], -6548526001.0347, 1e-3);
    EXPECT_NEAR (kAgeShapeIntegral[256], 1.7359852790833e-5, 1e-4);
}

TEST (AgeShaper, AntiderivativeIsContinuousAcrossKnotsAndBothEnds)
{
    const double eps = 1e-6;
    for (int i = 0; i < kAgeShapeKnots; ++i)
    {
        const auto x = knotX (i);
        EXPECT_NEAR (ageShapeAntiderivative (x - eps), ageShapeAntiderivative (x + eps), 1.0) << i;
        EXPECT_NEAR (ageShapeAntiderivative (x), kAgeShapeIntegral[i], 1e-3) << i;
    }
    // Beyond the ends it grows with the end values, from the table's own last integral.
    EXPECT_NEAR (ageShapeAntiderivative (130000.0), kAgeShapeIntegral[256] + 10000.0 * kEndValue, 1e-2);
    EXPECT_NEAR (ageShapeAntiderivative (-130000.0), 10000.0 * kEndValue, 1e-2);
}

TEST (AgeShaper, OutputIsTheMeanOfTheCurveSinceThePreviousInput)
{
    // Pairs of inputs: the shaper sees the first, then returns the mean over [first, second].
    auto meanOver = [] (double from, double to) {
        AgeShaper shaper;
        (void) shaper.process (from);
        return shaper.process (to);
    };
    // Inside one segment the curve is linear, so the mean equals the curve at the midpoint.
    EXPECT_NEAR (meanOver (2000.0, 2700.0), ageShapeAt (2350.0), 1e-6);
    // Within 0.001 the midpoint value is used.
    EXPECT_DOUBLE_EQ (meanOver (5000.0005, 5000.0), ageShapeAt (5000.00025));
    // Far beyond the domain the mean tends to the constant end value.
    EXPECT_NEAR (meanOver (1.9e6, 2.0e6), kEndValue, 1e-6);
    EXPECT_NEAR (meanOver (-1.9e6, -2.0e6), -kEndValue, 1e-6);
    // Small signals pass with unit gain.
    EXPECT_NEAR (meanOver (-100.0, 100.0), 0.0, 1e-7); // cancellation of two large integrals
    EXPECT_NEAR (ageShapeAt (500.0), 500.0, 1e-6);
    // A step across the whole domain gives a value between the two ends.
    const auto across = meanOver (-150000.0, 150000.0);
    EXPECT_GT (across, -kEndValue);
    EXPECT_LT (across, kEndValue);
}

TEST (AgeShaper, AliasesLessThanAPlainTableLookup)
{
    // A 4.7 kHz sine at 48 kHz driven past the table's end. Its odd harmonics above 24 kHz fold
    // back between the true ones; a plain lookup keeps them, the integral shaper damps them.
    const double frequency = 4700.0 / 48000.0;
    const std::size_t n = 48000;
    std::vector<double> plain (n), smoothed (n);
    AgeShaper shaper;
    for (std::size_t i = 0; i < n; ++i)
    {
        const auto x = 180000.0 * std::sin (2.0 * M_PI * frequency * static_cast<double> (i));
        plain[i] = ageShapeAt (x);
        smoothed[i] = shaper.process (x);
    }
    auto aliasPower = [&] (const std::vector<double>& y) {
        double power = 0.0;
        for (int k = 7; k <= 41; k += 2) // 7 x 4.7 kHz is the first harmonic above 24 kHz
        {
            const auto folded = std::abs (std::remainder (k * frequency, 1.0));
            power += std::pow (amplitudeAt (y, folded), 2.0);
        }
        return power / std::pow (amplitudeAt (y, frequency), 2.0);
    };
    EXPECT_LT (aliasPower (smoothed), aliasPower (plain) * 0.25); // measured: about 11 dB less;
}

TEST (AgeShaper, StartsFromZeroAndResetForgetsThePreviousInput)
{
    AgeShaper shaper;
    const auto first = shaper.process (1000.0);
    EXPECT_NEAR (first, (ageShapeAntiderivative (1000.0) - ageShapeAntiderivative (0.0)) / 1000.0, 1e-6);
    (void) shaper.process (90000.0);
    shaper.reset();
    EXPECT_EQ (shaper.process (1000.0), first);
}
} // namespace tarvelo::dsp

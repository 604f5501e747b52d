#include "engine/voice/BandLimitedShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace tarvelo::dsp::shapes
{
namespace
{
std::uint64_t bitsOf (double v)
{
    std::uint64_t b = 0;
    std::memcpy (&b, &v, sizeof b);
    return b;
}

void expectSameAsFloor (double x)
{
    ASSERT_EQ (bitsOf (fractionalPart (x)), bitsOf (x - std::floor (x))) << "x = " << x;
}
} // namespace

TEST (BandLimitedShapesTest, FractionalPartMatchesFloorBitForBit)
{
    const double edges[] = { -0.0, 0.0, -1.0, 1.0, -2.0, 2.5, -1.5, 0.5, -0.5,
                             std::nextafter (1.0, 0.0), std::nextafter (-1.0, 0.0), std::nextafter (-1.0, -2.0),
                             std::nextafter (0.0, -1.0), std::nextafter (0.0, 1.0), 1.0e300, -1.0e300,
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity() };
    for (const auto x : edges)
        expectSameAsFloor (x);

    // The phases a pulse edge sees: t - width for t in [0, 1), width in (0, 1).
    for (int i = -2'000'000; i <= 2'000'000; ++i)
        expectSameAsFloor (i * 7.3e-7 + 1.0e-9 * (i % 7));

    EXPECT_TRUE (std::isnan (fractionalPart (std::numeric_limits<double>::quiet_NaN())));
}
} // namespace tarvelo::dsp::shapes

#include "engine/voice/SovietCoreLanes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvelo::dsp
{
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
    EXPECT_NEAR (odd[1], std::tanh (-0.125), 1e-17);
    EXPECT_EQ (odd[2], std::tanh (3.0));
}
} // namespace tarvelo::dsp

#include "engine/output/AgeShaper.h"

#include "engine/output/AgeShapeTable.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
constexpr int kLastKnot = kAgeShapeKnots - 1;
constexpr double kMidpointThreshold = 0.001;

// Slope of each segment, worked out once with the division a lookup used to take.
std::array<double, kLastKnot> segmentSlopes() noexcept
{
    std::array<double, kLastKnot> slopes {};
    for (int i = 0; i < kLastKnot; ++i)
        slopes[static_cast<std::size_t> (i)] = (kAgeShape[i + 1] - kAgeShape[i]) / kAgeShapeStep;
    return slopes;
}

const std::array<double, kLastKnot> kSegmentSlopes = segmentSlopes();

// Segment index and offset into it for an x inside the domain.
int segmentOf (double x, double& offset) noexcept
{
    const auto index = std::clamp (static_cast<int> (std::floor ((x + kAgeShapeDomain) / kAgeShapeStep)), 0, kLastKnot - 1);
    offset = x - (kAgeShapeStep * index - kAgeShapeDomain);
    return index;
}
} // namespace

double ageShapeAt (double x) noexcept
{
    if (x <= -kAgeShapeDomain)
        return kAgeShape[0];
    if (x >= kAgeShapeDomain)
        return kAgeShape[kLastKnot];

    double offset = 0.0;
    const auto i = segmentOf (x, offset);
    return kAgeShape[i] + (kAgeShape[i + 1] - kAgeShape[i]) * (offset / kAgeShapeStep);
}

double ageShapeAntiderivative (double x) noexcept
{
    // Beyond the ends the integral continues from the table's own end values, so it has no jump.
    if (x <= -kAgeShapeDomain)
        return (x + kAgeShapeDomain) * kAgeShape[0];
    if (x >= kAgeShapeDomain)
        return (x - kAgeShapeDomain) * kAgeShape[kLastKnot] + kAgeShapeIntegral[kLastKnot];

    double d = 0.0;
    const auto i = segmentOf (x, d);
    const auto slope = kSegmentSlopes[static_cast<std::size_t> (i)];
    return d * kAgeShape[i] + kAgeShapeIntegral[i] + slope * 0.5 * d * d;
}

void AgeShaper::reset() noexcept
{
    previousInput = 0.0;
    previousIntegral = ageShapeAntiderivative (0.0);
    integralPending = false;
}

double AgeShaper::process (double x) noexcept
{
    // F(previous) is kept from the last call: one integral per sample instead of two.
    if (integralPending)
    {
        previousIntegral = ageShapeAntiderivative (previousInput);
        integralPending = false;
    }
    const auto integral = ageShapeAntiderivative (x);
    const auto delta = x - previousInput;
    const auto y = std::abs (delta) > kMidpointThreshold ? (integral - previousIntegral) / delta
                                                         : ageShapeAt ((x + previousInput) * 0.5);
    previousInput = x;
    previousIntegral = integral;
    return y;
}
} // namespace tarvelo::dsp

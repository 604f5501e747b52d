#include "engine/output/AgeShaper.h"

#include "engine/output/AgeShapeTable.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
constexpr int kLastKnot = kAgeShapeKnots - 1;
constexpr double kMidpointThreshold = 0.001;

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
    const auto slope = (kAgeShape[i + 1] - kAgeShape[i]) / kAgeShapeStep;
    return d * kAgeShape[i] + kAgeShapeIntegral[i] + slope * 0.5 * d * d;
}

void AgeShaper::reset() noexcept
{
    previousInput = 0.0;
    previousIntegral = ageShapeAntiderivative (0.0);
}

double AgeShaper::process (double x) noexcept
{
    // F(previous) is kept from the last call: one integral per sample instead of two.
    const auto integral = ageShapeAntiderivative (x);
    const auto delta = x - previousInput;
    const auto y = std::abs (delta) > kMidpointThreshold ? (integral - previousIntegral) / delta
                                                         : ageShapeAt ((x + previousInput) * 0.5);
    previousInput = x;
    previousIntegral = integral;
    return y;
}
} // namespace tarvelo::dsp

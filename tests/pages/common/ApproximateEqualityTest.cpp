/*
 * Checks that two floats count as equal when they differ by no more than epsilon times the larger
 * magnitude, with the smallest normal float as the least tolerance, in either order of the
 * arguments.
 */
#include "pages/common/ApproximateEquality.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvelo::ui
{
TEST (ApproximateEquality, FloatEpsilonOfTheLargerMagnitude)
{
    using limits = std::numeric_limits<float>;
    const auto epsilon = limits::epsilon();
    const auto nan = limits::quiet_NaN();
    const auto inf = limits::infinity();
    struct Case { float a, b; bool equal; };
    // Infinities need handling of their own: epsilon times infinity is infinite, so the tolerance
    // alone would make inf equal to max or to -inf.
    const Case cases[] {
        { 1.0f, 1.0f + epsilon, true },
        { 1.0f, 1.0f + 2.0f * epsilon, false },
        { -1.0f, -1.0f - epsilon, true }, // the case JUCE 7.0.5's approximatelyEqual gets wrong
        { -1.0f, -1.0f - 2.0f * epsilon, false },
        { 0.0f, limits::min(), true },
        { 0.0f, -limits::min(), true },
        { 0.0f, 2.0f * limits::min(), false },
        { 1000.0f, std::nextafter (1000.0f, 2000.0f), true },
        { nan, nan, false },
        { nan, 1.0f, false },
        { inf, inf, true },
        { -inf, -inf, true },
        { inf, -inf, false },
        { inf, limits::max(), false },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (approximatelyEqualFloats (c.a, c.b), c.equal) << c.a << " " << c.b;
        EXPECT_EQ (approximatelyEqualFloats (c.b, c.a), c.equal) << c.b << " " << c.a;
    }
}
} // namespace tarvelo::ui

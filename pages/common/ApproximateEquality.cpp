/*
 * Compares two floats with a tolerance that grows with their magnitude, after settling NaN, exact
 * equality and infinities.
 */
#include "pages/common/ApproximateEquality.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvelo::ui
{
bool approximatelyEqualFloats (float a, float b) noexcept
{
    if (std::isnan (a) || std::isnan (b))
        return false;
    if (a == b)
        return true;
    // Without this, infinity and 1 would count as equal, since infinity <= epsilon * infinity
    // holds.
    if (std::isinf (a) || std::isinf (b))
        return false;
    const auto difference = std::abs (a - b);
    if (difference <= std::numeric_limits<float>::min())
        return true;
    return difference <= std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
}
} // namespace tarvelo::ui

/*
 * Turns a time in milliseconds into a ramp length in whole samples, never less than 1.
 */
#include "engine/effects/LinearRamp.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvelo::dsp
{
std::uint32_t LinearRamp::lengthForMs (double sampleRate, double ms) noexcept
{
    const double samples = std::ceil (std::max (sampleRate * ms / 1000.0, 1.0));
    constexpr double kMax = static_cast<double> (std::numeric_limits<std::uint32_t>::max());
    // Written as a negation so that NaN also lands here instead of reaching the cast, which would
    // be undefined.
    if (! (samples < kMax))
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t> (samples);
}
} // namespace tarvelo::dsp

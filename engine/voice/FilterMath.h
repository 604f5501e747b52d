#pragma once

#include "engine/MathConstants.h"
#include "engine/voice/LaneKernels.h"

#include <algorithm>
#include <cmath>

// Constants and the denormal flush shared by the filter kernels.
namespace tarvelo::dsp::filtermath
{
// States and outputs below this magnitude are set to 0 before they can go subnormal.
constexpr double kFlushLevel = 1e-30;

QUORVANE_LANES_INLINE double flushed (double value, double level = kFlushLevel) noexcept
{
    return std::fabs (value) < level ? 0.0 : value;
}

// tanh as x P(x^2) / Q(x^2) of degrees 13 and 6 on |x| <= 7.9053, held beyond: the rational form
// of Eigen's float tanh, evaluated in double, with P's constant made Q's so the slope at 0 is
// exact. Absolute and relative error at most 2.6e-7 (largest at the clamp), odd, no branch and
// no library call. Split in two so loops over lanes of either part vectorise.
constexpr double kTanhClamp = 7.90531110763549805;

QUORVANE_LANES_INLINE double tanhArgument (double x) noexcept
{
    return std::min (std::max (x, -kTanhClamp), kTanhClamp);
}

// tanh (x) * scale for an argument already limited by tanhArgument: (x scale / Q) P, so the
// division starts as soon as Q is ready rather than after P. Both polynomials in x^2 by Estrin's
// scheme: a ladder saturates eight times in a row per sample, so the latency counts. For a double
// or a GCC vector of doubles: the same operations lane by lane.
template <typename T, typename S>
QUORVANE_LANES_INLINE T scaledTanhOfArgument (const T& x, const S& scale) noexcept
{
    const T y = x * x;
    const T y2 = y * y;
    const T y4 = y2 * y2;
    const T p01 = 4.89352518554385e-03 + 6.37261928875436e-04 * y;
    const T p23 = 1.48572235717979e-05 + 5.12229709037114e-08 * y;
    const T p45 = -8.60467152213735e-11 + 2.00018790482477e-13 * y;
    constexpr double p6 = -2.76076847742355e-16;
    const T p = (p01 + p23 * y2) + (p45 + p6 * y2) * y4;
    const T q01 = 4.89352518554385e-03 + 2.26843463243900e-03 * y;
    const T q23 = 1.18534705686654e-04 + 1.19825839466702e-06 * y;
    const T q = q01 + q23 * y2;
    return x * scale / q * p;
}

inline double fastScaledTanh (double x, double scale) noexcept
{
    return scaledTanhOfArgument (tanhArgument (x), scale);
}
} // namespace tarvelo::dsp::filtermath

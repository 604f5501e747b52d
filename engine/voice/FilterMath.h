#pragma once

#include "engine/voice/LaneKernels.h"

#include <algorithm>
#include <cmath>

// Constants and the denormal flush shared by the filter kernels.
namespace tarvelo::dsp::filtermath
{
constexpr double kPi = 3.14159265358979323846;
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
QUORVANE_LANES_INLINE double tanhArgument (double x) noexcept
{
    constexpr double kClamp = 7.90531110763549805;
    return std::min (std::max (x, -kClamp), kClamp);
}

// The rational part, for an argument already limited by tanhArgument.
QUORVANE_LANES_INLINE double tanhOfArgument (double x) noexcept
{
    const double x2 = x * x;
    auto p = -2.76076847742355e-16;
    p = p * x2 + 2.00018790482477e-13;
    p = p * x2 - 8.60467152213735e-11;
    p = p * x2 + 5.12229709037114e-08;
    p = p * x2 + 1.48572235717979e-05;
    p = p * x2 + 6.37261928875436e-04;
    p = p * x2 + 4.89352518554385e-03;
    auto q = 1.19825839466702e-06;
    q = q * x2 + 1.18534705686654e-04;
    q = q * x2 + 2.26843463243900e-03;
    q = q * x2 + 4.89352518554385e-03;
    return x * p / q;
}

inline double fastTanh (double x) noexcept
{
    return tanhOfArgument (tanhArgument (x));
}
} // namespace tarvelo::dsp::filtermath

#pragma once

#include <cmath>

// Constants and the denormal flush shared by the filter kernels.
namespace tarvelo::dsp::filtermath
{
constexpr double kPi = 3.14159265358979323846;
// States and outputs below this magnitude are set to 0 before they can go subnormal.
constexpr double kFlushLevel = 1e-30;

inline double flushed (double value, double level = kFlushLevel) noexcept
{
    return std::fabs (value) < level ? 0.0 : value;
}
} // namespace tarvelo::dsp::filtermath

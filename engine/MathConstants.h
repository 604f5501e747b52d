#pragma once

// The circle constants of the engine's coefficient formulas, as doubles.
namespace tarvelo::dsp
{
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;
} // namespace tarvelo::dsp

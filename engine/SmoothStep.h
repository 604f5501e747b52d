#pragma once

// Polynomial S-curves over 0..1 shared by the voices and the age stage: zero slope at both ends
// (smoothStep), and zero slope and curvature at both ends (smootherStep).
namespace tarvelo::dsp
{
constexpr double smoothStep (double t) noexcept { return t * t * (3.0 - 2.0 * t); }
constexpr double smootherStep (double t) noexcept { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }
} // namespace tarvelo::dsp

#pragma once

// The age saturation's table nonlinearity with first-order antiderivative anti-aliasing: the
// shaper returns the mean of the curve between the previous and the current input, which
// suppresses the aliasing of a plain table lookup. Inputs are in table units (+-120000 domain).
namespace tarvelo::dsp
{
// The curve by linear interpolation between knots; constant beyond the domain.
[[nodiscard]] double ageShapeAt (double x) noexcept;

// Integral of the piecewise-linear curve from the domain's lower end; linear beyond both ends.
[[nodiscard]] double ageShapeAntiderivative (double x) noexcept;

// (F(x) - F(previous)) / (x - previous), or the curve at the midpoint when the two are within 0.001.
[[nodiscard]] double adaaShape (double x, double previous) noexcept;
} // namespace tarvelo::dsp

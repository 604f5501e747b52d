#pragma once

// The age saturation's table nonlinearity with first-order antiderivative anti-aliasing: each
// output is the mean of the curve between the previous and the current input, which suppresses
// the aliasing of a plain table lookup. Inputs are in table units (+-120000 domain). One shaper
// per signal path; it keeps the previous input and its integral.
namespace tarvelo::dsp
{
// The curve by linear interpolation between knots; constant beyond the domain.
[[nodiscard]] double ageShapeAt (double x) noexcept;

// Integral of the piecewise-linear curve from the domain's lower end; linear beyond both ends.
[[nodiscard]] double ageShapeAntiderivative (double x) noexcept;

class AgeShaper
{
public:
    AgeShaper() noexcept { reset(); }

    // Previous input back to 0.
    void reset() noexcept;

    // (F(x) - F(previous)) / (x - previous), or the curve at the midpoint when the two are
    // within 0.001; x becomes the previous input.
    [[nodiscard]] double process (double x) noexcept;

    // x becomes the previous input without an output; its integral is taken when next needed.
    void skip (double x) noexcept
    {
        previousInput = x;
        integralPending = true;
    }

private:
    double previousInput = 0.0;
    double previousIntegral = 0.0;
    bool integralPending = false;
};
} // namespace tarvelo::dsp

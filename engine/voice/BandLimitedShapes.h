#pragma once

#include <algorithm>
#include <cmath>

// Per-sample shape kernels of the analog oscillators: the two-sample polynomial band-limited
// step (PolyBLEP, Valimaki and Huovilainen 2007) and a polynomial sine with faint harmonics.
namespace tarvelo::dsp::shapes
{
// x - floor (x), bit for bit; phases within [-1, 1) take a branch-free select instead of the
// floor, which without SSE4.1 is a long integer round trip.
inline double fractionalPart (double x) noexcept
{
    if (x >= -1.0 && x < 1.0)
        return x + (x < 0.0 ? 1.0 : 0.0); // + 0.0 turns -0 into +0 as the subtraction does
    return x - std::floor (x);
}

// Correction of a unit step at phase 0 for phase t and increment dt.
inline double blep (double t, double dt) noexcept
{
    if (dt <= 0.0)
        return 0.0;
    if (t < dt)
    {
        const auto x = t / dt;
        return 2.0 * x - x * x - 1.0;
    }
    if (t > 1.0 - dt)
    {
        const auto x = (t - 1.0) / dt;
        return x * x + 2.0 * x + 1.0;
    }
    return 0.0;
}

// +1 for phases below width, -1 above, with both edges band-limited; d is blep (t, dt).
inline double pulseWave (double t, double dt, double width, double d) noexcept
{
    return (t < width ? 1.0 : -1.0) + d - blep (fractionalPart (t - width), dt);
}

// blep with both branches computed and one chosen, bit for bit, so loops over lanes vectorise;
// one division serves both, its numerator t or t - 1 chosen as blep chooses its branch (t - 0.0
// being t).
[[gnu::always_inline]] inline double blepSelected (double t, double dt) noexcept
{
    const auto x = (t - static_cast<double> (t >= dt)) / dt;
    const auto rising = 2.0 * x - x * x - 1.0;
    const auto falling = x * x + 2.0 * x + 1.0;
    return dt <= 0.0 ? 0.0 : t < dt ? rising : t > 1.0 - dt ? falling : 0.0;
}

// pulseWave for phases in [0, 1), where t - width lies in [-1, 1) and fractionalPart is a select.
[[gnu::always_inline]] inline double pulseWaveSelected (double t, double dt, double width, double d) noexcept
{
    const auto x = t - width;
    return (t < width ? 1.0 : -1.0) + d - blepSelected (x + (x < 0.0 ? 1.0 : 0.0), dt);
}

// sin (2 pi t) as a polynomial, with the third (-48 dB), fifth (-60 dB) and second (-54 dB)
// harmonics; the odd ones fade out before they reach 0.45 of the sample rate.
inline double harmonicSine (double t, double dt) noexcept
{
    const auto c = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
    const auto c2 = c * c;
    const auto s = c * (1.5707858048834822 + c2 * (-0.6458464114140582 + c2 * (0.07933540817767006 - 0.004274801647093959 * c2)));
    const auto e = s * s;
    const auto w3 = std::clamp ((0.45 - 3.0 * dt) * 20.000000000000004, 0.0, 1.0);
    const auto w5 = std::clamp ((0.45 - 5.0 * dt) * 20.000000000000004, 0.0, 1.0);
    return 0.903602004 * (s - (3.0 - 4.0 * e) * s * 0.003981071706 * w3 + ((16.0 * e - 20.0) * e + 5.0) * s * 0.001 * w5
                          + (1.0 - 2.0 * e) * 0.001995262315);
}
} // namespace tarvelo::dsp::shapes

/*
 * Computes LFO values and a loop's decay time from the arguments alone. The random shapes hash the
 * cycle number, so jumping to a cycle gives the same value as counting up to it.
 */
#include "engine/effects/ModulationShapes.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp::modulation
{
namespace
{
// A uniform value in -1..1 for cycle k, from a stateless xorshift32 step.
float cycleHash (std::uint64_t k, std::uint32_t seed) noexcept
{
    const std::uint64_t h = k * 0x9E3779B97F4A7C15ull;
    const auto x = static_cast<std::uint32_t> (h ^ (h >> 32));
    // When x equals the seed the XOR would be zero, which xorshift can't leave, so the seed is
    // used instead.
    std::uint32_t s = x == seed ? seed : x ^ seed;
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float> (s >> 8) * 0x1.0p-23f - 1.0f;
}

// Odd polynomial for sin (2 pi p) written in y = 2p - 1.
float sinePolynomial (double p) noexcept
{
    const double y = 2.0 * p - 1.0;
    const double y2 = y * y;
    return static_cast<float> (-y * (3.1415210199273202 + y2 * (-5.166293373436993
                                     + y2 * (2.542262307122333 + y2 * (-0.5811789196494146 + y2 * 0.06368896603675449)))));
}
} // namespace

float modLfoValue (int shape, double phase, std::uint64_t cycle, std::uint32_t seed) noexcept
{
    const double p = phase - std::floor (phase);
    const auto pf = static_cast<float> (p);
    switch (shape)
    {
        case 1: return p < 0.25 ? 4.0f * pf : (p < 0.75 ? 2.0f - 4.0f * pf : 4.0f * pf - 4.0f);
        case 2: return 1.0f - 2.0f * pf;
        case 3: return 2.0f * pf - 1.0f;
        case 4: return p < 0.5 ? 1.0f : -1.0f;
        case 5: return cycleHash (cycle, seed);
        case 6:
        {
            // Glides to the value the next cycle starts from, so there is no step at the wrap.
            const float a = cycleHash (cycle, seed);
            return a + (cycleHash (cycle + 1, seed) - a) * pf;
        }
        default: return sinePolynomial (p);
    }
}

double modFeedbackTailSeconds (double gain, double seconds) noexcept
{
    // Capped below 1 so the logarithm stays nonzero for loops at or above unity.
    const double x = std::min (std::abs (gain), 0.999);
    if (x < 0.001)
        return 0.1;
    // Passes needed to fall to 1/1000, times the delay: gain 0.5 at 0.02 s takes about 9.97
    // passes, or 0.2 s.
    const double t = std::log (1000.0) * std::max (0.0006, seconds) / -std::log (x);
    return std::isfinite (t) ? std::clamp (t, 0.1, 6.0) : 6.0;
}
} // namespace tarvelo::dsp::modulation

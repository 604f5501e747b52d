#pragma once

#include <cmath>
#include <cstdint>

// An LFO phase as a fraction in [0, 1) plus a cycle counter, so that a sample-and-hold value
// belongs to its cycle however far the phase has run.
namespace tarvelo::dsp
{
struct LfoPhase
{
    static constexpr double kMaxFraction = 0.999999999999;
    static constexpr double kMaxCycleStep = 9.0e15;

    double phase = 0.0;
    std::int64_t cycle = 0;

    // x - floor(x), clamped to [0, kMaxFraction]; non-finite gives 0.
    static double fraction (double x) noexcept
    {
        if (! std::isfinite (x))
            return 0.0;
        const double f = x - std::floor (x);
        return f < 0.0 ? 0.0 : (f > kMaxFraction ? kMaxFraction : f);
    }

    static double clampFraction (double x) noexcept
    {
        return ! (x > 0.0) ? 0.0 : (x > kMaxFraction ? kMaxFraction : x);
    }

    // The phase k samples later at increment cycles per sample.
    [[nodiscard]] LfoPhase advanced (double samples, double increment) const noexcept
    {
        double e = phase + samples * increment;
        if (! std::isfinite (e))
            return { 0.0, cycle };
        LfoPhase result { e, cycle };
        if (e >= 1.0)
        {
            const double whole = std::floor (e);
            if (whole < kMaxCycleStep)
                result.cycle += static_cast<std::int64_t> (whole);
            result.phase = e - whole;
        }
        return result;
    }
};
} // namespace tarvelo::dsp

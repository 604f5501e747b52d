#pragma once

#include "engine/Random.h"
#include "engine/SmoothStep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Small formulas shared by the voice, its filter section and the render loop: fade shapes, time
// to samples, note pitch, envelope-modulated cutoffs and the Soviet drive mapping.
namespace tarvelo::dsp::voicemath
{
constexpr double kEnvelopeOctaves = 6.0;
constexpr double kMaxCutoffHz = 20000.0;
constexpr double kMaxCutoffRatio = 0.45;

// One-pole smoothing settles into its target once it is this close, so that a value decaying
// towards 0 never goes subnormal.
constexpr double kSmoothingSnap = 1e-9;

// One one-pole step of value towards target; false when it was there already.
inline bool approach (double& value, double target, double coefficient) noexcept
{
    if (value == target)
        return false;
    value += (target - value) * coefficient;
    if (std::abs (target - value) < kSmoothingSnap)
        value = target;
    return true;
}

// smoothStep with its argument clamped to 0..1.
inline double clampedSmoothStep (double x) noexcept
{
    return smoothStep (std::clamp (x, 0.0, 1.0));
}

// max(1, round(seconds x rate)).
inline std::uint32_t samplesFor (double seconds, double sampleRate) noexcept
{
    return static_cast<std::uint32_t> (std::max (1.0, std::round (seconds * sampleRate)));
}

inline double noteToHz (int note) noexcept
{
    return 440.0 * std::pow (2.0, (static_cast<double> (std::clamp (note, 0, 127)) - 69.0) / 12.0);
}

// min(0.45 x rate, 20000), 0 for an invalid rate.
inline double cutoffCeiling (double sampleRate) noexcept
{
    if (! std::isfinite (sampleRate) || sampleRate <= 0.0)
        return 0.0;
    return std::min (kMaxCutoffRatio * sampleRate, kMaxCutoffHz);
}

// Cutoff moved by the envelope, full depth six octaves; clamped to 20 .. the ceiling. The map's
// terms are worked out once for a path's cutoff, amount and rate.
class EnvelopeCutoff
{
public:
    EnvelopeCutoff (double cutoffHz, double amount, double sampleRate) noexcept
        : top (cutoffCeiling (sampleRate)),
          base (std::isfinite (cutoffHz) ? std::clamp (cutoffHz, 20.0, 20000.0) : 1000.0),
          depth (std::isfinite (amount) ? std::clamp (amount, -100.0, 100.0) : 0.0)
    {
    }

    // The same cutoff at every envelope value.
    [[nodiscard]] bool isConstant() const noexcept { return depth == 0.0; }

    [[nodiscard]] double at (double env) const noexcept
    {
        if (depth == 0.0)
            return std::min (base, top);
        env = std::isfinite (env) ? std::clamp (env, 0.0, 1.0) : 0.0;
        const auto f = base * std::pow (2.0, kEnvelopeOctaves * env * depth / 100.0);
        return f > top ? top : std::max (f, 20.0);
    }

private:
    double top, base, depth;
};

// Filter drive in dB mapped into the Soviet model: -12..0 unchanged, 0..36 to 0..12.
inline double sovietDriveDb (double driveDb) noexcept
{
    driveDb = std::isfinite (driveDb) ? std::clamp (driveDb, -12.0, 36.0) : 0.0;
    if (driveDb > 0.0)
        driveDb /= 3.0;
    return std::clamp (driveDb, -24.0, 12.0);
}

struct PanGains
{
    double left = 0.7071067811865476;
    double right = 0.7071067811865476;
};

// Equal-power pan of -1..1 with exact ends and centre.
inline PanGains equalPowerPan (double pan) noexcept
{
    if (pan <= -0.99995)
        return { 1.0, 0.0 };
    if (pan >= 0.99995)
        return { 0.0, 1.0 };
    if (std::abs (pan) <= 0.00005)
        return {};
    const auto angle = (1.0 + pan) * 0.7853981633974483;
    return { std::cos (angle), std::sin (angle) };
}
} // namespace tarvelo::dsp::voicemath

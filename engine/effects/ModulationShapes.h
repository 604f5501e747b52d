#pragma once

#include <cmath>
#include <cstdint>

// Stateless helpers of the modulation effect: its LFO shapes, its soft clipper and the tail time
// of its feedback loop.
namespace tarvelo::dsp::modulation
{
// Shape 0..6 ("SINE", "TRI", "SAW", "RAMP", "SQUARE", "S&H", "SMOOTH"; others "SINE") at a phase
// (only its fraction counts) in completed cycle k; the random shapes depend on k and seed only.
[[nodiscard]] float modLfoValue (int shape, double phase, std::uint64_t cycle, std::uint32_t seed) noexcept;

// -1..1; unity slope at 0, saturating at +-1.5 in; 0 for a non-finite argument.
[[nodiscard]] inline float softClip (float x) noexcept
{
    if (! std::isfinite (x))
        return 0.0f;
    const float u = x * (2.0f / 3.0f);
    if (u >= 1.0f)
        return 1.0f;
    if (u <= -1.0f)
        return -1.0f;
    return 1.5f * (u - u * u * u / 3.0f);
}

// Seconds for a loop of the given gain and delay to fall by 60 dB, within 0.1..6.
[[nodiscard]] double modFeedbackTailSeconds (double gain, double seconds) noexcept;
} // namespace tarvelo::dsp::modulation

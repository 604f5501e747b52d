#pragma once

#include "engine/Random.h"

#include <cstdint>

// Runs SplitMix64 backwards, so a test can start from a state whose next output it chooses
// (a rejected bounded draw, a float of all-ones top bits).
namespace tarvelo::onenote::test
{
constexpr std::uint64_t undoXorShift (std::uint64_t y, int shift) noexcept
{
    std::uint64_t x = y;
    for (int s = shift; s < 64; s += shift)
        x ^= y >> s;
    return x;
}

constexpr std::uint64_t inverseOdd (std::uint64_t m) noexcept
{
    std::uint64_t inverse = m; // right in the low 3 bits; each step doubles that
    for (int i = 0; i < 5; ++i)
        inverse *= 2 - m * inverse;
    return inverse;
}

constexpr std::uint64_t stateBeforeOutput (std::uint64_t output) noexcept
{
    std::uint64_t z = undoXorShift (output, 31);
    z *= inverseOdd (0x94D049BB133111EBull);
    z = undoXorShift (z, 27);
    z *= inverseOdd (0xBF58476D1CE4E5B9ull);
    z = undoXorShift (z, 30);
    return z - dsp::kGoldenGamma;
}

// How many SplitMix64 steps lead from one state to another.
constexpr std::uint64_t stepsBetween (std::uint64_t from, std::uint64_t to) noexcept
{
    return (to - from) * inverseOdd (dsp::kGoldenGamma);
}
} // namespace tarvelo::onenote::test

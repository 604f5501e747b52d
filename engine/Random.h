#pragma once

#include <cstdint>

// Seeded random numbers of the engine: SplitMix64 for seeds and slow random lanes, xorshift64*
// for noise. Everything is deterministic so that a seed reproduces a sound exactly.
namespace tarvelo::dsp
{
constexpr std::uint64_t kGoldenGamma = 0x9E3779B97F4A7C15ull;

// Eight ASCII characters read as a big-endian 64-bit number ("MORLANV2" and friends).
constexpr std::uint64_t seedTag (const char (&text)[9]) noexcept
{
    std::uint64_t tag = 0;
    for (int i = 0; i < 8; ++i)
        tag = (tag << 8) | static_cast<unsigned char> (text[i]);
    return tag;
}

// The three mixing steps of SplitMix64 alone.
constexpr std::uint64_t splitMix64Finalise (std::uint64_t z) noexcept
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The SplitMix64 output for the state: the finaliser of state + golden gamma.
constexpr std::uint64_t splitMix64 (std::uint64_t state) noexcept
{
    return splitMix64Finalise (state + kGoldenGamma);
}

// Advances a SplitMix64 state and returns the next output.
constexpr std::uint64_t splitMix64Next (std::uint64_t& state) noexcept
{
    state += kGoldenGamma;
    return splitMix64Finalise (state);
}

constexpr std::uint64_t kXorshift64StarMultiplier = 0x2545F4914F6CDD1Dull;

// The output of an xorshift64* generator in this state: what the xorshift64StarNext call that
// moved it into this state returned.
constexpr std::uint64_t xorshift64StarOutput (std::uint64_t state) noexcept
{
    return state * kXorshift64StarMultiplier;
}

// Advances an xorshift64* state and returns the next output.
constexpr std::uint64_t xorshift64StarNext (std::uint64_t& state) noexcept
{
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return xorshift64StarOutput (state);
}

// [0, 1) from the top 53 bits.
constexpr double unitDraw (std::uint64_t z) noexcept
{
    return static_cast<double> (z >> 11) * (1.0 / 9007199254740992.0);
}

// [-1, 1) from the top 53 bits: unitDraw (z) * 2.0 - 1.0, whose two scalings are exact, as one.
constexpr double bipolarDraw (std::uint64_t z) noexcept
{
    return static_cast<double> (z >> 11) * (1.0 / 4503599627370496.0) - 1.0;
}
} // namespace tarvelo::dsp

#pragma once

#include <cstdint>
#include <string_view>

// The random draws of One Note: SplitMix64 on a plain 64-bit state that each call advances in
// place, and the labelled streams each generation stage starts from the request seed. A phrase
// is a pure function of its seed, so the number and order of draws are part of the format.
// Floats are single precision throughout; nothing here allocates or keeps state. [any]
namespace tarvelo::onenote
{
// One SplitMix64 step.
std::uint64_t nextRandom (std::uint64_t& state) noexcept;

// The top 24 bits of one output times 2^-24: [0, 1), exact in single precision.
float nextRandomFloat (std::uint64_t& state) noexcept;

// A uniform draw in [low, low + width): low + width * f, multiplied and then added in float.
float uniformRandom (std::uint64_t& state, float low, float width) noexcept;

// An unbiased value in [0, n): outputs below (2^64 - n) mod n are drawn again. 0 without a step
// when n is 0.
std::uint32_t boundedRandom (std::uint64_t& state, std::uint32_t n) noexcept;

// The lowest one or two bits of one output.
std::uint32_t randomBit (std::uint64_t& state) noexcept;
std::uint32_t randomTwoBits (std::uint64_t& state) noexcept;

// The start state of a labelled stream: FNV-1a 64 over the label's bytes and the four
// little-endian bytes of n, XOR the seed.
std::uint64_t streamSeed (std::uint64_t seed, std::string_view label, std::uint32_t n) noexcept;

// A key 1..24 by plain modulo (no rejection), as stored performances expect.
std::int32_t randomKey (std::uint64_t& state) noexcept;

// Fisher-Yates from the last entry down, each swap partner by plain modulo; count - 1 steps.
void shuffleBag (std::uint64_t& state, std::int32_t* entries, int count) noexcept;
} // namespace tarvelo::onenote

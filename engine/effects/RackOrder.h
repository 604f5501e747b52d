#pragma once

#include <array>
#include <cstdint>

// The order of the five effects in a rack: effect indices 0 delay, 1 reverb, 2 saturation,
// 3 lo-fi, 4 modulation, first slot first. Packed into one word (slot k in bits 4k..4k+3) so the
// message thread can hand it to the audio thread atomically.
namespace tarvelo::dsp
{
using RackOrder = std::array<std::uint8_t, 5>;

constexpr int kNumRackEffects = 5;

[[nodiscard]] RackOrder defaultRackOrder() noexcept;

// True when the five entries are all below 5 and pairwise distinct.
[[nodiscard]] bool isValidRackOrder (const RackOrder& order) noexcept;

[[nodiscard]] std::uint32_t packRackOrder (const RackOrder& order) noexcept;

// No validation: an invalid word unpacks to an invalid order.
[[nodiscard]] RackOrder unpackRackOrder (std::uint32_t word) noexcept;
} // namespace tarvelo::dsp

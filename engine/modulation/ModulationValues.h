#pragma once

#include <array>
#include <cstddef>

// The destination values of the modulation, one float per slot of the destination table
// (filter cutoffs, oscillator pitches and levels, effect values, envelope times, ...). One array
// holds the unmodulated base values; every evaluation works on a copy.
namespace tarvelo::dsp
{
struct ModulationValues
{
    static constexpr std::size_t kSlots = 107;

    std::array<float, kSlots> slots {};

    float& operator[] (std::size_t slot) noexcept { return slots[slot]; }
    float operator[] (std::size_t slot) const noexcept { return slots[slot]; }
    bool operator== (const ModulationValues& other) const noexcept { return slots == other.slots; }
    bool operator!= (const ModulationValues& other) const noexcept { return slots != other.slots; }
};
} // namespace tarvelo::dsp

#pragma once

#include <array>
#include <cstdint>

// One stereo snapshot of the output for the editor's visualisers, oldest sample first.
namespace tarvelo::dsp
{
struct ScopeFrame
{
    static constexpr std::uint64_t kCapacity = 1024;

    std::array<float, kCapacity> left {};
    std::array<float, kCapacity> right {};
    std::uint64_t count = 0; // valid samples, 0..kCapacity
    double sampleRate = 48000.0;
    std::uint32_t generation = 0;
};
} // namespace tarvelo::dsp

#pragma once

#include <cstdint>

// One input of the modulation evaluation: a source value routed with a depth to a destination.
// The first three of every list are the LFOs' direct routes, the active matrix rows follow.
namespace tarvelo::dsp
{
struct ModulationContribution
{
    float sourceValue = 0.0f;     // 0..1 for matrix sources, -1..1 for an LFO route
    float depth = 0.0f;           // -1..1
    std::int32_t destination = 0; // 0..109
    bool bipolar = false;
    std::int32_t pitchSnap = 0;   // 0 off, 1 semitone, 2 octave

    // Same route and depth; the source value may differ.
    [[nodiscard]] bool sameShape (const ModulationContribution& other) const noexcept
    {
        return depth == other.depth && destination == other.destination && bipolar == other.bipolar && pitchSnap == other.pitchSnap;
    }
};
} // namespace tarvelo::dsp

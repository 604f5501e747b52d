#pragma once

#include <cstdint>

// An LFO's direct route as the modulation evaluation takes it: the LFO's value of the moment,
// its depth and destination as the LFO engine reports them, and its pitch snap.
namespace tarvelo::dsp
{
struct LfoRoute
{
    float value = 0.0f;           // -1..1
    float depth = 0.0f;           // 0..1
    std::int32_t destination = 0; // 0..109
    std::int32_t pitchSnap = 0;   // 0 off, 1 semitone, 2 octave
};
} // namespace tarvelo::dsp

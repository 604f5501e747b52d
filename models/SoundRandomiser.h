#pragma once

#include <cstdint>
#include <vector>

// The One Note dice's sound roll: new plain values for the 57 sound parameters (oscillator
// shape, tuning, pan, unison, spread, level and wavetable position; the three cutoffs; the six
// envelopes; the LFO rates and depths), each from a range chosen to sound musical. Effects,
// matrix, macros, modes and switches are never drawn. Pure: a seed always gives the same roll.
namespace tarvelo::state
{
class SoundRandomiser
{
public:
    static constexpr int kNumRandomisedParameters = 57;

    struct Draw
    {
        int parameterIndex;
        float plainValue;
    };

    // One draw per randomised parameter, in parameter-table order, from juce::Random (seed).
    static std::vector<Draw> roll (std::int64_t seed);

    // The parameters a roll draws, in table order.
    static std::vector<int> randomisedParameters();
};
} // namespace tarvelo::state

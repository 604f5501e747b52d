#pragma once

#include <array>
#include <cstdint>

// The analog shapes of an oscillator, in the order of the oscillator type choice.
namespace tarvelo::dsp
{
enum class OscillatorShape : std::int32_t
{
    triangle = 0,
    saw = 1,
    square = 2,
    wide = 3,
    narrow = 4,
    whiteNoise = 5,
    pinkNoise = 6,
    sine = 7
};

constexpr int kNumOscillatorShapes = 8;

// The texts shown to the user, indexed by shape.
constexpr std::array<const char*, kNumOscillatorShapes> kOscillatorShapeNames {
    "Triangle", "Saw", "Square 50%", "Wide ~29%", "Narrow ~15%", "White Noise", "Pink Noise", "Sine"
};
} // namespace tarvelo::dsp

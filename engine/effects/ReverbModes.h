#pragma once

#include <array>

// The 22 voicings of the reverb network: one row of constants per mode. The names are the
// choice texts of the reverb mode parameter (default kReverbDefaultMode).
namespace tarvelo::dsp
{
struct ReverbMode
{
    const char* name;
    float size;       // scales all line lengths
    float lateLevel;  // tank output level
    float earlyLevel; // diffuser output level
    float damping;    // multiplies the damping frequency
    float drive;      // loop saturation
    float earlyTime;  // tap feeding the tank, in units of 42 ms
    float outputTrim; // the mode's output level
};

inline constexpr int kReverbModeCount = 22;
inline constexpr int kReverbDefaultMode = 11;
inline constexpr int kReverbGatedMode = 14;

extern const std::array<ReverbMode, kReverbModeCount> kReverbModes;
} // namespace tarvelo::dsp

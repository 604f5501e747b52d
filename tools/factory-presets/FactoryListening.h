#pragma once

#include "presets/PresetData.h"

#include <array>
#include <vector>

// How a factory preset sounds on a held C3-E3-G3 chord at velocity 100: its level, spectrum and
// level curve, measured on the rendered audio, and how far two presets lie apart once their
// levels are matched. The generator prints these figures; the factory test checks them.
namespace tarvelo::factory
{
inline constexpr double kListenRate = 44100.0;
inline constexpr double kHeldSeconds = 2.0;
inline constexpr double kRenderSeconds = 3.0;
inline constexpr double kShortLevelSeconds = 0.5; // plucks and arpeggios
inline constexpr int kNumBands = 10;              // octaves from 31.25 Hz
inline constexpr float kTargetLevelDb = -20.0f;
inline constexpr float kLevelToleranceDb = 3.0f;
inline constexpr float kMaxPeakDb = -3.0f;
inline constexpr float kDistinctDb = 6.0f;

struct Listening
{
    juce::String name, category;
    bool shortLevel = false;   // measured on the first 500 ms
    float levelDb = 0.0f;      // RMS over the level window, both channels
    float peakDb = 0.0f;       // whole render
    bool finite = true;
    double centroidHz = 0.0;   // of the level window
    double rolloffHz = 0.0;    // 90 % of the level window's power lies below it
    float motionOctaves = 0.0f; // range of the centroid over the held part after 300 ms
    float resonanceDb = 0.0f;  // the most prominent third-octave band over its neighbours
    std::array<float, kNumBands> bands {}; // dB relative to the window's whole power
    std::vector<float> envelope;           // each 100 ms window's level, dB relative to levelDb
    float heldEndBelowPeakDb = 0.0f;       // the held part's last window against its loudest
};

// Whether the category's presets are matched on their first 500 ms rather than 2 s.
bool levelsOnAttack (const juce::String& category);

// Renders the preset's sound on a fresh processor and measures it.
Listening listen (const state::PresetData& data);

// How clearly two presets differ once their levels are matched: the larger of the second-largest
// band difference (among bands holding at least -30 dB of either) and the third-largest envelope
// window difference. At least kDistinctDb counts as distinct.
float distinctness (const Listening& a, const Listening& b);

// The closest other preset of the same category and its distinctness; -1 when there is none.
std::pair<int, float> nearestInCategory (const std::vector<Listening>& all, std::size_t index);
} // namespace tarvelo::factory

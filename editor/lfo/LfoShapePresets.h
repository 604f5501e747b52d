#pragma once

#include "engine/modulation/EditableShape.h"

#include <array>

// The eighteen factory shapes of the LFO panel's SHAPE menu, in the menu's groups. [any]
namespace tarvelo::ui044
{
inline constexpr int kNumLfoShapePresets = 18;

inline constexpr std::array<const char*, kNumLfoShapePresets> kLfoShapePresets {
    "Sine",        "Triangle",         "Saw Down",          "Ramp Up",       "Square",      "Pulse 25%",
    "Stairs Up 8", "Stairs Down 8",    "Octave Alternator", "Syncopated Steps", "Sharp Ramps", "Triplet Ramps",
    "Soft Wobble", "Double Wub",       "Triplet Wub",       "Growl Gate",    "Dubstep Bounce", "Half-Time Wub",
};

// One submenu of presets: first index and count.
struct LfoShapePresetGroup
{
    const char* name;
    int first;
    int count;
};

inline constexpr std::array<LfoShapePresetGroup, 5> kLfoShapePresetGroups { {
    { "Basic", 0, 6 },
    { "Steps", 6, 4 },
    { "Ramps", 10, 2 },
    { "Wobble", 12, 3 },
    { "Dubstep", 15, 3 },
} };

// The sanitised shape of preset 0..17 (clamped).
[[nodiscard]] dsp::mod::EditableShape makePresetShape (int index);
} // namespace tarvelo::ui044

#pragma once

#include "editor/controls/ControlEnvironment.h"

#include <functional>
#include <optional>

// The pitch wheel's range in whole semitones, as the settings menu and the preset bar show and
// set it: `pitchbend.range.up` upwards, `pitchbend.range.down` downwards, each 0..24 semitones
// over its normalised range. [message]
namespace tarvelo::ui
{
inline constexpr int kMaxPitchWheelSemitones = 24;

// The model's normalised value times 24, rounded.
[[nodiscard]] int pitchWheelRange (const ControlEnvironment& environment, bool up);
// One gesture writing semitones / 24 (semitones clamped to 0..24).
void setPitchWheelRange (const ControlEnvironment& environment, bool up, int semitones);

// The "Pitch wheel range" submenu of both menus: "Up" and "Down", each listing "0 semitones" to
// "24 semitones" with ids kFirstPitchUpItem + n and kFirstPitchDownItem + n, ticked where n is the
// range `currentRange` reads (nothing ticked when it is empty). Every menu takes the look.
inline constexpr int kFirstPitchUpItem = 200;
inline constexpr int kFirstPitchDownItem = 250;
[[nodiscard]] juce::PopupMenu pitchWheelRangeMenu (juce::LookAndFeel& look,
                                                   const std::function<int (bool up)>& currentRange);

struct PitchWheelRangeItem
{
    bool up;
    int semitones;
};
// What an item of that submenu sets; nothing for any other id.
[[nodiscard]] std::optional<PitchWheelRangeItem> pitchWheelRangeItem (int id);
} // namespace tarvelo::ui

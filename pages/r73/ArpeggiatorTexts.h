#pragma once

#include "editor/artboard/ArpeggiatorDisplayState.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

// The arpeggiator panel's controls and the texts it shows for the pushed state.
namespace tarvelo::ui::r73
{
// The state the editor pushes, decoded from the processor's arpeggiator word.
using ArpeggiatorDisplayState = ui::ArpeggiatorDisplayState;

// The design refs of the panel's five controls.
inline constexpr const char* kArpOnRef = "BU-323";
inline constexpr const char* kArpLatchRef = "BU-324";
inline constexpr const char* kArpModeRef = "MENU-170";
inline constexpr const char* kArpRateRef = "MENU-171";
inline constexpr const char* kArpOctavesRef = "MENU-172";

inline constexpr int kArpModes = 5;
inline constexpr int kArpRates = 8;
inline constexpr int kArpMaxOctaves = 4;
inline constexpr float kArpMinRateHz = 0.1f;
inline constexpr float kArpMaxRateHz = 40.0f;

inline constexpr std::array<const char*, kArpModes> kArpModePanelTexts { "UP", "DOWN", "UP / DOWN", "RANDOM", "AS PLAYED" };
inline constexpr std::array<const char*, kArpModes> kArpModeMenuTexts { "Up", "Down", "Up / Down", "Random", "As Played" };
inline constexpr std::array<const char*, kArpRates> kArpRateTexts { "1/4",  "1/8",  "1/16",  "1/32",
                                                                    "1/4T", "1/8T", "1/16T", "1/32T" };
inline constexpr std::array<const char*, kArpMaxOctaves> kArpOctaveMenuTexts { "1 octave", "2 octaves", "3 octaves",
                                                                               "4 octaves" };

// The mode's panel text, the mode clamped to the five modes.
[[nodiscard]] juce::String arpModeText (std::int32_t mode);
// The division of the rate index clamped to 0..7.
[[nodiscard]] juce::String arpDivisionText (std::int32_t rateIndex);
// A free rate: two decimals below 10 Hz, one from 10 Hz, then " Hz".
[[nodiscard]] juce::String arpFreeRateText (float hz);
} // namespace tarvelo::ui::r73

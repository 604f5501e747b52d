#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <string_view>

// How the editor names the 110 modulation destinations: the section each one is listed under in the
// destination menus and the label it is shown with. [any]
namespace tarvelo::ui
{
constexpr int kNumModulationDestinationGroups = 23;

// The section titles, by group.
inline constexpr std::array<std::string_view, kNumModulationDestinationGroups> kModulationDestinationSectionTitles {
    "GLOBAL", "OSCILLATOR 1", "OSCILLATOR 2", "OSCILLATOR 3", "FILTER 1", "FILTER 2", "FILTER 3",
    "DELAY EFFECTS", "REVERB EFFECTS", "SATURATION EFFECTS", "LO-FI EFFECTS", "MOD EFFECTS",
    "LFO 1", "LFO 2", "LFO 3", "AMP ENVELOPE", "FILTER ENVELOPE 1", "FILTER ENVELOPE 2", "FILTER ENVELOPE 3",
    "ENV1", "ENV2", "MACROS", "ARPEGGIATOR"
};

// The group 0..22 of destination 0..109, found from its parameter id; 0 outside the table.
[[nodiscard]] int modulationDestinationGroup (int destination) noexcept;

// The destination's label with its filter named in full ("FILTER 1 CUTOFF", "FILTER 2 RES");
// empty outside 0..109.
[[nodiscard]] juce::String modulationDestinationLabel (int destination);
} // namespace tarvelo::ui

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

// The key and mood menus of the One Note strip. Item id = key or mood + 1; 0 is "no choice".
namespace tarvelo::onenote
{
// "Random" (id 1), a separator, then "Major" (keys 1, 3, .. 23) and "Minor" (keys 2, 4, .. 24)
// submenus; `currentKey` ticked.
juce::PopupMenu buildKeyMenu (std::int32_t currentKey);

// Moods 0, 2, 3, 4 and 6 with their names; `currentMood` ticked.
juce::PopupMenu buildMoodMenu (std::int32_t currentMood);

// Whether a mood menu result names a mood the menu offers.
bool isOfferedMoodId (int id) noexcept;
} // namespace tarvelo::onenote

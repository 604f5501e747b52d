#pragma once

#include "pages/presets/PresetBrowserRows.h"

#include <juce_graphics/juce_graphics.h>

// Drawing pieces and texts of the preset browser's card. [message]
namespace tarvelo::ui::browser
{
// The square of the stars in the rows and the FAVORITE heading.
inline constexpr float kStarSize = 16.0f;

// A five-point star (inner radius 0.23 x the area's width, outer 0.47 x) whose bounding box is
// centred on the area; filled, or stroked 1.3 units.
void drawStar (juce::Graphics& g, juce::Rectangle<float> area, bool filled);

// The status line: the status text when there is one; else the scan note while scanning, the row
// count and the view's hint.
[[nodiscard]] juce::String statusLineText (ListView view, int rows, bool scanning, const juce::String& statusText);

// The message over an empty list.
[[nodiscard]] const char* emptyListText (ListView view) noexcept;
} // namespace tarvelo::ui::browser

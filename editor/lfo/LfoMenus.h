#pragma once

#include "models/ModMatrixModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The items of the LFO panel's popup menus. Ids start at 1; 0 is "no choice". Pure. [message]
namespace tarvelo::ui044
{
// The preset menu's ids: built-in shapes 1..6, presets from 100, the two file items.
inline constexpr int kFirstPresetId = 100;
inline constexpr int kLoadShapeId = 501;
inline constexpr int kSaveShapeId = 502;

// Grid menu item id - 1 -> divisions (0 = free).
inline constexpr std::array<int, 10> kGridDivisions { 0, 2, 4, 8, 12, 16, 24, 32, 48, 64 };

// The route menu's first matrix row id (row r has id r + this).
inline constexpr int kFirstRouteRowId = 2;

// "Original shapes" with the built-in shape names, the five preset submenus, then the file items.
[[nodiscard]] juce::PopupMenu buildPresetMenu (const juce::StringArray& builtinShapeNames);
// "Free", then "n divisions".
[[nodiscard]] juce::PopupMenu buildGridMenu();
[[nodiscard]] juce::PopupMenu buildPitchMenu();
// "Direct LFO route", then "Matrix n · " + the destination label for each row of the source.
[[nodiscard]] juce::PopupMenu buildRouteMenu (const preview::ModMatrixModel::RowsView& rows, int source);
// "FREE" (ticked while free), then "SYNC " + each division name.
[[nodiscard]] juce::PopupMenu buildTimeModeMenu (bool synced, const juce::StringArray& divisionNames);
[[nodiscard]] juce::PopupMenu buildPhaseMenu (bool locked);
// "Curve" and "Hold", the segment's kind ticked.
[[nodiscard]] juce::PopupMenu buildSegmentMenu (bool hold);
} // namespace tarvelo::ui044

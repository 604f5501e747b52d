#pragma once

#include "models/ModMatrixModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// The right-click menu of a knob whose parameter is a modulation destination, and its result ids.
// [message]
namespace tarvelo::ui
{
namespace modulationmenu
{
constexpr int kSelectRowSource = 1000; // + row
constexpr int kDepthToZero = 2000;
constexpr int kRemoveRow = 3000; // + row
constexpr int kRemoveAll = 4000;
constexpr int kOpenMatrix = 5000;
constexpr int kAssignSource = 6000; // + source
} // namespace modulationmenu

// The rows targeting destination under "MODULATION" with the removal and matrix items, or an
// "Assign" submenu of the sources when none does; no menu for a destination below 0 without rows.
[[nodiscard]] std::optional<juce::PopupMenu> buildModulationMenu (const preview::ModMatrixModel::RowsView& rows,
                                                                  int destination, int currentRow);

// "03   MOD WHEEL   -12.5 %" for row 2.
[[nodiscard]] juce::String modulationRowText (int row, const preview::ModMatrixModel::Row& record);

// True when the row has a source and targets destination.
[[nodiscard]] bool rowTargets (const preview::ModMatrixModel::Row& record, int destination) noexcept;
} // namespace tarvelo::ui

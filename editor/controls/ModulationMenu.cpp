/*
 * Builds the popup menu for one destination's modulation. Rows that target it are listed with
 * actions on them; when there are none, an "Assign" submenu offers the sources, and a negative
 * destination without rows gives no menu at all. Each choice is coded in its item id as a base
 * plus a row or source number, which the reader of the result recovers by subtracting the base.
 */
#include "editor/controls/ModulationMenu.h"

#include "editor/controls/ModulationAssignment.h"
#include "editor/controls/ReadoutText.h"

namespace tarvelo::ui
{
namespace
{
constexpr const char* kColumnGap = "   ";

juce::PopupMenu assignMenu()
{
    juce::PopupMenu sources;
    // Starts at 1 because source 0 means that a row has no source.
    for (int source = 1; source < preview::ModMatrixModel::kNumSources; ++source)
        sources.addItem (modulationmenu::kAssignSource + source, modulationSourceName (source));
    return sources;
}

void addRowActions (juce::PopupMenu& menu, const preview::ModMatrixModel::RowsView& rows, int currentRow)
{
    menu.addSeparator();
    // With no valid current row, the two actions on a single row are left out, while "Remove all
    // modulation" and "Open MOD MATRIX" are still offered.
    if (currentRow >= 0 && currentRow < preview::ModMatrixModel::kNumRows)
    {
        menu.addItem (modulationmenu::kDepthToZero, "Set depth to zero");
        menu.addItem (modulationmenu::kRemoveRow + currentRow,
                      "Remove " + modulationSourceName (rows.rows[(size_t) currentRow].source));
    }
    menu.addItem (modulationmenu::kRemoveAll, "Remove all modulation");
    menu.addSeparator();
    menu.addItem (modulationmenu::kOpenMatrix, "Open MOD MATRIX");
}
} // namespace

bool rowTargets (const preview::ModMatrixModel::Row& record, int destination) noexcept
{
    // The source is tested as well, so a row without one does not count even if its destination
    // number matches.
    return record.source > 0 && record.destination == destination;
}

juce::String modulationRowText (int row, const preview::ModMatrixModel::Row& record)
{
    // Rows are shown counting from 1 and padded to two digits, so row 4 begins with "05".
    return juce::String (row + 1).paddedLeft ('0', 2) + kColumnGap + modulationSourceName (record.source) + kColumnGap
           + signedPercentText (record.depth);
}

std::optional<juce::PopupMenu> buildModulationMenu (const preview::ModMatrixModel::RowsView& rows, int destination,
                                                    int currentRow)
{
    juce::PopupMenu menu;
    bool anyRow = false;
    for (int row = 0; row < preview::ModMatrixModel::kNumRows; ++row)
    {
        const auto& record = rows.rows[(size_t) row];
        if (! rowTargets (record, destination))
            continue;
        // Added at the first matching row, so a menu that only offers "Assign" has no header.
        if (! anyRow)
            menu.addSectionHeader ("MODULATION");
        anyRow = true;
        menu.addItem (modulationmenu::kSelectRowSource + row, modulationRowText (row, record), true, row == currentRow);
    }

    if (anyRow)
        addRowActions (menu, rows, currentRow);
    else if (destination < 0)
        return std::nullopt;
    else
        menu.addSubMenu ("Assign", assignMenu());
    return menu;
}
} // namespace tarvelo::ui

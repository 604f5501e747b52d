#pragma once

#include "models/ModMatrixModel.h"

#include <juce_core/juce_core.h>

// How a modulation source dropped on a control becomes a matrix row, and how a drag names the
// source it carries. [message]
namespace tarvelo::ui
{
// The source's name, "NONE" for 0; empty outside 0..18.
[[nodiscard]] juce::String modulationSourceName (int source);

struct ModulationAssignmentPlan
{
    bool ok = false;
    int row = -1;          // the matrix row to write
    int highlightRow = -1; // the row to show the user
    int source = 0;
    int destination = 0;
    float depth = 0.0f; // percent
    bool mode = false;
    juce::String message;
};

// The row to write when source (from matrix row slot, or -1 for a new assignment) is dropped on the
// control at controlIndex showing normalisedValue. Refused, with no row, for a control that is no
// destination or a source outside 1..18; a duplicate of an existing row or a full matrix is refused
// with its message.
[[nodiscard]] ModulationAssignmentPlan planModulationAssignment (preview::ModMatrixModel& matrix,
                                                                 const preview::ModMatrixModel::RowsView& rows,
                                                                 int controlIndex, float normalisedValue,
                                                                 int source, int slot);

// Writes an accepted plan's row; does nothing for a refused one.
void applyModulationAssignment (preview::ModMatrixModel& matrix, const ModulationAssignmentPlan& plan);
} // namespace tarvelo::ui

namespace tarvelo::ui::moddrag
{
// {"kind": "quorvane.mod.source", "source": source, "slot": slot}; slot -1 for a new assignment.
[[nodiscard]] juce::var makeModulationSourceDescription (int source, int slot);
// True when the drag description's "kind" is "quorvane.mod.source".
[[nodiscard]] bool isModulationSourceDescription (const juce::var& description);
// "source" when the description is an object and it is 0..18, else 0.
[[nodiscard]] int sourceFromDescription (const juce::var& description);
// "slot" when the description is an object, else -1.
[[nodiscard]] int slotFromDescription (const juce::var& description);
} // namespace tarvelo::ui::moddrag

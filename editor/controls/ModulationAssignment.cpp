/*
 * Works out what dropping a modulation source on a control means for the matrix, and packs the
 * source into the description a drag carries. planModulationAssignment returns its decision as
 * data and applyModulationAssignment writes it. The plan names a row number, so it should be
 * applied before the matrix changes again, or it may overwrite a row that has since been filled.
 */
#include "editor/controls/ModulationAssignment.h"

#include "parameters/ModulationDestinations.h"
#include "parameters/ModulationSources.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::ui
{
namespace
{
using Rows = preview::ModMatrixModel::RowsView;

constexpr float kBipolarTolerance = 0.0001f;
constexpr float kMinimumDepthShare = 0.05f;
constexpr float kFullDepth = 100.0f;

bool isRow (int row) noexcept { return row >= 0 && row < preview::ModMatrixModel::kNumRows; }

juce::String destinationText (int destination)
{
    if (destination < 0 || destination >= state::kNumModulationDestinations)
        return {};
    const auto label = state::kModulationDestinations[(size_t) destination].label;
    return juce::String (label.data(), label.size());
}

int findRow (const Rows& rows, int source, int destination)
{
    for (int row = 0; row < preview::ModMatrixModel::kNumRows; ++row)
        if (rows.rows[(size_t) row].source == source && rows.rows[(size_t) row].destination == destination)
            return row;
    return -1;
}
} // namespace

juce::String modulationSourceName (int source)
{
    if (source < 0 || source >= state::kNumModulationSources)
        return {};
    const auto name = state::kModulationSources[(size_t) source];
    return juce::String (name.data(), name.size());
}

ModulationAssignmentPlan planModulationAssignment (preview::ModMatrixModel& matrix, const Rows& rows, int controlIndex,
                                                   float normalisedValue, int source, int slot)
{
    ModulationAssignmentPlan plan;
    const int destination = matrix.destinationForParameter (controlIndex);
    // The untouched plan has ok false and an empty message, so this refusal gives the user nothing
    // to read, unlike the two below.
    if (destination < 0 || source <= 0 || source >= state::kNumModulationSources)
        return plan;

    const auto text = modulationSourceName (source) + " -> " + destinationText (destination);
    // A drag out of an occupied row retargets that row: source, depth and mode are kept and only
    // the destination changes. A slot of -1, or one whose row is empty, goes on as a new
    // assignment.
    if (isRow (slot) && rows.rows[(size_t) slot].source >= 1)
    {
        const auto& moved = rows.rows[(size_t) slot];
        plan = { true, slot, slot, moved.source, destination, moved.depth, moved.mode, text };
        return plan;
    }

    if (const int existing = findRow (rows, source, destination); existing >= 0)
    {
        // Only highlightRow is set; ok stays false and row stays -1, so applying this plan writes
        // nothing.
        plan.highlightRow = existing;
        plan.message = text + ": ALREADY ASSIGNED";
        return plan;
    }

    const int row = matrix.findFreeRow();
    if (! isRow (row))
    {
        plan.message = "MOD MATRIX FULL";
        return plan;
    }
    // A control at its centre gets a bipolar assignment at full depth. Elsewhere the depth is the
    // room left above the value: 0.25 gives 75 percent, while 1.0 gives the 5 percent minimum, so
    // that a new row does not start with no effect.
    const bool bipolar = std::abs (normalisedValue - 0.5f) <= kBipolarTolerance;
    const float depth = bipolar ? kFullDepth : kFullDepth * std::clamp (1.0f - normalisedValue, kMinimumDepthShare, 1.0f);
    plan = { true, row, row, source, destination, depth, bipolar, text };
    return plan;
}

void applyModulationAssignment (preview::ModMatrixModel& matrix, const ModulationAssignmentPlan& plan)
{
    if (plan.ok)
        matrix.setRow (plan.row, { plan.source, plan.destination, plan.depth, plan.mode });
}
} // namespace tarvelo::ui

namespace tarvelo::ui::moddrag
{
namespace
{
constexpr const char* kSourceKind = "quorvane.mod.source";
} // namespace

juce::var makeModulationSourceDescription (int source, int slot)
{
    // The var returned below takes a counted reference to the object, which is deleted with its
    // last holder.
    auto* object = new juce::DynamicObject();
    object->setProperty ("kind", kSourceKind);
    object->setProperty ("source", source);
    object->setProperty ("slot", slot);
    return juce::var (object);
}

bool isModulationSourceDescription (const juce::var& description)
{
    // getProperty returns the default for a var that is not an object, so a description of another
    // type gives an empty string and does not match.
    return description.getProperty ("kind", {}).toString() == kSourceKind;
}

int sourceFromDescription (const juce::var& description)
{
    if (! description.isObject())
        return 0;
    const int source = (int) description.getProperty ("source", 0);
    // An out-of-range source becomes 0, which planModulationAssignment refuses.
    return source >= 0 && source < state::kNumModulationSources ? source : 0;
}

int slotFromDescription (const juce::var& description)
{
    // The slot is not range-checked here; planModulationAssignment treats one outside the matrix
    // as a new assignment.
    return description.isObject() ? (int) description.getProperty ("slot", -1) : -1;
}
} // namespace tarvelo::ui::moddrag

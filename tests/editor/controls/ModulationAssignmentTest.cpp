/*
 * Checks assignment in two steps: planModulationAssignment decides on a row, depth, mode and
 * message without writing, and applyModulationAssignment carries the plan out on the matrix.
 * Refused plans are applied as well, to show that they change nothing. The last test covers the
 * drag description, from which a drop gets the source and slot that the planner takes.
 */
#include "editor/controls/ModulationAssignment.h"

#include "support/CountingModMatrixModel.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
namespace
{
using test::CountingModMatrixModel;
using test::Operation;

constexpr int kControl = 28;
constexpr int kOtherControl = 31;
constexpr int kDestination = 3;
constexpr int kOtherDestination = 9;

// Depths are compared exactly, which suits rows that should not have been touched at all.
bool sameRows (const preview::ModMatrixModel::RowsView& a, const preview::ModMatrixModel::RowsView& b)
{
    for (size_t i = 0; i < a.rows.size(); ++i)
        if (a.rows[i].source != b.rows[i].source || a.rows[i].destination != b.rows[i].destination
            || a.rows[i].depth != b.rows[i].depth || a.rows[i].mode != b.rows[i].mode)
            return false;
    return true;
}

// A slot of -1 means a new assignment and not a row being moved. In refused cases row is -1, while
// highlightRow may still point at the row that caused the refusal.
struct PlanCase
{
    const char* name;
    float value;
    int source, slot;
    bool fill; // every row taken
    bool ok;
    int row, highlightRow;
    float depth;
    bool mode;
    const char* messageEnd;
};

TEST (PlanModulationAssignment, PlansRowsAndRefusesDuplicatesAndAFullMatrix)
{
    // A new depth fills the room above the value: 0.25 leaves 75 percent. At 0.97 and 0.98 only 3
    // and 2 percent remain, so both are raised to the floor of 5. A value of 0.5 gets the full 100
    // with mode set. New rows land in row 0, the first free one, as only row 2 is taken.
    const PlanCase cases[] = {
        { "centre is bipolar", 0.5f, 6, -1, false, true, 0, 0, 100.0f, true, "" },
        { "room above the value", 0.25f, 6, -1, false, true, 0, 0, 75.0f, false, "" },
        { "floor at 0.97", 0.97f, 6, -1, false, true, 0, 0, 5.0f, false, "" },
        { "floor at 0.98", 0.98f, 6, -1, false, true, 0, 0, 5.0f, false, "" },
        { "duplicate", 0.3f, 8, -1, false, false, -1, 2, 0.0f, false, ": ALREADY ASSIGNED" },
        { "full", 0.3f, 6, -1, true, false, -1, -1, 0.0f, false, "MOD MATRIX FULL" },
        { "source 0", 0.3f, 0, -1, false, false, -1, -1, 0.0f, false, "" },
        { "source 19", 0.3f, 19, -1, false, false, -1, -1, 0.0f, false, "" },
    };
    for (const auto& c : cases)
    {
        CountingModMatrixModel matrix;
        matrix.destinations[kControl] = kDestination;
        // The filling rows use another source and destination, so the refusal can come only from
        // the lack of space and not from a duplicate.
        if (c.fill)
            for (auto& row : matrix.view.rows)
                row = { 1, kOtherDestination, 20.0f, false };
        else
            matrix.view.rows[2] = { 8, kDestination, -12.5f, false };
        // This has to be a copy, because applying the plan writes into matrix.view itself.
        const auto before = matrix.view;
        const auto plan = planModulationAssignment (matrix, matrix.view, kControl, c.value, c.source, c.slot);
        applyModulationAssignment (matrix, plan);

        EXPECT_EQ (plan.ok, c.ok) << c.name;
        EXPECT_EQ (plan.row, c.row) << c.name;
        EXPECT_EQ (plan.highlightRow, c.highlightRow) << c.name;
        EXPECT_TRUE (plan.message.endsWith (c.messageEnd)) << c.name << ": " << plan.message;
        if (c.ok)
        {
            EXPECT_FLOAT_EQ (plan.depth, c.depth) << c.name;
            EXPECT_EQ (plan.mode, c.mode) << c.name;
            EXPECT_EQ (matrix.view.rows[(size_t) c.row].source, c.source) << c.name;
            EXPECT_EQ (matrix.view.rows[(size_t) c.row].destination, kDestination) << c.name;
            EXPECT_TRUE (plan.message.startsWith (modulationSourceName (c.source) + " -> ")) << c.name;
        }
        else
        {
            // Counting the calls also catches a write that puts back the same contents, which
            // comparing the rows would miss.
            EXPECT_EQ (matrix.log.count (Operation::setRow), 0) << c.name;
            EXPECT_TRUE (sameRows (matrix.view, before)) << c.name;
        }
    }
}

TEST (PlanModulationAssignment, DraggingARowsSourceMovesThatRowAndKeepsItsDepth)
{
    CountingModMatrixModel matrix;
    matrix.destinations[kOtherControl] = kOtherDestination;
    matrix.view.rows[3] = { 2, kDestination, -40.0f, true };
    // A new assignment at value 0.1 would get depth 90. Since slot 3 names an existing row, its
    // depth of -40 and its mode are kept and only the destination changes.
    const auto plan = planModulationAssignment (matrix, matrix.view, kOtherControl, 0.1f, 2, 3);
    applyModulationAssignment (matrix, plan);
    EXPECT_TRUE (plan.ok);
    EXPECT_EQ (plan.row, 3);
    const auto& row = matrix.view.rows[3];
    EXPECT_EQ (row.source, 2);
    EXPECT_EQ (row.destination, kOtherDestination);
    EXPECT_FLOAT_EQ (row.depth, -40.0f);
    EXPECT_TRUE (row.mode);
}

TEST (PlanModulationAssignment, AControlThatIsNoDestinationGetsNothing)
{
    CountingModMatrixModel matrix;
    // The matrix was given no destination for this control. The refusal carries no message, unlike
    // those for a duplicate or a full matrix.
    const auto plan = planModulationAssignment (matrix, matrix.view, kControl, 0.5f, 3, -1);
    EXPECT_FALSE (plan.ok);
    EXPECT_TRUE (plan.message.isEmpty());
    EXPECT_EQ (plan.highlightRow, -1);
}

TEST (ModulationDragDescription, ReadsKindSourceAndSlot)
{
    juce::DynamicObject::Ptr object (new juce::DynamicObject());
    object->setProperty ("kind", "quorvane.mod.source");
    object->setProperty ("source", 7);
    object->setProperty ("slot", 4);
    // The var shares the object and does not copy it, so the later setProperty calls show through
    // this same description.
    const juce::var description (object.get());
    EXPECT_TRUE (moddrag::isModulationSourceDescription (description));
    EXPECT_EQ (moddrag::sourceFromDescription (description), 7);
    EXPECT_EQ (moddrag::slotFromDescription (description), 4);

    // A source outside the range reads as 0, which the planner refuses.
    object->setProperty ("source", 19);
    EXPECT_EQ (moddrag::sourceFromDescription (description), 0);
    object->setProperty ("source", -1);
    EXPECT_EQ (moddrag::sourceFromDescription (description), 0);

    // Text equal to the kind is not enough: the kind has to be a property of an object.
    const juce::var text ("quorvane.mod.source");
    EXPECT_FALSE (moddrag::isModulationSourceDescription (text));
    EXPECT_EQ (moddrag::sourceFromDescription (text), 0);
    EXPECT_EQ (moddrag::slotFromDescription (text), -1);
    EXPECT_EQ (modulationSourceName (8), "MOD WHEEL");
    EXPECT_EQ (modulationSourceName (19), "");
}
} // namespace
} // namespace tarvelo::ui

/*
 * Drives matrix rows with synthetic mouse events, drops and menu results, and checks which calls
 * reach the model. The counting model logs its calls and also applies them to its view, so tests
 * can look at the kind and number of calls or at the stored row. RowRig routes one row before the
 * test acts on it. Menus are checked through their items, options and result handlers instead of
 * being opened on screen.
 */
#include "pages/matrix/MatrixPageRig.h"

#include "editor/controls/ModulationAssignment.h"
#include "editor/controls/SyntheticMouse.h"
#include "support/ScopedDragRecorder.h"
#include "support/ScopedShowingOverride.h"

#include <gtest/gtest.h>

#include <map>

namespace tarvelo::ui
{
namespace
{
using test::MatrixPageRig;
using test::Operation;
using Row = preview::ModMatrixModel::Row;

const juce::ModifierKeys kShift (juce::ModifierKeys::shiftModifier);
const juce::ModifierKeys kCtrl (juce::ModifierKeys::ctrlModifier);
// A height inside the cells, shared by the clicks and drops so that x alone decides which column
// is hit.
constexpr float kY = 20.0f;

juce::Point<float> at (float x) { return { x, kY }; }

void click (ModMatrixRow& row, float x, juce::ModifierKeys keys = {})
{
    test::SyntheticMouse mouse (row);
    mouse.press (keys, at (x));
    mouse.release();
}

// Operations that never happened have no entry, so comparing whole maps also proves that nothing
// unexpected was called.
std::map<Operation, int> countsOf (const test::ModelCallLog& log)
{
    std::map<Operation, int> counts;
    for (const auto& call : log.calls())
        ++counts[call.operation];
    return counts;
}

// Searches backwards for the newest depth. NAN equals nothing, so a test that expects a value
// fails when no setDepth was logged.
float lastDepth (const test::ModelCallLog& log)
{
    for (auto it = log.calls().rbegin(); it != log.calls().rend(); ++it)
        if (it->operation == Operation::setDepth)
            return it->value;
    return NAN;
}

juce::DragAndDropTarget::SourceDetails dropOf (const juce::var& description, juce::Component& from, float x)
{
    // The position is in the row's own coordinates, which is how itemDropped picks the column.
    return { description, &from, juce::Point<int> ((int) x, (int) kY) };
}

// Holds a page whose row n already carries the given settings. Source 0 makes it an empty row.
struct RowRig : MatrixPageRig
{
    explicit RowRig (const Row& settings, int n = 3) : index (n) { route (n, settings); }

    ModMatrixRow& target() { return row (index); }

    int index;
};

TEST (ModMatrixRow, DepthDragSpansAHundredPercentOver198UnitsAsOneGesture)
{
    struct Case
    {
        const char* name;
        juce::ModifierKeys keys;
        float expected;
    };
    // With Shift the same 198 units are worth a quarter, 25 percent instead of 100.
    for (const auto& c : { Case { "plain", {}, 100.0f }, Case { "with Shift", kShift, 25.0f } })
    {
        RowRig rig ({ 1, 0, 0.0f, false });
        test::SyntheticMouse mouse (rig.target());
        mouse.press (c.keys, at (300.0f));
        mouse.dragTo (at (498.0f));
        EXPECT_FLOAT_EQ (lastDepth (rig.matrix.log), c.expected) << c.name;
        if (c.keys.isShiftDown())
        {
            // Goes 1584 units left of the press, which at the Shift rate is -200 percent, so the
            // depth must stop at -100.
            mouse.dragTo (at (300.0f - 198.0f * 8.0f));
            EXPECT_FLOAT_EQ (lastDepth (rig.matrix.log), -100.0f) << c.name;
        }
        else
        {
            // 400 units from the press would be about 202 percent.
            mouse.dragTo (at (700.0f));
            EXPECT_FLOAT_EQ (lastDepth (rig.matrix.log), 100.0f) << "clamped";
        }
        mouse.releaseAt (at (700.0f));
        const auto counts = countsOf (rig.matrix.log);
        // However many moves were made, the gesture is opened and closed once. A missing entry
        // makes at() throw, which also fails the test.
        EXPECT_EQ (counts.at (Operation::beginDepthEdit), 1) << c.name;
        EXPECT_EQ (counts.at (Operation::endDepthEdit), 1) << c.name;
        EXPECT_EQ (counts.count (Operation::setRow), 0u) << c.name;
        EXPECT_TRUE (rig.matrix.log.faults().empty()) << c.name;
        EXPECT_FALSE (rig.target().isDepthDragging());
    }
}

TEST (ModMatrixRow, CtrlClickAndDoubleClickZeroTheDepthInOneGesture)
{
    for (const bool doubleClick : { false, true })
    {
        RowRig rig ({ 4, 2, 60.0f, true });
        if (doubleClick)
            test::SyntheticMouse (rig.target()).doubleClick ({}, at (400.0f));
        else
            click (rig.target(), 400.0f, kCtrl);
        // The calls are read from the end because the first click of a double click may open and
        // close a gesture of its own, as a plain click in the depth column does.
        const auto& calls = rig.matrix.log.calls();
        ASSERT_FALSE (calls.empty());
        EXPECT_FLOAT_EQ (lastDepth (rig.matrix.log), 0.0f);
        EXPECT_EQ (calls.back().operation, Operation::endDepthEdit);
        EXPECT_EQ (calls[calls.size() - 2].operation, Operation::setDepth);
        EXPECT_EQ (calls[calls.size() - 3].operation, Operation::beginDepthEdit);
        // Across the whole log the depth is written once, so an earlier click must not have set
        // it.
        EXPECT_EQ (rig.matrix.log.count (Operation::setDepth), 1);
        EXPECT_TRUE (rig.matrix.log.faults().empty());
    }
    // Source 0 means there is no route to reset, so neither way of zeroing may even open a
    // gesture.
    for (const bool doubleClick : { false, true })
    {
        RowRig rig ({ 0, 0, 0.0f, false });
        if (doubleClick)
            test::SyntheticMouse (rig.target()).doubleClick ({}, at (400.0f));
        else
            click (rig.target(), 400.0f, kCtrl);
        EXPECT_TRUE (rig.matrix.log.calls().empty()) << "an empty row";
    }
}

// Real menus need a display: the window tests open them.
TEST (ModMatrixRow, AFourUnitMoveFromTheSourceCellDragsTheSourceAndOpensNothing)
{
    RowRig rig ({ 6, 2, 30.0f, false });
    tarvelo::test::ScopedDragRecorder drags;
    test::SyntheticMouse mouse (rig.target());
    mouse.press ({}, at (100.0f));
    // Three units are still a click in the making; the drag starts at the fourth.
    mouse.dragTo (at (103.0f));
    EXPECT_TRUE (drags.drags().empty()) << "3 units";
    mouse.dragTo (at (104.0f));
    mouse.dragTo (at (140.0f));
    mouse.releaseAt (at (140.0f));
    // The further move to 140 must not start a second drag.
    ASSERT_EQ (drags.drags().size(), 1u);
    const auto& description = drags.drags().front().description;
    EXPECT_TRUE (moddrag::isModulationSourceDescription (description));
    EXPECT_EQ (moddrag::sourceFromDescription (description), 6);
    // The description carries the row's index as its slot, so a drop target can tell a row's drag
    // from one out of the palette, which has slot -1.
    EXPECT_EQ (moddrag::slotFromDescription (description), 3);
    EXPECT_EQ (drags.drags().front().source, &rig.target());
    // The release is still inside the source column, where a plain click would open the menu, so
    // the drag has to suppress it.
    EXPECT_EQ (rig.openMenus(), 0);
    EXPECT_TRUE (rig.matrix.log.calls().empty());
}

// The menu columns (40..279, 800..1343) are the window tests'.
TEST (ModMatrixRow, EachColumnActsOnlyInsideItsRange)
{
    const std::map<Operation, int> none;
    // A click without movement in the depth column opens and closes a gesture but sets no depth.
    const std::map<Operation, int> depthGesture { { Operation::beginDepthEdit, 1 }, { Operation::endDepthEdit, 1 } };
    // The x values sit at the columns' edges and in the gaps between them. 696 is inside the
    // polarity column, but its left half stands for the mode the row already has, so nothing is
    // written, while 791 in the right half switches it.
    const std::pair<float, std::map<Operation, int>> cases[] {
        { 35.0f, none },   { 283.0f, none },  { 691.0f, none },         { 795.0f, none },
        { 1347.0f, none }, { 1440.0f, none }, { 31.0f, none },          { 288.0f, depthGesture },
        { 687.0f, depthGesture },             { 696.0f, none },         { 791.0f, { { Operation::setRow, 1 } } },
        { 1352.0f, { { Operation::clearRow, 1 } } },
    };
    for (const auto& [x, calls] : cases)
    {
        // A new rig for each position keeps one click's effect, such as a cleared row, out of the
        // next.
        RowRig rig ({ 3, 5, 20.0f, false });
        click (rig.target(), x);
        EXPECT_EQ (rig.openMenus(), 0) << x;
        EXPECT_EQ (countsOf (rig.matrix.log), calls) << x;
    }
}

// A click counts when press and release fall in the same column and inside the row. This lets a
// user back out of a clear or polarity change by moving away before letting go.
TEST (ModMatrixRow, AReleaseInAnotherColumnOrOutsideTheRowDoesNothing)
{
    RowRig rig ({ 3, 5, 20.0f, false });
    test::SyntheticMouse mouse (rig.target());
    const std::pair<float, juce::Point<float>> presses[] {
        { 100.0f, at (900.0f) },            // source to destination
        { 1400.0f, at (1300.0f) },          // clear to destination
        { 1400.0f, { 1400.0f, 50.0f } },    // clear, released below the row
        { 750.0f, { 750.0f, -3.0f } },      // polarity, released above the row
    };
    for (const auto& [x, release] : presses)
    {
        mouse.press ({}, at (x));
        mouse.releaseAt (release);
    }
    // Checked once after the four presses, so one that acted would show up here whichever it was.
    EXPECT_EQ (rig.openMenus(), 0);
    EXPECT_TRUE (rig.matrix.log.calls().empty());
}

// The column runs from 696 to 791, so 743 and 744 are the last unit of its left half and the first
// of its right. The left half selects false and the right half true.
TEST (ModMatrixRow, PolaritySplitsBetween743And744AndSkipsTheModeItHas)
{
    struct Case
    {
        bool mode;
        float x;
        int setRows;
    };
    for (const auto& c : { Case { true, 743.0f, 1 }, Case { false, 744.0f, 1 }, Case { false, 743.0f, 0 },
                           Case { true, 744.0f, 0 } })
    {
        RowRig rig ({ 2, 9, -40.0f, c.mode });
        click (rig.target(), c.x);
        // ASSERT stops the test here because the checks below only make sense if the write took
        // place.
        ASSERT_EQ (rig.matrix.log.count (Operation::setRow), c.setRows) << c.x;
        if (c.setRows == 1)
        {
            // Changing the mode writes the entire row through setRow, so source, destination and
            // depth have to be carried along unchanged.
            const auto& written = rig.matrix.view.rows[3];
            EXPECT_EQ (written.mode, ! c.mode);
            EXPECT_EQ (written.source, 2);
            EXPECT_EQ (written.destination, 9);
            EXPECT_FLOAT_EQ (written.depth, -40.0f);
        }
    }
    // An empty row ignores the polarity column just as it ignores the depth column.
    RowRig empty ({ 0, 0, 0.0f, false });
    click (empty.target(), 760.0f);
    EXPECT_TRUE (empty.matrix.log.calls().empty());
}

TEST (ModMatrixRow, ClearEmptiesAUsedRowOnly)
{
    RowRig used ({ 8, 44, 12.0f, true });
    click (used.target(), 1400.0f);
    EXPECT_EQ (used.matrix.log.count (Operation::clearRow), 1);
    // Source 0 is what marks a row as empty.
    EXPECT_EQ (used.matrix.view.rows[3].source, 0);

    RowRig empty ({ 0, 0, 0.0f, false });
    click (empty.target(), 1400.0f);
    EXPECT_TRUE (empty.matrix.log.calls().empty());
}

// Both ways of assigning a source, the menu result and assignSource, also move the page's selected
// source to the new one.
TEST (ModMatrixRow, AssigningASourceStartsAnEmptyRowAtAQuarterAndKeepsAUsedRowsRoute)
{
    RowRig cleared ({ 0, 0, 0.0f, false });
    // Selecting another source first proves that the later change to 1 comes from the assignment.
    cleared.page->setSelectedSource (5);
    cleared.target().applySourceMenuResult (2); // LFO 1
    const auto& written = cleared.matrix.view.rows[3];
    EXPECT_EQ (written.source, 1);
    EXPECT_EQ (written.destination, 0);
    EXPECT_FLOAT_EQ (written.depth, 25.0f);
    EXPECT_FALSE (written.mode);
    EXPECT_EQ (cleared.page->getSelectedSource(), 1);

    // All three kept values differ from the defaults of an empty row, so a reset of one of them
    // would be noticed.
    RowRig used ({ 2, 57, -12.5f, true });
    used.target().assignSource (9);
    const auto& kept = used.matrix.view.rows[3];
    EXPECT_EQ (kept.source, 9);
    EXPECT_EQ (kept.destination, 57);
    EXPECT_FLOAT_EQ (kept.depth, -12.5f);
    EXPECT_TRUE (kept.mode);
    EXPECT_EQ (used.page->getSelectedSource(), 9);

    // Result 1 is the clearing entry, and it goes through clearRow instead of writing source 0
    // with setRow.
    used.target().applySourceMenuResult (1); // "NONE (CLEAR)"
    EXPECT_EQ (used.matrix.log.count (Operation::clearRow), 1);
}

TEST (ModMatrixRow, DropsAssignExceptOnTheDestinationColumn)
{
    juce::Component from;
    // Slot -1 marks a drag that did not start in a matrix row.
    const auto lfo2 = moddrag::makeModulationSourceDescription (2, -1);
    {
        RowRig rig ({ 0, 0, 0.0f, false });
        // Dropping a source on the destination column is refused, so the row must still be
        // untouched when the second drop lands on the source column.
        rig.target().itemDropped (dropOf (lfo2, from, 900.0f));
        EXPECT_TRUE (rig.matrix.log.calls().empty()) << "destination column";
        rig.target().itemDropped (dropOf (lfo2, from, 100.0f));
        EXPECT_EQ (rig.matrix.view.rows[3].source, 2);
        EXPECT_FLOAT_EQ (rig.matrix.view.rows[3].depth, 25.0f);
    }
    {
        RowRig rig ({ 4, 7, 50.0f, false });
        juce::DynamicObject::Ptr bad = new juce::DynamicObject();
        bad->setProperty ("kind", "quorvane.mod.source");
        // Sources run from 1 to 18, so 40 has the right kind but names no source.
        bad->setProperty ("source", 40);
        rig.target().itemDropped (dropOf (juce::var (bad.get()), from, 1400.0f));
        EXPECT_EQ (rig.matrix.log.count (Operation::clearRow), 1) << "an invalid source clears";
    }
    {
        // The last argument leaves the page without a matrix model. The row is filled in through
        // the view and a push, so the drop meets a used row and still changes nothing.
        MatrixPageRig rig (false, 796, false);
        rig.matrix.view.rows[3] = { 4, 7, 50.0f, false };
        rig.push();
        rig.row (3).itemDropped (dropOf (lfo2, from, 100.0f));
        EXPECT_TRUE (rig.matrix.log.calls().empty()) << "no model";
        EXPECT_FALSE (rig.row (3).isInterestedInDragSource (dropOf (lfo2, from, 100.0f)));
    }
}

// The showing state is overridden because the row is not on a real screen. The hidden override
// ends with its block, before the shown one begins.
TEST (ModMatrixRow, InterestedOnlyInSourcesWhileShownAndEnabled)
{
    RowRig rig ({ 1, 0, 10.0f, false });
    juce::Component from;
    const auto lfo1 = moddrag::makeModulationSourceDescription (1, -1);
    {
        tarvelo::test::ScopedShowingOverride hidden (false);
        EXPECT_FALSE (rig.target().isInterestedInDragSource (dropOf (lfo1, from, 100.0f)));
    }
    tarvelo::test::ScopedShowingOverride shown (true);
    EXPECT_TRUE (rig.target().isInterestedInDragSource (dropOf (lfo1, from, 100.0f)));
    EXPECT_FALSE (rig.target().isInterestedInDragSource (dropOf (juce::var ("files"), from, 100.0f)));
    // Disabling comes last because the row stays disabled from here on.
    rig.target().setEnabled (false);
    EXPECT_FALSE (rig.target().isInterestedInDragSource (dropOf (lfo1, from, 100.0f)));
}

// Copies what the tests compare, so the list does not depend on the menu staying alive.
struct Listed
{
    int id;
    juce::String text;
    bool ticked;
};

std::vector<Listed> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<Listed> items;
    // Without the recursive flag the iterator stays on the top level and does not enter submenus.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.push_back ({ it.getItem().itemID, it.getItem().text, it.getItem().isTicked });
    return items;
}

TEST (ModMatrixRow, SourceMenuNamesMacrosAsTheUserDid)
{
    RowRig rig ({ 11, 105, 30.0f, false });
    rig.ui.names[0] = "BASS";
    const auto items = itemsOf (rig.target().createSourceMenu());
    // One clearing entry plus 18 sources.
    ASSERT_EQ (items.size(), 19u);
    EXPECT_EQ (items[0].id, 1);
    EXPECT_EQ (items[0].text, "NONE (CLEAR)");
    EXPECT_FALSE (items[0].ticked);
    for (int source = 1; source <= 18; ++source)
    {
        // Ids are one higher than the source number, because a popup menu returns 0 when it is
        // dismissed.
        EXPECT_EQ (items[(size_t) source].id, source + 1);
        EXPECT_EQ (items[(size_t) source].ticked, source == 11) << source;
    }
    // Source 11 is the first macro, so it takes names[0]; the second macro has no name of its own
    // and falls back to its numbered label.
    EXPECT_EQ (items[11].text, "BASS");
    EXPECT_EQ (items[12].text, "MACRO 2");
    EXPECT_EQ (items[18].text, "FILTER ENV 3");
    EXPECT_EQ (ModMatrixRow::modulationSourceName (11, &rig.ui), "BASS");
    // Without a UI model the numbered label is used. Source 0 reads as a dash and a number past 18
    // as empty text.
    EXPECT_EQ (ModMatrixRow::modulationSourceName (11, nullptr), "MACRO 1");
    EXPECT_EQ (ModMatrixRow::modulationSourceName (0, &rig.ui), "-");
    EXPECT_EQ (ModMatrixRow::modulationSourceName (19, &rig.ui), "");

    bool listsMacro1 = false;
    const auto destinations = rig.target().createDestinationMenu();
    // The flag makes the iterator enter the submenus, where the destinations are. Id 106 is
    // destination 105 plus one.
    for (juce::PopupMenu::MenuItemIterator it (destinations, true); it.next();)
        listsMacro1 = listsMacro1 || (it.getItem().itemID == 106 && it.getItem().text == "MACRO 1");
    EXPECT_TRUE (listsMacro1) << "the destination menu keeps the table's label";

    // With no source assigned, the tick sits on the clearing entry.
    RowRig empty ({ 0, 0, 0.0f, false });
    EXPECT_TRUE (itemsOf (empty.target().createSourceMenu())[0].ticked);
}

TEST (ModMatrixRow, DestinationMenuTicksTheRoutedDestinationOnly)
{
    struct Case
    {
        Row settings;
        const char* tickedSection; // null: none
    };
    // The first case keeps a destination of 57 in a row without a source, and that leftover must
    // not be ticked.
    for (const auto& c : { Case { { 0, 57, 0.0f, false }, nullptr }, Case { { 3, 57, 10.0f, false }, "FILTER 2" } })
    {
        RowRig rig (c.settings);
        std::vector<juce::String> sections, items;
        const auto menu = rig.target().createDestinationMenu();
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            // A section is ticked along with the entry inside it, so the user can find the route
            // without opening each submenu.
            if (item.isTicked)
                sections.push_back (item.text);
            if (item.subMenu != nullptr)
                for (const auto& entry : itemsOf (*item.subMenu))
                    if (entry.ticked)
                        items.push_back (entry.text);
        }
        if (c.tickedSection == nullptr)
        {
            EXPECT_TRUE (sections.empty());
            EXPECT_TRUE (items.empty());
        }
        else
        {
            EXPECT_EQ (sections, (std::vector<juce::String> { c.tickedSection }));
            EXPECT_EQ (items, (std::vector<juce::String> { "FILTER 2 CUTOFF" }));
        }
    }
}

TEST (ModMatrixRow, LateMenuResultsAreDropped)
{
    RowRig rig ({ 3, 5, 20.0f, false });
    // A menu answers asynchronously, so its handler can run after the row has changed or gone. The
    // test keeps the handler and calls it at such moments.
    auto destination = rig.target().menuResultHandler (&ModMatrixRow::applyDestinationMenuResult);
    destination (0);
    EXPECT_TRUE (rig.matrix.log.calls().empty()) << "dismissed";
    // Result 11 is destination 10, by the same offset of one as in the source menu.
    destination (11);
    EXPECT_EQ (rig.matrix.view.rows[3].destination, 10);

    rig.route (3, { 0, 0, 0.0f, false });
    // Empties the log so that the check below sees just what the late result does.
    rig.matrix.log.clear();
    destination (20);
    EXPECT_TRUE (rig.matrix.log.calls().empty()) << "the row lost its source";

    auto source = rig.target().menuResultHandler (&ModMatrixRow::applySourceMenuResult);
    // Destroys the row while both handlers are still held, so they have to notice that it no
    // longer exists instead of using it.
    rig.page.reset();
    source (4);
    destination (4);
    EXPECT_TRUE (rig.matrix.log.calls().empty()) << "the row is gone";
}

TEST (ModMatrixRow, MenusOpenOverTheCellAtItsWidth)
{
    RowRig rig ({ 3, 5, 20.0f, false }, 0);
    const auto source = rig.target().menuOptions (kSourceColumn);
    EXPECT_EQ (source.getTargetComponent(), &rig.target());
    // The added 40 is the source column's left edge within the row, and 240 is its width, from 40
    // to 279.
    EXPECT_EQ (source.getTargetScreenArea(), juce::Rectangle<int> (64 + 288 + 40, 16 + 74 + 6, 240, 32));
    EXPECT_EQ (source.getMinimumWidth(), 240);
    EXPECT_EQ (source.getMaximumNumColumns(), 1);
    const auto destination = rig.target().menuOptions (kDestinationColumn);
    EXPECT_EQ (destination.getTargetScreenArea().getX(), 64 + 288 + 800);
    // The destination column runs from 800 to 1343, which makes 544 units.
    EXPECT_EQ (destination.getMinimumWidth(), 544);
}
} // namespace
} // namespace tarvelo::ui

/*
 * Checks the constant tables that lay out the effects page, without building the page itself. Rows
 * hold page coordinates; the helpers take off the left edge that a row's module has in the design
 * order, so rows of different modules can be compared as if they lay in one. On that basis the
 * tests check row counts, parameter indices, containment, unique source ids and the layout the
 * modules share. Rows marked kOnPage belong to no module and are left out of the relative
 * comparisons.
 */
#include "pages/r30/EffectsPageIdentity.h"
#include "pages/r30/EffectsPageTables.h"
#include "parameters/ParameterLookup.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarvelo::ui::r30::geometry
{
namespace
{
struct Rect
{
    std::int32_t x, y, w, h;
    bool operator== (const Rect& other) const
    {
        return x == other.x && y == other.y && w == other.w && h == other.h;
    }
};

template <typename Row>
Rect rectOf (const Row& row)
{
    return { row.x, row.y, row.w, row.h };
}

// A row's rectangle with x relative to its module's left edge at the design order.
template <typename Row>
Rect relativeToModule (const Row& row)
{
    return { row.x - slotLeft (designSlotOf (row.module)), row.y, row.w, row.h };
}

// The right and bottom edges count as inside, so a row may fill its module completely. Callers
// filter out kOnPage rows first where a table has them, because the left edge is looked up from
// the row's module.
template <typename Row>
bool insideItsModule (const Row& row)
{
    const auto left = slotLeft (designSlotOf (row.module));
    return row.x >= left && row.y >= kModuleTop && row.x + row.w <= left + kModuleWidth
           && row.y + row.h <= kModuleTop + kModuleHeight;
}

// Stops at the first row that does not match, because verifyControlIdentity reports a mismatch by
// throwing.
template <typename Table>
void verifyAll (const Table& table)
{
    for (const auto& row : table)
        verifyControlIdentity (row);
}

// Collects the module-relative rectangles of the rows that pick accepts, in table order. Page rows
// are dropped before pick is asked.
template <typename Table, typename Pick>
std::vector<Rect> relativeRects (const Table& table, Pick pick)
{
    std::vector<Rect> found;
    for (const auto& row : table)
        if (row.module != kOnPage && pick (row))
            found.push_back (relativeToModule (row));
    return found;
}

// The count is checked as well as the positions; without it an empty list would pass, since the
// loop would compare nothing.
void expectAllAt (const std::vector<Rect>& rects, const Rect& expected, std::size_t count, const char* what)
{
    EXPECT_EQ (rects.size(), count) << what;
    for (const auto& rect : rects)
        EXPECT_EQ (rect, expected) << what << " at +" << rect.x << ", " << rect.y;
}

// A decoration with panel 0 is a text; a nonzero value marks a panel.
bool isText (const Decoration& row) { return row.panel == 0; }
} // namespace

TEST (R30EffectsPageTables, RowCounts)
{
    EXPECT_EQ (kControls.size(), 42u);
    EXPECT_EQ (kDecorations.size(), 55u);
    EXPECT_EQ (kNavigation.size(), 6u);
    EXPECT_EQ (kGrips.size(), 5u);
}

TEST (R30EffectsPageTables, EveryTranscribedIndexNamesItsParameter)
{
    for (const auto& row : kControls)
    {
        EXPECT_EQ (state::parameterIndexOf (juce::String (row.parameterId)), (int) row.controlIndex) << row.parameterId;
        EXPECT_NO_THROW (verifyControlIdentity (row)) << row.parameterId;
    }
}

TEST (R30EffectsPageTables, AnIndexOffByOneFailsTheIdentityCheck)
{
    struct Case
    {
        std::size_t row;
        int delta;
    };
    // Rows are counted from 0 here, so 0 and 41 are the first and last of the 42 controls. The
    // deltas go both ways, to catch a check that only notices an index that is too high.
    for (const auto& change : { Case { 0, 1 }, Case { 20, -1 }, Case { 38, 1 }, Case { 41, 1 } })
    {
        auto copy = kControls;
        copy[change.row].controlIndex = (std::uint16_t) (copy[change.row].controlIndex + change.delta);
        try
        {
            verifyAll (copy);
            // Reached only when verifyAll did not throw, which means the shifted index went
            // unnoticed.
            ADD_FAILURE() << "row " << change.row << " passed";
        }
        catch (const std::logic_error& error)
        {
            EXPECT_STREQ (error.what(), "R30 control registry identity differs from frozen Ost binding");
        }
    }
    auto outside = kControls;
    outside[5].controlIndex = 506;
    EXPECT_THROW (verifyAll (outside), std::logic_error);
}

TEST (R30EffectsPageTables, ModuleRowsLieInTheirModuleAndPageControlsBelowTheModules)
{
    for (const auto& row : kControls)
    {
        if (row.module == kOnPage)
            EXPECT_GE (row.y, kModuleTop + kModuleHeight) << row.sourceRef;
        else
            EXPECT_TRUE (insideItsModule (row)) << row.sourceRef;
    }
    for (const auto& row : kDecorations)
        if (row.module != kOnPage)
            EXPECT_TRUE (insideItsModule (row)) << row.sourceId;
    for (const auto& row : kGrips)
        EXPECT_TRUE (insideItsModule (row)) << row.sourceRef;
}

TEST (R30EffectsPageTables, FluxOnlyControlsAreTheSevenFluxParameters)
{
    // These are row numbers counted from 1, which is why the loop looks up i + 1: row 17 is
    // kControls[16].
    const std::set<std::size_t> fluxRows { 17, 18, 21, 22, 40, 41, 42 };
    for (std::size_t i = 0; i < kControls.size(); ++i)
        EXPECT_EQ (kControls[i].fluxOnly != 0, fluxRows.count (i + 1) == 1) << "row " << i + 1;
}

TEST (R30EffectsPageTables, NoTwoRowsShareASourceId)
{
    std::set<std::string> seen;
    // insert reports false in second for an id that is already in the set, so a repeat is caught
    // within one table as well as between two tables.
    const auto add = [&seen] (const char* id) { EXPECT_TRUE (seen.insert (id).second) << id; };
    for (const auto& row : kControls)
        add (row.sourceId);
    for (const auto& row : kDecorations)
        add (row.sourceId);
    for (const auto& row : kNavigation)
        add (row.sourceId);
    for (const auto& row : kGrips)
        add (row.sourceId);
    // 42 controls, 55 decorations, 6 navigation buttons and 5 grips make 108. A row added to one
    // of the tables has to be counted here and in RowCounts.
    EXPECT_EQ (seen.size(), 108u);
}

TEST (R30EffectsPageTables, TheFiveModulesRepeatOneLayout)
{
    // Only x is relative to the module; y stays a page coordinate. The knobs sit on a grid of
    // three columns, 82 apart, and two rows, 100 apart.
    for (const auto& knob : relativeRects (kControls, [] (const auto& row) { return row.kind == ControlKind::rotary; }))
    {
        EXPECT_TRUE (knob.x == 34 || knob.x == 116 || knob.x == 198) << knob.x;
        EXPECT_TRUE (knob.y == 220 || knob.y == 320) << knob.y;
        EXPECT_EQ (knob.w, 32);
        EXPECT_EQ (knob.h, 32);
    }
    expectAllAt (relativeRects (kControls, [] (const auto& row) { return row.kind == ControlKind::activeSwitch; }),
                 { 124, 586, 28, 28 }, 5, "switch");
    expectAllAt (relativeRects (kGrips, [] (const auto&) { return true; }), { 112, 636, 60, 18 }, 5, "grip");
    expectAllAt (relativeRects (kDecorations, [] (const auto& row) { return isText (row) && row.size == 16.0f; }),
                 { 16, 126, 252, 22 }, 5, "title");
    expectAllAt (relativeRects (kDecorations,
                                [] (const auto& row) { return isText (row) && std::string (row.text) == "ACTIVE"; }),
                 { 116, 620, 64, 16 }, 5, "ACTIVE caption");
    // Rows shown only for FLUX are filtered out, since they need not share the rectangle of the
    // mode selectors.
    expectAllAt (relativeRects (kControls,
                                [] (const auto& row) {
                                    return (row.kind == ControlKind::choice || row.kind == ControlKind::segmented)
                                           && row.fluxOnly == 0;
                                }),
                 { 16, 166, 252, 28 }, 4, "mode selector or tab");
    expectAllAt (relativeRects (kDecorations,
                                [] (const auto& row) {
                                    const std::string text (row.text);
                                    return isText (row) && (text == "MODE" || text == "TIME MODE");
                                }),
                 { 8, 200, 268, 16 }, 4, "mode caption");
    expectAllAt (relativeRects (kDecorations, [] (const auto& row) { return row.panel != 0; }), { 0, 114, 284, 560 }, 5,
                 "panel");
}

TEST (R30EffectsPageTables, EveryKnobHasExactlyOneCaptionBelowIt)
{
    int moduleKnobs = 0;
    for (const auto& knob : kControls)
    {
        if (knob.kind != ControlKind::rotary)
            continue;
        moduleKnobs += knob.module != kOnPage ? 1 : 0;
        // For a module knob at 34, 220 measuring 32 by 32, the caption has to be at 26, 258 and
        // measure 64 by 16. A caption on the page itself is 80 wide.
        const Rect expected { knob.x - 8, knob.y + knob.h + 6, knob.module == kOnPage ? 80 : 64, 16 };
        std::vector<const char*> captions;
        for (const auto& row : kDecorations)
            if (isText (row) && row.module == knob.module && rectOf (row) == expected)
                captions.push_back (row.text);
        // An assertion rather than an expectation, because captions.front() below needs at least
        // one element.
        ASSERT_EQ (captions.size(), 1u) << knob.parameterId;
        if (knob.module == kOnPage)
            EXPECT_STREQ (captions.front(), "DAMP");
    }
    EXPECT_EQ (moduleKnobs, 27);
}
} // namespace tarvelo::ui::r30::geometry

/*
 * Covers the modulation menu of a knob from both ends: the entries built from the matrix rows, and
 * what happens when a chosen id is handed back to the knob. The id is the link between them: the
 * thousands pick the action, and the remainder carries a row or a source where the action needs
 * one. The building tests work on plain row data, while the result tests use a knob on a rig whose
 * matrix logs each call. No menu is opened on screen; results are passed in directly.
 */
#include "editor/controls/ModulationMenu.h"
#include "editor/controls/ParameterRotary.h"

#include "ControlRig.h"

#include <gtest/gtest.h>

#include <memory>

namespace tarvelo::ui
{
namespace
{
using test::ControlRig;
using test::Operation;

constexpr preview::Control kCutoff = 28;
constexpr int kDestination = 7;

// A flat copy of what the checks need from a menu item. It records that a submenu exists but not
// its content, so a test that wants the content has to iterate the menu itself.
struct Entry
{
    juce::String text;
    int id;
    bool separator, header, ticked;
    bool hasSubMenu;
};

std::vector<Entry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<Entry> entries;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back ({ item.text, item.itemID, item.isSeparator, item.isSectionHeader, item.isTicked,
                             item.subMenu != nullptr });
    }
    return entries;
}

TEST (ModulationMenu, ListsTheRowsThenTheirActions)
{
    // A row reads source, destination, depth, mode. Rows 2 and 5 belong in the menu; row 6 drives
    // another destination and row 9 has source 0, so both must be left out.
    preview::ModMatrixModel::RowsView rows {};
    rows.rows[2] = { 8, kDestination, -12.5f, false };
    rows.rows[5] = { 1, kDestination, 25.0f, false };
    rows.rows[6] = { 1, kDestination + 1, 25.0f, false };
    rows.rows[9] = { 0, kDestination, 25.0f, false };

    const auto menu = buildModulationMenu (rows, kDestination, 2);
    ASSERT_TRUE (menu.has_value());
    const auto entries = entriesOf (*menu);
    // Rows are labelled from one but numbered from zero in the id: row 2 shows as 03 and has id
    // 1000 + 2 = 1002, and its removal has id 3000 + 2 = 3002. The header and the separators carry
    // id 0.
    const std::vector<std::pair<juce::String, int>> expected {
        { "MODULATION", 0 }, { "03   MOD WHEEL   -12.5 %", 1002 }, { "06   LFO 1   +25.0 %", 1005 }, { "", 0 },
        { "Set depth to zero", 2000 }, { "Remove MOD WHEEL", 3002 }, { "Remove all modulation", 4000 }, { "", 0 },
        { "Open MOD MATRIX", 5000 },
    };
    ASSERT_EQ (entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (entries[i].text, expected[i].first) << i;
        EXPECT_EQ (entries[i].id, expected[i].second) << i;
    }
    EXPECT_TRUE (entries[0].header);
    EXPECT_TRUE (entries[1].ticked);
    EXPECT_FALSE (entries[2].ticked);
    EXPECT_TRUE (entries[3].separator && entries[7].separator);

    // With -1 as current row there is nothing for "Set depth to zero" or the single removal to act
    // on, so those two entries go and 9 becomes 7.
    const auto withoutCurrent = entriesOf (*buildModulationMenu (rows, kDestination, -1));
    for (const auto& entry : withoutCurrent)
        EXPECT_TRUE (entry.id != 2000 && entry.id / 1000 != 3) << entry.text;
    EXPECT_EQ (withoutCurrent.size(), expected.size() - 2);
}

TEST (ModulationMenu, OffersAssignWithoutRowsAndNothingForANonDestination)
{
    preview::ModMatrixModel::RowsView rows {};
    const auto menu = buildModulationMenu (rows, kDestination, -1);
    ASSERT_TRUE (menu.has_value());
    const auto entries = entriesOf (*menu);
    ASSERT_EQ (entries.size(), 1u);
    EXPECT_EQ (entries[0].text, "Assign");
    ASSERT_TRUE (entries[0].hasSubMenu);

    // The submenu belongs to its item, so it is reached through an iterator over a menu that is
    // still alive.
    juce::PopupMenu::MenuItemIterator top (*menu);
    ASSERT_TRUE (top.next());
    const auto sources = entriesOf (*top.getItem().subMenu);
    ASSERT_EQ (sources.size(), 18u);
    // Sources start at 1, as 0 marks an empty row, so the first entry has id 6001 and the last
    // 6018.
    for (int source = 1; source <= 18; ++source)
        EXPECT_EQ (sources[(size_t) source - 1].id, 6000 + source);
    EXPECT_EQ (sources[0].text, "LFO 1");
    EXPECT_EQ (sources[17].text, "FILTER ENV 3");

    EXPECT_FALSE (buildModulationMenu (rows, -1, -1).has_value());
}

// A knob whose destination is fed by rows 2 and 5, with row 6 feeding a neighbouring destination
// as a control. Row 2 is the one the knob shows.
struct MenuKnob
{
    MenuKnob()
    {
        rig.assign (2, 8, kCutoff, kDestination, -12.5f);
        rig.matrix.view.rows[5] = { 1, kDestination, 25.0f, false };
        rig.matrix.view.rows[6] = { 3, kDestination + 1, 25.0f, false };
        // Copied after the rows are filled in, so that the snapshot holds them too.
        rig.snapshot = rig.matrix.view;
        knob = std::make_unique<ParameterRotary> (rig.environment, kCutoff);
    }

    // Declared before the knob so that it is destroyed after it; the knob works on the rig's
    // environment.
    ControlRig rig;
    std::unique_ptr<ParameterRotary> knob;
};

TEST (ModulationMenu, ResultsActOnTheMatrix)
{
    {
        MenuKnob f;
        // Removing all modulation is limited to the knob's own destination: rows 2 and 5 are
        // cleared, row 6 keeps source 3.
        f.knob->applyModulationMenuResult (4000);
        EXPECT_EQ (f.rig.matrix.view.rows[2].source, 0);
        EXPECT_EQ (f.rig.matrix.view.rows[5].source, 0);
        EXPECT_EQ (f.rig.matrix.view.rows[6].source, 3);
        EXPECT_EQ (f.rig.matrix.log.count (Operation::clearRow), 2);
    }
    {
        MenuKnob f;
        f.knob->applyModulationMenuResult (2000);
        EXPECT_FLOAT_EQ (f.rig.matrix.view.rows[2].depth, 0.0f);
        EXPECT_EQ (f.rig.matrix.log.count (Operation::beginDepthEdit), 1);
        EXPECT_TRUE (f.rig.matrix.log.faults().empty());
        // 3005 names row 5 itself, so it clears that row although the knob shows row 2.
        f.knob->applyModulationMenuResult (3005);
        EXPECT_EQ (f.rig.matrix.view.rows[5].source, 0);
        // 1006 selects the source of row 6, which is 3, while 5000 carries no row and opens the
        // matrix at the shown row 2.
        f.knob->applyModulationMenuResult (1006);
        f.knob->applyModulationMenuResult (5000);
        EXPECT_EQ (f.rig.selected, std::vector<int> { 3 });
        EXPECT_EQ (f.rig.opened, std::vector<int> { 2 });
    }
    {
        MenuKnob f;
        // Without a shown row, 2000 has no target. 0 is what a popup menu returns when it is
        // dismissed, so it must do nothing either.
        f.rig.rowFor[kCutoff] = -1;
        f.knob->applyModulationMenuResult (2000);
        f.knob->applyModulationMenuResult (0);
        EXPECT_TRUE (f.rig.matrix.log.calls().empty());
        // 6011 is 6000 + 11. Source 11 goes into row 0, the first row that is free here, and then
        // becomes the selected source.
        f.knob->applyModulationMenuResult (6011);
        EXPECT_EQ (f.rig.matrix.view.rows[0].source, 11);
        EXPECT_EQ (f.rig.matrix.view.rows[0].destination, kDestination);
        EXPECT_EQ (f.rig.selected, std::vector<int> { 11 });
        EXPECT_TRUE (f.rig.shown.back().startsWith ("MACRO 1 -> "));
    }
    {
        MenuKnob f;
        // A menu can answer after its knob is gone. The safe pointer turns null when the knob is
        // deleted, and the static delivery function must then drop the result.
        juce::Component::SafePointer<ParameterRotary> gone (f.knob.get());
        f.knob.reset();
        ParameterRotary::deliverModulationMenuResult (gone, 4000);
        EXPECT_TRUE (f.rig.matrix.log.calls().empty());
    }
}
} // namespace
} // namespace tarvelo::ui

/*
 * Builds the LFO panel's menus without opening them, compares their items, and then calls onResult
 * with an item id as if the user had chosen it. The effects are read back from the normalised
 * parameters, the processor's shape slots and the panel's graph. The later tests put something
 * between building a menu and delivering its result, such as an undo, another selected LFO or the
 * panel's destruction, because a menu holds on to the situation it was made in and has to notice
 * when that is gone.
 */
#include "editor/lfo/LfoPanelFixture.h"

#include "editor/lfo/LfoMenus.h"
#include "editor/lfo/LfoShapePresets.h"

#include "support/PopupMenuItems.h"

#include <vector>

namespace tarvelo::ui044::test
{
namespace
{
// The escaped bytes lie outside ASCII, so the text has to go through fromUTF8 rather than the
// plain String constructor.
const juce::String dot = juce::String::fromUTF8 (" \xc2\xb7 ");
const juce::String menuMark = juce::String::fromUTF8 (" \xe2\x96\xbe");

struct Item
{
    int id;
    juce::String text;
    bool ticked;
    bool operator== (const Item& other) const { return id == other.id && text == other.text && ticked == other.ticked; }
};

// Lets GoogleTest print an item readably when a comparison of item lists fails.
std::ostream& operator<< (std::ostream& out, const Item& item)
{
    return out << item.id << " \"" << item.text << "\"" << (item.ticked ? " ticked" : "");
}

// Flattens one menu level only: separators and entries that open a submenu are left out. A menu
// made of submenus plus two plain items therefore yields just those two, and a submenu has to be
// fetched by name and passed in separately.
std::vector<Item> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<Item> items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (const auto& item = it.getItem(); ! item.isSeparator && item.subMenu == nullptr)
            items.push_back ({ item.itemID, item.text, item.isTicked });
    return items;
}

using tarvelo::test::submenuNamed;

class LfoPanelMenus : public LfoPanelFixture
{
protected:
    float value (const char* id) { return environment().normalisedValue (control (id)); }
    // The count is cast to a signed type so that it compares directly with the panel's cached
    // revision, which can be -1.
    std::int64_t slotRevision (int lfo) { return static_cast<std::int64_t> (processor.editableShapeSlots[static_cast<std::size_t> (lfo)].changeCount()); }

    // A matrix row from a source to a destination, as the artboard's tick sees it.
    void setRow (int row, int source, int destination)
    {
        processor.setRow (row, { source, destination, 50.0f, false });
        // The tick follows the write so that a menu made next is built with the new row in view.
        artboard->refreshTick();
    }

    // An undo step that gives LFO 1 another shape: a preset applied through the menu.
    void makeShapeUndoable()
    {
        // kFirstPresetId + i picks preset i. Going through the menu, and not straight to the slot,
        // is what puts the change into the edit history for a later undo.
        panel->makePresetMenu (nullptr).onResult (kFirstPresetId + 9);
        ASSERT_EQ (processor.getEditableShape (0), makePresetShape (9));
    }
};
} // namespace

//===================================================================================== items

TEST_F (LfoPanelMenus, ThePresetMenuOffersTheBuiltInShapesThePresetGroupsAndTheFileItems)
{
    const auto menu = panel->makePresetMenu (nullptr);
    const auto* original = submenuNamed (menu.items, "Original shapes");
    ASSERT_NE (original, nullptr);
    const std::vector<Item> builtin { { 1, "SINE", false }, { 2, "TRI", false },    { 3, "SAW", false },
                                      { 4, "RAMP", false }, { 5, "SQUARE", false }, { 6, "S&H", false } };
    EXPECT_EQ (itemsOf (*original), builtin);

    // The groups together cover presets 0 to 17 once, which gives the ids 100 to 117.
    const std::pair<const char*, std::vector<int>> groups[] { { "Basic", { 0, 1, 2, 3, 4, 5 } },
                                                               { "Steps", { 6, 7, 8, 9 } },
                                                               { "Ramps", { 10, 11 } },
                                                               { "Wobble", { 12, 13, 14 } },
                                                               { "Dubstep", { 15, 16, 17 } } };
    for (const auto& [name, presets] : groups)
    {
        const auto* sub = submenuNamed (menu.items, name);
        ASSERT_NE (sub, nullptr) << name;
        std::vector<Item> expected;
        for (const auto i : presets)
            expected.push_back ({ 100 + i, kLfoShapePresets[static_cast<std::size_t> (i)], false });
        EXPECT_EQ (itemsOf (*sub), expected) << name;
    }
    const std::vector<Item> files { { 501, juce::String::fromUTF8 ("Load User Shape\xe2\x80\xa6"), false },
                                    { 502, juce::String::fromUTF8 ("Save Shape\xe2\x80\xa6"), false } };
    // The submenus are skipped here, so the file items are all that remains at the top level.
    EXPECT_EQ (itemsOf (menu.items), files);
    // Without a component the menu is anchored to the preset button; with one, as for the graph
    // below, it is anchored to that component.
    EXPECT_EQ (menu.options.getTargetComponent(), panel->findChildWithID ("lfo.presets"));
    auto* graph = &panel->getGraph();
    EXPECT_EQ (panel->makePresetMenu (graph).options.getTargetComponent(), graph);
}

TEST_F (LfoPanelMenus, GridPitchRouteTimeAndPhaseMenusListTheirChoices)
{
    const std::vector<Item> grid { { 1, "Free", false },         { 2, "2 divisions", false },  { 3, "4 divisions", false },
                                   { 4, "8 divisions", false },  { 5, "12 divisions", false }, { 6, "16 divisions", false },
                                   { 7, "24 divisions", false }, { 8, "32 divisions", false }, { 9, "48 divisions", false },
                                   { 10, "64 divisions", false } };
    // Both axes offer the same list. No item is ticked; the menu marks its starting point through
    // the initially selected id instead, here 1 for "Free".
    for (const bool timeGrid : { true, false })
    {
        const auto menu = panel->makeGridMenu (timeGrid);
        EXPECT_EQ (itemsOf (menu.items), grid);
        EXPECT_EQ (menu.options.getTargetComponent(), panel->findChildWithID ("lfo.expand"));
        EXPECT_EQ (menu.options.getInitiallySelectedItemId(), 1);
    }
    EXPECT_EQ (itemsOf (panel->makePitchMenu().items),
               (std::vector<Item> { { 1, "Off", false }, { 2, "Semitone", false }, { 3, "Octave", false } }));

    // Rows 2 and 9 have source 1 and row 6 has source 2, so the route menu of the first LFO must
    // pass over row 6. Row r gets the id r + 2 and the label r + 1: row 2 becomes id 4, "Matrix
    // 3", and row 9 becomes id 11, "Matrix 10".
    setRow (2, 1, 1);
    setRow (6, 2, 1);
    setRow (9, 1, 5);
    const auto route = itemsOf (panel->makeRouteMenu().items);
    ASSERT_EQ (route.size(), 3u);
    EXPECT_EQ (route[0], (Item { 1, "Direct LFO route", false }));
    EXPECT_EQ (route[1].id, 4);
    EXPECT_TRUE (route[1].text.startsWith ("Matrix 3" + dot)) << route[1].text;
    EXPECT_EQ (route[2].id, 11);
    EXPECT_TRUE (route[2].text.startsWith ("Matrix 10" + dot)) << route[2].text;
    // Some text must follow the prefix; its wording is left open.
    EXPECT_GT (route[2].text.length(), juce::String ("Matrix 10" + dot).length());

    for (const bool synced : { false, true })
    {
        set ("lfo1.sync", synced ? 1.0f : 0.0f);
        const auto time = panel->makeTimeModeMenu();
        const auto items = itemsOf (time.items);
        ASSERT_EQ (items.size(), 9u);
        EXPECT_EQ (items[0], (Item { 1, "FREE", ! synced }));
        const auto* division = environment().findChoiceParameter (control ("lfo1.division"));
        ASSERT_NE (division, nullptr);
        // Division k has the id k + 2, since id 1 is taken by FREE. Division items stay unticked
        // even when sync is on; only FREE carries a tick, and only while sync is off.
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ (items[static_cast<std::size_t> (k + 1)], (Item { k + 2, "SYNC " + division->choices[k], false }));
        EXPECT_EQ (time.options.getTargetComponent(), panel.get());
    }
    for (const bool locked : { false, true })
    {
        set ("lfo1.phase.mode", locked ? 1.0f : 0.0f);
        EXPECT_EQ (itemsOf (panel->makePhaseMenu().items),
                   (std::vector<Item> { { 1, "UNLOCKED", ! locked }, { 2, "LOCKED", locked } }));
    }
}

//=================================================================================== presets

TEST_F (LfoPanelMenus, SquareFromTheOriginalShapesTurnsTheEditableShapeOffAndShowsTheBuiltInSquare)
{
    set ("lfo1.shape.editable", 1.0f);
    panel->refresh();
    // Id 5 is the fifth of six shapes, index 4, which is 4 / 5 = 0.8 as a normalised value. The
    // graph's baselineShape counts from 1, so it reads 5, and 0 there stands for an editable
    // shape.
    panel->makePresetMenu (nullptr).onResult (5);
    EXPECT_LT (value ("lfo1.shape.editable"), 0.5f);
    EXPECT_FLOAT_EQ (value ("lfo1.shape"), 0.8f);
    EXPECT_EQ (panel->getGraph().getShape().baselineShape, 5);
    EXPECT_EQ (panel->getGraph().getShape().count, 2u);
    EXPECT_EQ (panel->getShapeCaption(), "SQUARE" + menuMark);
}

TEST_F (LfoPanelMenus, APresetOnABuiltInLfoSwitchesItToItsEditableShape)
{
    set ("lfo2.shape.editable", 0.0f);
    panel->selectLfo (1);
    // Taken after the LFO is selected and before the choice: a single publication adds 2, so the
    // check below also shows that the preset was stored once and not twice.
    const auto revision = slotRevision (1);
    panel->makePresetMenu (nullptr).onResult (kFirstPresetId + 16);
    EXPECT_GT (value ("lfo2.shape.editable"), 0.5f);
    EXPECT_EQ (processor.getEditableShape (1), makePresetShape (16));
    EXPECT_EQ (panel->getGraph().getShape(), makePresetShape (16));
    EXPECT_EQ (slotRevision (1), revision + 2);
    EXPECT_EQ (panel->getShapeCaption(), "CUSTOM" + menuMark);
    // Sanitizing an empty shape gives the default one, which the first LFO must still hold.
    EXPECT_EQ (processor.getEditableShape (0), dsp::mod::EditableShape::sanitize ({})) << "only the selected LFO";
}

TEST_F (LfoPanelMenus, WithTheStateMutexHeldElsewhereABuiltInChoiceChangesNothing)
{
    set ("lfo1.shape.editable", 1.0f);
    set ("lfo1.shape", 0.0f);
    panel->refresh();
    // The menu is made while the mutex is free, so only the delivery of the result meets the busy
    // state.
    auto menu = panel->makePresetMenu (nullptr);
    {
        // The mutex is recursive: locked on this thread it would simply be entered again, and the
        // choice would go through. It has to be held by another thread to count as busy.
        const StateMutexHeldElsewhere busy (processor.stateMutex);
        menu.onResult (3);
    }
    // Id 3 would have cleared the editable switch and moved the shape to 0.4. Both must keep their
    // values, as one without the other would be half a change.
    EXPECT_GT (value ("lfo1.shape.editable"), 0.5f);
    EXPECT_FLOAT_EQ (value ("lfo1.shape"), 0.0f);
}

TEST_F (LfoPanelMenus, UnknownIdsAndNoChoiceChangeNothing)
{
    set ("lfo1.shape.editable", 0.0f);
    panel->refresh();
    const auto revision = slotRevision (0);
    // The values sit just outside the valid ranges: 7 follows the six built-in shapes, 99 and 118
    // enclose the presets 100 to 117, and 500 and 503 enclose the file items. 0 is what JUCE
    // reports when a menu is dismissed.
    for (const int id : { 0, -1, 7, 99, 118, 500, 503 })
        panel->makePresetMenu (nullptr).onResult (id);
    // The same edges for the other menus: the grid menu ends at 10, pitch at 3, time mode at 9 and
    // phase at 2.
    for (const int id : { 0, 11 })
        panel->makeGridMenu (true).onResult (id);
    for (const int id : { 0, 4 })
        panel->makePitchMenu().onResult (id);
    for (const int id : { 0, 10 })
        panel->makeTimeModeMenu().onResult (id);
    for (const int id : { 0, 3 })
        panel->makePhaseMenu().onResult (id);
    EXPECT_EQ (slotRevision (0), revision);
    EXPECT_LT (value ("lfo1.shape.editable"), 0.5f);
    EXPECT_FLOAT_EQ (value ("lfo1.pitch.snap"), 0.0f);
    EXPECT_FALSE (panel->isChooserOpen());
}

//============================================================================ grid and others

TEST_F (LfoPanelMenus, AGridGoesOnTheProcessorsShapeWithoutTouchingTheEditableSwitch)
{
    set ("lfo1.shape.editable", 0.0f);
    panel->refresh();
    // Id 4 stands for 8 divisions and id 10 for 64. Both grids are part of one stored shape, so
    // the second write has to start from the result of the first; from an older copy it would wipe
    // the time grid, which is why timeGrid is checked again.
    panel->makeGridMenu (true).onResult (4);
    EXPECT_EQ (processor.getEditableShape (0).timeGrid, 8);
    EXPECT_LT (value ("lfo1.shape.editable"), 0.5f);
    EXPECT_EQ (panel->getGraph().getShape().timeGrid, 8) << "the view shows the stored grid";
    panel->makeGridMenu (false).onResult (10);
    EXPECT_EQ (processor.getEditableShape (0).valueGrid, 64);
    EXPECT_EQ (processor.getEditableShape (0).timeGrid, 8);
    EXPECT_TRUE (panel->isViewCurrent());
}

TEST_F (LfoPanelMenus, PitchRouteTimeModeAndPhaseWriteTheirChoice)
{
    // Octave is index 2 of 3 choices, hence 2 / 2 = 1.0.
    panel->makePitchMenu().onResult (3);
    EXPECT_FLOAT_EQ (value ("lfo1.pitch.snap"), 1.0f);
    setRow (4, 1, 1);
    // Id 6 is matrix row 4, by the rule id = row + 2. The direct route, id 1, is reported as -1.
    panel->makeRouteMenu().onResult (6);
    EXPECT_EQ (panel->getRouteSelection(), 4);
    panel->makeRouteMenu().onResult (1);
    EXPECT_EQ (panel->getRouteSelection(), -1);

    // Id 5 is division index 3 of 0 to 7, hence 3 / 7. Choosing a division also switches sync on,
    // while FREE below switches it off and leaves the division where it was.
    panel->makeTimeModeMenu().onResult (5);
    EXPECT_FLOAT_EQ (value ("lfo1.division"), 3.0f / 7.0f);
    EXPECT_FLOAT_EQ (value ("lfo1.sync"), 1.0f);
    EXPECT_TRUE (panel->controlsOf (0).division->isEnabled()) << "the handler ends with a refresh";
    panel->makeTimeModeMenu().onResult (1);
    EXPECT_FLOAT_EQ (value ("lfo1.sync"), 0.0f);
    EXPECT_FLOAT_EQ (value ("lfo1.division"), 3.0f / 7.0f);

    panel->makePhaseMenu().onResult (2);
    EXPECT_FLOAT_EQ (value ("lfo1.phase.mode"), 1.0f);
    panel->makePhaseMenu().onResult (1);
    EXPECT_FLOAT_EQ (value ("lfo1.phase.mode"), 0.0f);
}

TEST_F (LfoPanelMenus, EachMenuWriteIsOneGestureAndOneUndoStep)
{
    auto& history = processor.getEditHistory();
    const auto before = history.undoSize();
    panel->makePitchMenu().onResult (2);
    EXPECT_EQ (history.undoSize(), before + 1);
    // A single undo has to bring the value all the way back, which would fail if the write had
    // been split over several steps.
    ASSERT_TRUE (processor.undo());
    EXPECT_FLOAT_EQ (value ("lfo1.pitch.snap"), 0.0f);
}

//=============================================================================== stale menus

TEST_F (LfoPanelMenus, AfterAnUndoAStaleGridMenuDoesNothingWhileTimeModeAndPhaseStillApply)
{
    makeShapeUndoable();
    panel->refresh();
    auto grid = panel->makeGridMenu (true);
    auto time = panel->makeTimeModeMenu();
    auto phase = panel->makePhaseMenu();
    // Read before the undo and compared after it: the undo takes back the editable switch, while
    // the shape in the slot stays preset 9.
    const auto stored = processor.getEditableShape (0);
    const auto revision = slotRevision (0);

    // The undo switches the editable shape off: the view now shows the built-in shape.
    ASSERT_TRUE (processor.undo());
    ASSERT_LT (value ("lfo1.shape.editable"), 0.5f);

    // A grid change builds on the shape in view, which is no longer the one the menu was opened
    // for, so it is dropped and the view is loaded anew.
    grid.onResult (10);
    EXPECT_EQ (processor.getEditableShape (0), stored);
    EXPECT_EQ (slotRevision (0), revision);
    EXPECT_NE (panel->getGraph().getShape().baselineShape, 0) << "the view reloaded";
    EXPECT_TRUE (panel->isViewCurrent());

    // Time mode and phase only write parameters and do not depend on the shape, so their results
    // still count. Id 3 is division index 1, hence 1 / 7.
    time.onResult (3);
    EXPECT_FLOAT_EQ (value ("lfo1.sync"), 1.0f);
    EXPECT_FLOAT_EQ (value ("lfo1.division"), 1.0f / 7.0f);
    phase.onResult (2);
    EXPECT_FLOAT_EQ (value ("lfo1.phase.mode"), 1.0f);
}

// Each stale menu refuses its own result and reloads the view.
TEST_F (LfoPanelMenus, AfterAnUndoAGridPitchRouteOrPresetMenuOpenedBeforeItChangesNothingAndTheViewReloads)
{
    // Gives the route menu an item with id 2, matrix row 0. Without it the 2 sent below would be
    // an unknown id there, and the test would pass for the wrong reason.
    setRow (0, 1, 1);
    for (const int which : { 0, 1, 2, 3 })
    {
        SCOPED_TRACE (which);
        // Every pass starts with the switch off, so that the preset turns it on and the undo has a
        // change to take back.
        set ("lfo1.shape.editable", 0.0f);
        panel->refresh();
        makeShapeUndoable();
        const auto route = panel->getRouteSelection();
        auto menu = which == 0   ? panel->makeGridMenu (false)
                    : which == 1 ? panel->makePitchMenu()
                    : which == 2 ? panel->makeRouteMenu()
                                 : panel->makePresetMenu (nullptr);
        ASSERT_TRUE (processor.undo());
        // Id 2 is a real choice in the grid, pitch and route menus; the preset menu needs an id
        // from its own range.
        menu.onResult (which == 3 ? kFirstPresetId + 4 : 2);
        EXPECT_EQ (processor.getEditableShape (0), makePresetShape (9));
        EXPECT_LT (value ("lfo1.shape.editable"), 0.5f);
        EXPECT_EQ (panel->getRouteSelection(), route);
        EXPECT_FLOAT_EQ (value ("lfo1.pitch.snap"), 0.0f);
        EXPECT_EQ (panel->getCachedRevision(), slotRevision (0));
        EXPECT_NE (panel->getGraph().getShape().baselineShape, 0) << "the view reloaded";
    }
}

TEST_F (LfoPanelMenus, AResultForAnotherLfoDoesNothing)
{
    auto pitch = panel->makePitchMenu();
    auto time = panel->makeTimeModeMenu();
    auto phase = panel->makePhaseMenu();
    auto preset = panel->makePresetMenu (nullptr);
    // The menus were made for the first LFO. Neither that one nor the newly selected one may
    // receive the results, and here this includes time mode and phase, which do survive an undo.
    panel->selectLfo (1);
    pitch.onResult (2);
    time.onResult (4);
    phase.onResult (2);
    preset.onResult (kFirstPresetId + 2);
    for (const char* id : { "lfo1.pitch.snap", "lfo2.pitch.snap", "lfo1.sync", "lfo2.sync", "lfo1.phase.mode",
                            "lfo2.phase.mode", "lfo1.shape.editable", "lfo2.shape.editable" })
        EXPECT_FLOAT_EQ (value (id), 0.0f) << id;
}

TEST_F (LfoPanelMenus, AResultAfterThePanelIsGoneDoesNothing)
{
    auto phase = panel->makePhaseMenu();
    auto preset = panel->makePresetMenu (nullptr);
    // The menus outlive the panel, so their handlers must find out that it is gone before using
    // it. The ids are valid ones; with the panel alive they would have changed both parameters.
    panel.reset();
    phase.onResult (2);
    preset.onResult (kFirstPresetId);
    EXPECT_FLOAT_EQ (value ("lfo1.phase.mode"), 0.0f);
    EXPECT_LT (value ("lfo1.shape.editable"), 0.5f);
}
} // namespace tarvelo::ui044::test

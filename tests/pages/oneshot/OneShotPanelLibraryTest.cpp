/*
 * Checks the library half of the panel at two levels: first the plain functions that sort, filter
 * and step through library rows, then the same behaviour seen through an open panel. The panel
 * tests put a fixed listing into the counting model, act through buttons, list rows or menu
 * handlers, and read back the selected row and the load requests the model recorded. Showing a
 * record stands for a finished load, so a test decides itself when, or whether, a load completes.
 */
#include "pages/oneshot/OneShotLibraryRows.h"
#include "pages/oneshot/OneShotPanelRig.h"

namespace tarvelo::ui
{
namespace
{
using test::OneShotRequest;
using test::PanelRig;
using test::settingsOf;

// The lower-case "bass" tells the sort orders apart: ignoring case it comes first, byte for byte
// it would come after "FX". "DRUMS" appears twice, so duplicates and a filter with two hits are
// covered.
const LibraryListing kLibrary {
    { "a@1", "Alpha", "DRUMS" },
    { "b@1", "Bravo", "FX" },
    { "c@1", "Charlie", "DRUMS" },
    { "d@1", "Delta", "bass" },
};

// The library items of the category menu, in order.
constexpr int kBassItem = 2;
// Item 1 is "ALL CATEGORIES", so the sorted categories start at 2: bass 2, DRUMS 3, FX 4.
constexpr int kFxItem = 4;

struct LibraryRig : PanelRig
{
    // The listing is set before the panel opens, so the panel's first listing already holds the
    // four entries. It opens in browse mode.
    LibraryRig()
    {
        model.library = kLibrary;
        open (false);
    }

    // A library load carries the entry's id as its first path.
    std::vector<std::string> loadedIds() const
    {
        std::vector<std::string> ids;
        for (const auto& call : requests (OneShotRequest::loadLibrary))
            ids.push_back (call.paths.front());
        return ids;
    }

    // The record of a finished library load of entry `id`.
    void showLoaded (const std::string& id, const std::string& name)
    {
        auto record = test::loadedRecord (name);
        record.factoryId = id;
        show (record);
    }

    // -1 when no row is selected.
    int selectedRow() { return list().getSelectedRow(); }

    // Calls the function that would receive the menu's answer, so no menu has to open.
    void chooseCategory (int item) { panel->menuResultHandler (OneShotPanel::Menu::categories) (item); }
};
} // namespace

TEST (OneShotLibraryRows, CategoriesAreDistinctAndSortedIgnoringCase)
{
    EXPECT_EQ (libraryCategories (kLibrary), juce::StringArray ({ "bass", "DRUMS", "FX" }));
    // "Keys" occurs twice and is listed once, while "KEYS" stays a category of its own. It comes
    // first because 'E' has a lower byte value than 'e'.
    EXPECT_EQ (libraryCategories ({ { "x", "X", "Keys" }, { "y", "Y", "KEYS" }, { "z", "Z", "Keys" } }),
               juce::StringArray ({ "KEYS", "Keys" }))
        << "compared byte for byte, equal-ignoring-case ones in byte order";
    // The result holds indices into the listing: Alpha is 0 and Charlie is 2. The category must
    // match in case, and an empty one lets all four entries through.
    EXPECT_EQ (filterLibraryRows (kLibrary, "DRUMS"), (std::vector<std::size_t> { 0, 2 }));
    EXPECT_EQ (filterLibraryRows (kLibrary, "drums"), std::vector<std::size_t> {});
    EXPECT_EQ (filterLibraryRows (kLibrary, {}).size(), 4u);
}

TEST (OneShotLibraryRows, SteppingWrapsBothWaysAndStartsAtAnEnd)
{
    struct Case
    {
        int current, count, delta, expected;
    };
    // A current row of -1 means none is selected: a step forward then starts at 0, a step back at
    // count - 1. With a count of 0 there is no row to go to and the answer is -1.
    const Case cases[] { { -1, 4, 1, 0 }, { -1, 4, -1, 3 }, { 3, 4, 1, 0 }, { 0, 4, -1, 3 }, { 1, 4, 1, 2 }, { 0, 0, 1, -1 } };
    for (const auto& c : cases)
        EXPECT_EQ (steppedLibraryRow (c.current, c.count, c.delta), c.expected) << c.current << " " << c.delta;
}

TEST (OneShotPanelLibrary, StepsStartAtTheEndsWhenTheCurrentSampleIsNotVisibleAndWrap)
{
    LibraryRig next;
    next.button (kOneShotNextId).onClick();
    EXPECT_EQ (next.loadedIds(), std::vector<std::string> { "a@1" });
    EXPECT_EQ (next.selectedRow(), 0);

    // No record is shown between the two clicks, so the second step goes on from the row the first
    // one selected: 3, then round to 0.
    LibraryRig previous;
    previous.button (kOneShotPreviousId).onClick();
    previous.button (kOneShotNextId).onClick();
    EXPECT_EQ (previous.loadedIds(), (std::vector<std::string> { "d@1", "a@1" })) << "previous: the last, then next wraps";
    EXPECT_EQ (previous.selectedRow(), 0);
    EXPECT_TRUE (previous.model.log.faults().empty());
}

TEST (OneShotPanelLibrary, ALoadedSampleKeepsItsSettingsForTheNextLibrarySample)
{
    LibraryRig rig;
    // Selecting a row is itself a load request, without a button.
    rig.list().selectRow (1);
    ASSERT_EQ (rig.loadedIds(), std::vector<std::string> { "b@1" });
    EXPECT_EQ (rig.requests (OneShotRequest::loadLibrary)[0].settings, test::Settings {}) << "nothing loaded: defaults";

    auto record = test::loadedRecord ("Bravo");
    record.factoryId = "b@1";
    // The record's settings must travel with the next request: the step from row 1 asks for row 2
    // with 0.1 and 0.7 instead of the defaults.
    record.playback = settingsOf (0.1, 0.7);
    rig.show (record);
    rig.button (kOneShotNextId).onClick();
    const auto loads = rig.requests (OneShotRequest::loadLibrary);
    ASSERT_EQ (loads.size(), 2u);
    EXPECT_EQ (loads[1].paths.front(), "c@1");
    EXPECT_EQ (loads[1].settings, settingsOf (0.1, 0.7));
}

TEST (OneShotPanelLibrary, ARecordSelectsItsRowByLibraryIdOrByName)
{
    LibraryRig rig;
    rig.showLoaded ("c@1", "Charlie");
    EXPECT_EQ (rig.selectedRow(), 2);
    // Without a library id the name decides, so "Bravo" finds row 1. A name that is not in the
    // listing clears the selection.
    rig.showLoaded ("", "Bravo");
    EXPECT_EQ (rig.selectedRow(), 1) << "an imported file named like a library entry";
    rig.showLoaded ("", "my kick.wav");
    EXPECT_EQ (rig.selectedRow(), -1);
    EXPECT_TRUE (rig.requests (OneShotRequest::loadLibrary).empty()) << "the panel's own selection loads nothing";
}

TEST (OneShotPanelLibrary, ACategoryHidingTheCurrentSampleLeavesNoSelectionUntilAllCategories)
{
    LibraryRig rig;
    rig.showLoaded ("c@1", "Charlie");
    // Charlie is in DRUMS, so the FX filter hides its row and leaves Bravo alone. Row numbers then
    // count visible rows: row 0 is Bravo, although it is entry 1 of the listing.
    rig.chooseCategory (kFxItem);
    EXPECT_EQ (rig.panel->getCategoryFilter(), "FX");
    EXPECT_EQ (rig.button (kOneShotCategoryId).getButtonText(), "FX");
    EXPECT_EQ (rig.list().getModel()->getNumRows(), 1);
    EXPECT_EQ (rig.selectedRow(), -1);
    EXPECT_EQ (rig.panel->getTooltipForRow (0), juce::String::fromUTF8 ("Bravo \xe2\x80\x94 FX"));

    rig.chooseCategory (1);
    EXPECT_EQ (rig.button (kOneShotCategoryId).getButtonText(), "ALL CATEGORIES");
    EXPECT_EQ (rig.selectedRow(), 2);
    // Item 5 is one past FX, the last item, and must leave the filter as it was.
    rig.chooseCategory (kBassItem + 3); // beyond the categories
    EXPECT_TRUE (rig.panel->getCategoryFilter().isEmpty());
    EXPECT_TRUE (rig.requests (OneShotRequest::loadLibrary).empty());

    juce::StringArray items;
    const auto menu = rig.panel->categoryMenu();
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.add (it.getItem().text + (it.getItem().isTicked ? "*" : ""));
    EXPECT_EQ (items, juce::StringArray ({ "ALL CATEGORIES*", "bass", "DRUMS", "FX" }));
}

TEST (OneShotPanelLibrary, TheListingIsRenewedOnceASecondAndReplacedOnlyWhenItDiffers)
{
    LibraryRig rig;
    rig.showLoaded ("c@1", "Charlie");
    EXPECT_EQ (rig.model.listings, 1);
    rig.list().deselectAllRows(); // a rebuilt list selects the current row again
    // The listing is renewed at the fifteenth tick: one from showLoaded, thirteen here, and the
    // single tick below.
    rig.ticks (13);                // the record's tick was the first
    EXPECT_EQ (rig.model.listings, 1);
    rig.tick();
    EXPECT_EQ (rig.model.listings, 2);
    EXPECT_EQ (rig.selectedRow(), -1) << "an identical listing changes nothing";

    rig.chooseCategory (kFxItem);
    // Bravo, the one FX entry, is gone and Echo is new, so the listing differs and the chosen
    // category has no entries left.
    rig.model.library = { kLibrary[0], kLibrary[2], kLibrary[3], { "e@1", "Echo", "DRUMS" } };
    rig.ticks (15);
    EXPECT_EQ (rig.model.listings, 3);
    EXPECT_EQ (rig.panel->getCategoryFilter(), "FX") << "kept though no entry has it";
    EXPECT_EQ (rig.panel->getCategories(), juce::StringArray ({ "bass", "DRUMS" }));
    EXPECT_EQ (rig.list().getModel()->getNumRows(), 0);
    EXPECT_FALSE (rig.button (kOneShotNextId).isEnabled());

    rig.chooseCategory (1);
    EXPECT_EQ (rig.list().getModel()->getNumRows(), 4);
    EXPECT_EQ (rig.selectedRow(), 1) << "Charlie, now the second row";
}
} // namespace tarvelo::ui

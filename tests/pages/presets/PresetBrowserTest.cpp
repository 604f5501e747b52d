/*
 * Drives a preset browser over a small library of preset files and checks what it lists, loads,
 * stores and reports. Most tests build a rig, open a browser from it with an optional starting
 * state, act through clicks, keys or child controls found by id, then read back the rows, the
 * current preset or the stored favourite. The rig holds the library, the manager and the
 * favourites that its browsers share, so it is declared before them and outlives them. Several
 * tests open a second browser on the same rig to show what is carried by the state or the
 * favourites file rather than by the component.
 */
#include "pages/presets/PresetBrowser.h"
#include "platform/NamedLock.h"
#include "processor/TarveloAudioProcessor.h"

#include "support/MessagePump.h"
#include "support/PresetBrowserRig.h"
#include "support/PresetBrowserSettingsFolder.h"
#include "support/PresetLoadFixture.h"
#include "support/ScopedLockFile.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
namespace
{
// The names are already alphabetical, so in the default view row n is entry n. PAD has two presets
// in different banks, Night has two of different types, and Day has only Cold Pad, so hiding that
// one empties the bank.
const std::vector<test::LibraryPreset> kLibrary { test::preset ("Amber Pad", "PAD", "Night"), test::preset ("Bright Bass", "BASS", "Night"),
                                                  test::preset ("Cold Pad", "PAD", "Day"), test::preset ("Dark Lead", "LEAD") };

// Adds a default library to the shared rig, so a test that doesn't care about the contents can
// declare it without arguments.
struct BrowserRig : test::BrowserRig
{
    explicit BrowserRig (const std::vector<test::LibraryPreset>& user = kLibrary) : test::BrowserRig (user) {}
};

using test::child;
using test::findById;
using test::preset;
using test::pressOn;
using test::resultsOf;

// Selects the row, as the list's press does, then reports the click at x.
void clickRow (PresetBrowser& browser, int row, float x = 100.0f, bool right = false)
{
    auto& list = resultsOf (browser);
    list.selectRow (row);
    // Only x matters to the callers, because it decides between loading and marking. The row goes
    // to the browser as an argument, so y stays at 10 for every row.
    const auto event = pressOn (list, right ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier,
                                { x, 10.0f });
    // Must stay the last use of the browser, since the load callback may delete it.
    browser.listBoxItemClicked (row, event);
}

// Calls the handler directly, without a mouse event. The button's enabled state isn't consulted
// and its toggle state doesn't change by itself, so a toggle seen afterwards was set by the
// browser.
void click (PresetBrowser& browser, const juce::String& id)
{
    child (browser, id).onClick();
}

void chooseType (PresetBrowser& browser, const juce::String& type)
{
    auto& box = child<juce::ComboBox> (browser, "preset.browser.type");
    // The item is found by its text because its index depends on the types in the library. The
    // synchronous notification makes the browser apply the type before this returns. A type that
    // isn't offered leaves the box as it was.
    for (int i = 0; i < box.getNumItems(); ++i)
        if (box.getItemText (i) == type)
            box.setSelectedItemIndex (i, juce::sendNotificationSync);
}

// The number in the id isn't the button's place in the panel: Types has 7 but is the third button.
const juce::String kFavoritesFilter = "preset.browser.filter.1";
const juce::String kTypesFilter = "preset.browser.filter.7";

TEST (PresetBrowser, AClickLoadsAndAClickInTheFavoriteColumnOnlyMarks)
{
    BrowserRig rig;
    auto browser = rig.open();
    ASSERT_EQ (rig.names (*browser), juce::StringArray ({ "Amber Pad", "Bright Bass", "Cold Pad", "Dark Lead" }));
    int loaded = 0;
    browser->onPresetLoaded = [&] { ++loaded; };

    // The FAVORITE column begins at x 510, so 509 is the last position that still loads. The two
    // clicks pin that edge from both sides.
    clickRow (*browser, 1, 509.0f);
    EXPECT_EQ (rig.current(), "Bright Bass");
    EXPECT_EQ (loaded, 1);

    clickRow (*browser, 2, 510.0f);
    EXPECT_EQ (rig.current(), "Bright Bass") << "a click in the FAVORITE column loads nothing";
    EXPECT_EQ (loaded, 1);
    EXPECT_EQ (rig.storedFavorite (rig.identityOf ("Cold Pad")), "1");
    // The star button shows the mark of the selected row, so it has to follow a mark made in the
    // list.
    EXPECT_TRUE (child<PresetBrowser::StarButton> (*browser, "preset.browser.favorite").favorite);
    EXPECT_EQ (resultsOf (*browser).getSelectedRow(), 2);

    clickRow (*browser, 0, 100.0f, true);
    EXPECT_EQ (rig.current(), "Bright Bass") << "a right click never loads";
}

TEST (PresetBrowser, AFailedLoadKeepsTheSelectionAndShowsTheManagersText)
{
    BrowserRig rig;
    auto browser = rig.open();
    // Removes the file without telling the manager, so the row is still listed and only the load
    // itself can fail.
    ASSERT_TRUE (rig.library.userFile ("Cold Pad", "PAD").deleteFile());
    int loaded = 0;
    browser->onPresetLoaded = [&] { ++loaded; };

    clickRow (*browser, 2);
    EXPECT_EQ (loaded, 0);
    EXPECT_TRUE (browser->getStatusText().isNotEmpty());
    EXPECT_EQ (browser->getStatusText(), rig.manager().getLastError());
    EXPECT_EQ (resultsOf (*browser).getSelectedRow(), 2);
    // The selection follows the click, not the load, so the failed preset remains the selected one
    // in the state as well.
    EXPECT_EQ (browser->getState().selectedIdentity, rig.identityOf ("Cold Pad"));

    clickRow (*browser, 0);
    EXPECT_EQ (loaded, 1);
    EXPECT_TRUE (browser->getStatusText().isEmpty()) << "a successful load clears the text";
}

TEST (PresetBrowser, DeletingTheBrowserWhileItReportsALoadEndsTheCall)
{
    BrowserRig rig;
    auto browser = rig.open();
    auto* raw = browser.get();
    // Destroys the browser while its click handler is still running. After reporting a load the
    // browser must therefore not touch its own members again.
    browser->onPresetLoaded = [&] { browser.reset(); };
    // Goes through the raw pointer, which dangles once the callback has run. Only the emptied
    // owner and the rig are looked at afterwards.
    clickRow (*raw, 0);
    EXPECT_EQ (browser, nullptr);
    EXPECT_EQ (rig.current(), "Amber Pad");
}

TEST (PresetBrowser, EscapeAsksToCloseAndReturnLoadsTheSelectedRow)
{
    BrowserRig rig;
    auto browser = rig.open();
    int closed = 0;
    browser->onClose = [&] { ++closed; };
    EXPECT_TRUE (browser->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (closed, 1);

    resultsOf (*browser).selectRow (3);
    EXPECT_TRUE (browser->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (rig.current(), "Dark Lead");
    // Returning false for a key the browser doesn't use lets it travel on to other components.
    EXPECT_FALSE (browser->keyPressed (juce::KeyPress ('a')));
}

TEST (PresetBrowser, ShuffleReloadsALoneCurrentPresetAndOtherwiseNeverDrawsItAgain)
{
    BrowserRig rig;
    PresetBrowserState lone;
    // Leaves one row, the only situation in which shuffle may pick the preset that is already
    // current.
    lone.searchText = "amber";
    auto browser = rig.open (lone);
    ASSERT_EQ (browser->getRows().size(), 1u);
    int loaded = 0;
    browser->onPresetLoaded = [&] { ++loaded; };
    clickRow (*browser, 0);
    juce::Random random (1);
    browser->shuffle (random);
    // One load from the click and one from the shuffle, which loads the lone preset again rather
    // than doing nothing.
    EXPECT_EQ (loaded, 2);
    EXPECT_EQ (rig.current(), "Amber Pad");

    PresetBrowserState pads;
    pads.searchText = " pad";
    browser = rig.open (pads);
    ASSERT_EQ (rig.names (*browser), juce::StringArray ({ "Amber Pad", "Cold Pad" }));
    // With two rows the only right draw is the other one. A plain random pick would hit the
    // current preset about half the time, so 64 seeds, starting from each preset in turn, would
    // almost surely expose it.
    for (juce::int64 seed = 0; seed < 64; ++seed)
    {
        const auto from = seed % 2 == 0 ? "Amber Pad" : "Cold Pad";
        // Loads through the manager, not the browser, so shuffle has to know the current preset
        // without a click in this list.
        ASSERT_TRUE (rig.manager().loadPreset (test::PresetLibrary::indexOf (rig.manager(), from)));
        juce::Random seeded (seed);
        browser->shuffle (seeded);
        EXPECT_NE (rig.current(), from) << seed;
    }
}

TEST (PresetBrowser, AnEmptyLibraryDisablesShuffleStarAndPencil)
{
    BrowserRig rig (std::vector<test::LibraryPreset> {});
    auto browser = rig.open();
    EXPECT_TRUE (browser->getRows().empty());
    EXPECT_FALSE (child (*browser, "preset.browser.shuffle").isEnabled());
    EXPECT_FALSE (child (*browser, "preset.browser.favorite").isEnabled());
    EXPECT_FALSE (child (*browser, "preset.browser.edit-metadata").isEnabled());
    // These calls go past the disabled buttons, so each method must itself cope with row 0 not
    // existing.
    browser->shuffle();
    browser->toggleFavorite (0);
    browser->activateRow (0);
    // Refusing the mark also means that no favourites file is created.
    EXPECT_FALSE (rig.favorites.exists());
}

TEST (PresetBrowser, FavoritesOrABankKeepThePickedTypeAndOnlyTypesReturnsToAllTypes)
{
    BrowserRig rig;
    // Stored before the browser opens, so that it starts with both marks.
    ASSERT_TRUE (FavoriteStore (rig.favorites).setFavorite (rig.identityOf ("Amber Pad"), true));
    ASSERT_TRUE (FavoriteStore (rig.favorites).setFavorite (rig.identityOf ("Bright Bass"), true));
    auto browser = rig.open();
    chooseType (*browser, "PAD");
    EXPECT_EQ (rig.names (*browser), juce::StringArray ({ "Amber Pad", "Cold Pad" }));

    click (*browser, kFavoritesFilter);
    EXPECT_EQ (browser->getState().typeName, "PAD");
    // Bright Bass is marked too but is a BASS preset, so the type that was kept filters it out.
    EXPECT_EQ (rig.names (*browser), juce::StringArray ({ "Amber Pad" }));

    click (*browser, "preset.browser.bank.Day");
    EXPECT_EQ (browser->getState().mode, int (BrowseMode::singleBank));
    // The bank replaces the favourites filter but not the type: Cold Pad shows although it isn't
    // marked.
    EXPECT_EQ (rig.names (*browser), juce::StringArray ({ "Cold Pad" }));
    EXPECT_TRUE (child (*browser, "preset.browser.bank.Day").getToggleState());
    EXPECT_FALSE (child (*browser, kFavoritesFilter).getToggleState());

    click (*browser, kTypesFilter);
    EXPECT_EQ (browser->getState().typeName, "");
    // The rows are ordered by type, BASS, LEAD, PAD, while the names shown here belong to the
    // presets that stand for them.
    EXPECT_EQ (rig.names (*browser), juce::StringArray ({ "Bright Bass", "Dark Lead", "Amber Pad" }))
        << "one row per type, named after the first preset of it";
    EXPECT_EQ (child (*browser, "preset.browser.column.0").getButtonText(), "TYPE");
    EXPECT_FALSE (child (*browser, "preset.browser.column.1").isVisible());
    // The rows are folders now, so there is no preset for shuffle to draw.
    EXPECT_FALSE (child (*browser, "preset.browser.shuffle").isEnabled());
}

TEST (PresetBrowser, ABankWhosePresetsAreAllHiddenLosesItsButtonButTheBuiltInBanksStay)
{
    BrowserRig rig;
    auto browser = rig.open();
    EXPECT_NE (findById (*browser, "preset.browser.bank.Day"), nullptr);
    juce::String error;
    // Hidden while the browser is open. The browser must rebuild its list and bank buttons on the
    // manager's change, with no call from the test.
    ASSERT_TRUE (rig.manager().setPresetHidden (test::PresetLibrary::indexOf (rig.manager(), "Cold Pad"), true, error)) << error;
    EXPECT_EQ (findById (*browser, "preset.browser.bank.Day"), nullptr);
    // The first three have no presets in this library and stay regardless. Night stays because two
    // visible presets still use it.
    for (const auto* bank : { "Classic Analog", "Experimental", "Contemporary", "Night" })
        EXPECT_NE (findById (*browser, juce::String ("preset.browser.bank.") + bank), nullptr) << bank;
    EXPECT_FALSE (rig.names (*browser).contains ("Cold Pad"));

    PresetBrowserState shown;
    shown.showHidden = true;
    browser = rig.open (shown);
    EXPECT_NE (findById (*browser, "preset.browser.bank.Day"), nullptr);
    EXPECT_TRUE (rig.names (*browser).contains ("Cold Pad"));
}

TEST (PresetBrowser, OpeningAFolderRowSelectsThePresetThatStoodForIt)
{
    BrowserRig rig;
    PresetBrowserState types;
    types.mode = int (BrowseMode::types);
    auto browser = rig.open (types);
    ASSERT_EQ (rig.names (*browser), juce::StringArray ({ "Bright Bass", "Dark Lead", "Amber Pad" }));
    // Row 2 is the PAD folder, represented by Amber Pad. Opening it sets the type filter, and the
    // same preset is then found again at row 0 of the narrowed list.
    clickRow (*browser, 2);
    EXPECT_EQ (browser->getState().typeName, "PAD");
    EXPECT_EQ (rig.names (*browser), juce::StringArray ({ "Amber Pad", "Cold Pad" }));
    EXPECT_EQ (resultsOf (*browser).getSelectedRow(), 0);
    EXPECT_EQ (rig.current(), "") << "opening a folder loads nothing";

    PresetBrowserState banks;
    banks.mode = int (BrowseMode::singleBank);
    // A bank name in the state opens that bank directly; without one, this mode lists the banks as
    // folders.
    banks.collection = "Night";
    browser = rig.open (banks);
    EXPECT_EQ (rig.names (*browser), juce::StringArray ({ "Amber Pad", "Bright Bass" }));
}

TEST (PresetBrowser, UnmarkingTheLastFavoriteInFavoritesModeEmptiesTheListAndStoresZero)
{
    BrowserRig rig;
    const auto identity = rig.identityOf ("Dark Lead");
    ASSERT_TRUE (FavoriteStore (rig.favorites).setFavorite (identity, true));
    PresetBrowserState favorites;
    favorites.mode = int (BrowseMode::favorites);
    auto browser = rig.open (favorites);
    ASSERT_EQ (rig.names (*browser), juce::StringArray ({ "Dark Lead" }));
    // The star button acts on the selected row, so without this line there would be nothing to
    // unmark.
    resultsOf (*browser).selectRow (0);
    click (*browser, "preset.browser.favorite");
    EXPECT_TRUE (browser->getRows().empty());
    // An unmarked favourite stays in the file as "0" instead of being removed.
    EXPECT_EQ (rig.storedFavorite (identity), "0");
    EXPECT_FALSE (child (*browser, "preset.browser.favorite").isEnabled());
}

TEST (PresetBrowser, MarksKeepTheSelectionInPlaceAndSayWhenTheyCouldNotBeSaved)
{
    BrowserRig rig;
    for (const auto* name : { "Amber Pad", "Bright Bass", "Cold Pad" })
        ASSERT_TRUE (FavoriteStore (rig.favorites).setFavorite (rig.identityOf (name), true));
    PresetBrowserState favorites;
    favorites.mode = int (BrowseMode::favorites);
    auto browser = rig.open (favorites);
    // 600 lies in the FAVORITE column, so this unmarks Bright Bass. In favourites mode its row
    // disappears and Cold Pad moves up into row 1, which stays selected.
    clickRow (*browser, 1, 600.0f);
    EXPECT_EQ (rig.names (*browser), juce::StringArray ({ "Amber Pad", "Cold Pad" }));
    EXPECT_EQ (resultsOf (*browser).getSelectedRow(), 1) << "the selection stays at the same place";
    EXPECT_TRUE (browser->getStatusText().isEmpty());

    // Holds the lock that the store needs for writing, so the next save fails. It has to be taken
    // after the first click, which is expected to succeed.
    platform::NamedLock held (FavoriteStore::lockNameFor (rig.favorites));
    ASSERT_TRUE (held.enter (0));
    clickRow (*browser, 1, 600.0f);
    EXPECT_EQ (browser->getStatusText(), "Favorite could not be saved.");
    // List and file differ from here on: the browser drops Cold Pad from its view while the file
    // still says "1".
    EXPECT_EQ (rig.names (*browser), juce::StringArray ({ "Amber Pad" })) << "the list shows the new value";
    // Row 1 no longer exists once a single row is left, so the selection moves to row 0.
    EXPECT_EQ (resultsOf (*browser).getSelectedRow(), 0) << "clamped to the last row";
    EXPECT_EQ (rig.storedFavorite (rig.identityOf ("Cold Pad")), "1");
}

TEST (PresetBrowser, AStarInAnOlderBrowserMarksWhatItShowedAndThenShowsBothBrowsersMarks)
{
    BrowserRig rig;
    // Both browsers open before any mark is made, so the older one still shows every row unmarked
    // after the newer one has stored two.
    auto older = rig.open();
    auto newer = rig.open();
    clickRow (*newer, 0, 600.0f); // Amber Pad
    clickRow (*newer, 3, 600.0f); // Dark Lead
    ASSERT_EQ (rig.storedFavorite (rig.identityOf ("Dark Lead")), "1");

    // The click means the opposite of what this browser shows, not of what is stored. Flipping the
    // stored "1" would have removed the mark the user was trying to set.
    clickRow (*older, 3, 600.0f);
    EXPECT_EQ (rig.storedFavorite (rig.identityOf ("Dark Lead")), "1") << "the older browser showed it unmarked";
    EXPECT_TRUE (child<PresetBrowser::StarButton> (*older, "preset.browser.favorite").favorite);
    click (*older, kFavoritesFilter);
    // Amber Pad was never clicked in this browser. It appears because saving a mark also takes in
    // the marks stored by others.
    EXPECT_EQ (rig.names (*older), juce::StringArray ({ "Amber Pad", "Dark Lead" }));
}

TEST (PresetBrowser, ItsStateRestoresTheViewInANewBrowser)
{
    std::vector<test::LibraryPreset> many;
    // Names are padded so that alphabetical order is numeric order. The remainder puts 0, 3, 6 up
    // to 39 into Bank 0, which is 14 presets, and the hidden one makes 15.
    for (int i = 0; i < 40; ++i)
        many.push_back (preset ("Pad " + juce::String (i).paddedLeft ('0', 2), "PAD", "Bank " + juce::String (i % 3)));
    // Each lead brings its own bank: four here, three from the pads and the three built-in ones
    // give ten bank buttons.
    for (int i = 0; i < 4; ++i)
        many.push_back (preset ("Lead " + juce::String (i), "LEAD", "Extra " + juce::String (i)));
    many.push_back (preset ("Hidden Pad", "PAD", "Bank 0"));
    BrowserRig rig (many);
    juce::String error;
    ASSERT_TRUE (rig.manager().setPresetHidden (test::PresetLibrary::indexOf (rig.manager(), "Hidden Pad"), true, error));

    // Fifteen rows in a list 310 high and ten banks in a panel 586 high can both scroll.
    const auto layOut = [] (PresetBrowser& browser) { browser.setBounds (0, 0, 1200, 800); };
    PresetBrowserState shown;
    shown.showHidden = true;
    auto first = rig.open (shown);
    layOut (*first);
    chooseType (*first, "PAD");
    click (*first, "preset.browser.bank.Bank 0");
    // The first click sorts this column ascending and the second turns it around, so the saved
    // direction differs from the default.
    click (*first, "preset.browser.column.1");
    click (*first, "preset.browser.column.1");
    child<juce::TextEditor> (*first, "preset.browser.search").setText ("pad", true);
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return first->getRows().size() == 15u; }, 5000));
    resultsOf (*first).selectRow (3);
    // Two rows of 32. The offset must lie within the scrollable range, or the viewport would clamp
    // it and the saved value would differ.
    resultsOf (*first).getViewport()->setViewPosition (0, 64);
    child<juce::Viewport> (*first, "preset.browser.banks").setViewPosition (0, 50);
    const auto kept = first->getState();
    EXPECT_EQ (kept.listScroll, juce::Point<int> (0, 64));
    EXPECT_EQ (kept.bankScroll, juce::Point<int> (0, 50));
    EXPECT_EQ (kept.sortColumn, 1);
    EXPECT_FALSE (kept.sortAscending);
    // Gone before the second browser opens, so the view can only come back through the saved
    // state.
    first.reset();

    auto second = rig.open (kept);
    // Before it has a size the list can't scroll, so the browser has to hold on to the requested
    // offsets and report them unchanged. Otherwise saving the state before the first layout would
    // lose them.
    EXPECT_EQ (second->getState().listScroll, kept.listScroll) << "kept until the first layout";
    layOut (*second);
    const auto restored = second->getState();
    EXPECT_EQ (restored.searchText, "pad");
    EXPECT_EQ (restored.mode, int (BrowseMode::singleBank));
    EXPECT_EQ (restored.collection, "Bank 0");
    EXPECT_EQ (restored.typeName, "PAD");
    EXPECT_EQ (restored.selectedIdentity, kept.selectedIdentity);
    EXPECT_TRUE (restored.selectedIdentity.isNotEmpty());
    EXPECT_EQ (restored.sortColumn, 1);
    EXPECT_FALSE (restored.sortAscending);
    EXPECT_TRUE (restored.showHidden);
    EXPECT_EQ (restored.listScroll, kept.listScroll);
    EXPECT_EQ (restored.bankScroll, kept.bankScroll);
    // The state holds an identity, not a row number. Row 3 comes back because filters and sorting
    // are restored as well.
    EXPECT_EQ (resultsOf (*second).getSelectedRow(), 3);
    EXPECT_TRUE (rig.names (*second).contains ("Hidden Pad"));
}

TEST (PresetBrowser, AStateNamingWhatVanishedGivesAnUnselectedListOnAllTypes)
{
    BrowserRig rig;
    PresetBrowserState gone;
    gone.typeName = "GONE";
    gone.selectedIdentity = "user:gone";
    // Neither number is valid. The mode falls back to all presets, while the column ends up as 4,
    // the FAVORITE column.
    gone.mode = 42;
    gone.sortColumn = 17;
    auto browser = rig.open (gone);
    const auto state = browser->getState();
    EXPECT_EQ (state.typeName, "");
    EXPECT_EQ (state.mode, int (BrowseMode::allPresets));
    EXPECT_EQ (state.sortColumn, 4);
    EXPECT_EQ (resultsOf (*browser).getSelectedRow(), -1);
    EXPECT_EQ (state.selectedIdentity, "");

    PresetBrowserState bank;
    bank.mode = int (BrowseMode::singleBank);
    // A vanished bank is treated differently from a vanished type: it isn't dropped in favour of
    // the full list but leaves the list empty.
    bank.collection = "Vanished";
    browser = rig.open (bank);
    EXPECT_TRUE (browser->getRows().empty());
}

TEST (PresetBrowser, AHeaderSortsAscendingFirstAndTogglesOnASecondClick)
{
    BrowserRig rig;
    auto browser = rig.open();
    int changed = 0;
    browser->onViewStateChanged = [&] { ++changed; };
    // This column sorts by type: BASS, LEAD, then the two PAD presets from A to Z. The second
    // click reverses the ties as well, so Cold Pad comes before Amber Pad.
    click (*browser, "preset.browser.column.3");
    EXPECT_EQ (rig.names (*browser), juce::StringArray ({ "Bright Bass", "Dark Lead", "Amber Pad", "Cold Pad" }));
    click (*browser, "preset.browser.column.3");
    EXPECT_EQ (rig.names (*browser), juce::StringArray ({ "Cold Pad", "Amber Pad", "Dark Lead", "Bright Bass" }));
    // The last sort was descending, yet changing to another column starts ascending again.
    click (*browser, "preset.browser.favorite-heading");
    EXPECT_TRUE (browser->getState().sortAscending);
    EXPECT_EQ (browser->getState().sortColumn, 4);
    // One report for each of the three header clicks.
    EXPECT_EQ (changed, 3);
}

TEST (PresetBrowserBankButton, ARightPressCallsItsActionAndNeverReachesTheButton)
{
    PresetBrowser::BankButton button ("Night");
    button.setBounds (0, 0, 100, 24);
    int right = 0, clicked = 0;
    button.onRightClick = [&] { ++right; };
    button.onClick = [&] { ++clicked; };

    const auto press = pressOn (button, juce::ModifierKeys::rightButtonModifier);
    button.mouseDown (press);
    // A button's own drag handling can put it into the pressed state, so swallowing only the press
    // wouldn't be enough.
    button.mouseDrag (press);
    EXPECT_EQ (button.getState(), juce::Button::buttonNormal) << "the drag of a swallowed press leaves the button up";
    button.mouseUp (press);
    EXPECT_EQ (right, 1);
    EXPECT_EQ (clicked, 0);

    const auto left = pressOn (button, juce::ModifierKeys::leftButtonModifier);
    button.mouseDown (left);
    button.mouseUp (left);
    EXPECT_EQ (right, 1) << "a left press is the button's own";
}

TEST (PresetBrowser, TheCardHoldsItsChildrenInOrderWithTheirIdsAndTexts)
{
    BrowserRig rig;
    auto browser = rig.open();
    EXPECT_EQ (browser->getComponentID(), "quorvane.preset-browser");
    EXPECT_TRUE (browser->getWantsKeyboardFocus());
    juce::StringArray order;
    // The browser's first child is the card that holds the controls. Their order is also their
    // stacking order, with later children drawn in front.
    for (auto* c : browser->getChildren().getFirst()->getChildren())
        order.add (c->getComponentID());
    EXPECT_EQ (order, juce::StringArray ({ "preset.browser.search", "preset.browser.close", "preset.browser.shuffle",
                                           "preset.browser.one-note", "preset.browser.type", "preset.browser.column.0",
                                           "preset.browser.column.1", "preset.browser.column.2", "preset.browser.column.3",
                                           "preset.browser.favorite-heading", "preset.browser.banks",
                                           "preset.browser.open-user-folder", "preset.browser.library-actions",
                                           "preset.browser.edit-metadata", "preset.browser.results",
                                           "preset.browser.favorite" }));
    juce::StringArray filters;
    // The cast is dereferenced unchecked, so everything placed directly in this panel has to be a
    // button.
    for (auto* c : child<juce::Viewport> (*browser, "preset.browser.banks").getViewedComponent()->getChildren())
        filters.add (c->getComponentID() + "=" + dynamic_cast<juce::Button*> (c)->getButtonText());
    // The built-in banks come first even without presets, followed by the library's own banks in
    // alphabetical order.
    EXPECT_EQ (filters, juce::StringArray ({ "preset.browser.filter.0=All Presets", "preset.browser.filter.1=Favorites",
                                             "preset.browser.filter.7=Types", "preset.browser.filter.6=Signature Presets",
                                             "preset.browser.filter.4=User Presets",
                                             "preset.browser.bank.Classic Analog=Classic Analog",
                                             "preset.browser.bank.Experimental=Experimental",
                                             "preset.browser.bank.Contemporary=Contemporary",
                                             "preset.browser.bank.Day=Day", "preset.browser.bank.Night=Night" }));
    EXPECT_EQ (child (*browser, "preset.browser.close").getTitle(), "Close preset browser");
    EXPECT_EQ (child (*browser, "preset.browser.shuffle").getTooltip(), "Load a random preset from these filtered results");
    EXPECT_EQ (child (*browser, "preset.browser.favorite-heading").getTooltip(), "Sort by favorite");
    EXPECT_EQ (resultsOf (*browser).getRowHeight(), 32);
    EXPECT_TRUE (child (*browser, "preset.browser.filter.0").getToggleState());
}

TEST (PresetBrowser, TheOneNoteButtonFollowsItsCallbacks)
{
    BrowserRig rig;
    auto browser = rig.open();
    auto& button = child (*browser, "preset.browser.one-note");
    EXPECT_FALSE (button.isEnabled()) << "no toggle to call";
    bool on = false;
    browser->isOneNoteEnabled = [&] { return on; };
    browser->toggleOneNote = [&] { on = ! on; };
    // The callbacks were assigned after the browser was built, so the button has to be told to
    // look at them again.
    browser->refreshOneNoteButton();
    EXPECT_TRUE (button.isEnabled());
    EXPECT_EQ (button.getButtonText(), "ONE NOTE: OFF");
    // No refresh is called after this, so the click handler must update the toggle state and text
    // itself.
    button.onClick();
    EXPECT_TRUE (on);
    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (button.getButtonText(), "ONE NOTE: ON");
}

TEST (PresetBrowser, ARescanKeepsTheSelectedPresetAndAMarkKeepsTheViewPosition)
{
    std::vector<test::LibraryPreset> many;
    // Padding keeps "Lead 02" ahead of "Lead 10", so row 12 is Lead 12.
    for (int i = 0; i < 20; ++i)
        many.push_back (preset ("Lead " + juce::String (i).paddedLeft ('0', 2), "LEAD"));
    BrowserRig rig (many);
    auto browser = rig.open();
    resultsOf (*browser).setBounds (0, 0, 600, 128);
    browser->setBounds (0, 0, 1200, 800);
    resultsOf (*browser).selectRow (12);
    // Set after the selection, because selecting a row can scroll it into view and move the
    // position.
    resultsOf (*browser).getViewport()->setViewPosition (0, 200);
    clickRow (*browser, 12, 600.0f);
    EXPECT_EQ (resultsOf (*browser).getViewport()->getViewPosition(), juce::Point<int> (0, 200));
    EXPECT_EQ (resultsOf (*browser).getSelectedRow(), 12);

    // Sorts ahead of every "Lead" name, so each existing preset moves down one row and a selection
    // kept by row number would land on the wrong one.
    test::writePreset (rig.library.folders.user.getChildFile ("LEAD/Aaa First.quorvanepreset"), "Aaa First", "LEAD");
    rig.manager().rescanAsync (false);
    // The rescan runs in the background, and the rows change only once its result has been
    // installed.
    ASSERT_TRUE (test::waitForInstalledScan (rig.manager()));
    ASSERT_EQ (browser->getRows().size(), 21u);
    EXPECT_EQ (resultsOf (*browser).getSelectedRow(), 13) << "the same preset, one row further down";
}
} // namespace
} // namespace tarvelo::ui

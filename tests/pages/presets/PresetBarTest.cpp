/*
 * Drives the preset bar through its arrows, its menu results and the browser it opens, and checks
 * which preset ends up loaded and what text, cards and callbacks follow. The rig joins a bar, its
 * host component, a processor and a preset manager over a small library, while a bar built with a
 * null manager shows what works without one. The arrows follow the open browser's view, a kept
 * view or, with neither, an order of the bar's own. Closing a browser is posted as a message, so
 * those cases pump messages before they look at the result.
 */
#include "pages/presets/PresetBar.h"

#include "pages/presets/PresetBrowser.h"
#include "pages/presets/PresetModalCard.h"
#include "processor/TarveloAudioProcessor.h"

#include "support/MessagePump.h"
#include "support/PresetBarRig.h"
#include "support/RevealRecorder.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace tarvelo::ui
{
namespace
{
using test::child;
using test::PresetBarRig;
using test::preset;

constexpr int kTimeoutMs = 5000;

// Counts the repaints of the component it is installed on.
struct RepaintCounter : juce::CachedComponentImage
{
    explicit RepaintCounter (int& countToUse) : count (countToUse) {}
    void paint (juce::Graphics&) override {}
    // The comma operator counts first and then yields false, which tells JUCE that the cached
    // image has dealt with the repaint. Nothing is drawn as a result, so paint can stay empty.
    bool invalidateAll() override { return ++count, false; }
    bool invalidate (const juce::Rectangle<int>&) override { return ++count, false; }
    void releaseResources() override {}
    int& count;
};

// Follows the manager's index order, with no sorting of its own.
juce::StringArray namesInOrder (state::PresetManager& manager, bool unhiddenOnly)
{
    juce::StringArray names;
    for (int i = 0; i < manager.getNumPresets(); ++i)
        if (! unhiddenOnly || ! manager.getPreset (i).hidden)
            names.add (manager.getPreset (i).name);
    return names;
}

// The names the arrow loads, one step at a time.
juce::StringArray stepNames (PresetBarRig& rig, bool next, int steps)
{
    juce::StringArray names;
    for (int i = 0; i < steps; ++i)
    {
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        // A failed step still adds the current name, so the caller's list keeps its length.
        EXPECT_TRUE (rig.bar.stepPreset (next));
        names.add (rig.current());
    }
    return names;
}

// A factory library that lists a plain preset first and its signature presets out of name order.
const std::vector<test::LibraryPreset> kSignatureFactory {
    preset ("Anchor Bass", "BASS", "Night", "Someone"),
    preset ("Sub Anchor", "BASS", "Classic Analog", "Corvo Audio"),
    preset ("Glass Layers", "PAD", "Contemporary", "Corvo Audio"),
    preset ("Chord Bloom", "PLUCK", "Contemporary", "Corvo Audio"),
    preset ("INIT - MONO", "INIT"),
    preset ("INIT - POLY", "INIT"),
};

// Three of the names contain "pad". Bright Bass is the odd one out and serves as a current preset
// that a filtered view does not list.
const std::vector<test::LibraryPreset> kPads { preset ("Amber Pad", "PAD", "Night"), preset ("Bright Bass", "BASS"),
                                               preset ("Cold Pad", "PAD"), preset ("Dark Pad", "PAD") };
} // namespace

TEST (PresetBar, TheDisplayNamesTheLoadedPresetItsAuthorAndAModificationAndRepaintsOnlyOnAChange)
{
    test::LibraryPreset lone { "Lone", "PAD", {} };
    // With an empty author the display has to drop the " / " as well, and not only the name after
    // it.
    lone.edit.attributes["author"] = ""; // none
    PresetBarRig rig ({ preset ("Night Drive", "LEAD", {}, "Ann"), lone });
    int repaints = 0;
    auto& display = *rig.bar.findChildWithID ("preset.display");
    // The component takes ownership of the counter, so the test does not delete it.
    display.setCachedComponentImage (new RepaintCounter (repaints));
    auto& level = *rig.processor->parameters.getParameter ("osc1.level");

    const struct
    {
        const char* name;
        bool modified;
        const char* shown;
    } cases[] = { { "Night Drive", false, "Night Drive / Ann" },
                  { "Night Drive", true, "Night Drive / Ann *" },
                  { "Lone", false, "Lone" },
                  { "Lone", true, "Lone *" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.shown);
        ASSERT_TRUE (rig.load (c.name));
        // Jumps to the far end of the range, so the value changes wherever it stood: 0.3 goes to 1
        // and 0.8 goes to 0.
        if (c.modified)
            level.setValueNotifyingHost (level.getValue() < 0.5f ? 1.0f : 0.0f);
        rig.bar.refreshPresetName();
        EXPECT_EQ (rig.bar.getDisplayText(), c.shown);
        EXPECT_EQ (dynamic_cast<PresetBar::NameDisplay&> (display).getText(), c.shown);

        // Taken after the first refresh, which may well repaint, so only the two refreshes with an
        // unchanged text are measured.
        const auto painted = repaints;
        rig.bar.refreshPresetName();
        rig.bar.refreshPresetName();
        EXPECT_EQ (repaints, painted) << "an unchanged text repaints nothing";
    }

    wireframe::QuorvaneLookAndFeel look;
    // With no manager there is nothing to step through, so the display falls back to "INIT" and a
    // step reports false.
    PresetBar alone (look, nullptr, "v1.2.0");
    EXPECT_EQ (alone.getDisplayText(), "INIT");
    EXPECT_FALSE (alone.stepPreset (true));
    EXPECT_EQ (alone.getVersionText(), "v1.2.0");
}

TEST (PresetBar, ItsChildrenCarryTheirIdsAndPlaces)
{
    wireframe::QuorvaneLookAndFeel look;
    PresetBar bar (look, nullptr, {});
    EXPECT_EQ (bar.getComponentID(), "title.bar");
    EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (64, 826, 1888, 66));
    // The places are relative to the bar and not to its parent: the menu button ends at 1830 + 42
    // = 1872, inside the bar's width of 1888.
    const std::pair<const char*, juce::Rectangle<int>> places[] = {
        { "preset.previous", { 878, 21, 24, 24 } }, { "preset.display", { 946, 22, 240, 22 } },
        { "preset.next", { 1252, 21, 24, 24 } },    { "preset.save", { 1314, 12, 42, 42 } },
        { "plugin.menu", { 1830, 12, 42, 42 } },
    };
    for (const auto& [id, bounds] : places)
    {
        auto* found = bar.findChildWithID (id);
        ASSERT_NE (found, nullptr) << id;
        EXPECT_EQ (found->getBounds(), bounds) << id;
        EXPECT_EQ (found->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor)) << id;
    }
}

TEST (PresetBar, WithoutABrowserTheArrowsGoFromTheStartPresetToTheSignaturePresetsByName)
{
    PresetBarRig rig ({ preset ("Zed Lead", "LEAD") }, kSignatureFactory);
    ASSERT_EQ (rig.current(), "INIT - POLY");
    ASSERT_EQ (rig.manager().getPreset (0).name, "Anchor Bass") << "the manager lists a plain preset first";

    // The three presets that share an author come first, sorted by name, then the plain factory
    // preset, the user preset and the INIT presets. The eighth step passes INIT - POLY and wraps
    // to the first name.
    const juce::StringArray cycle { "Chord Bloom", "Glass Layers", "Sub Anchor", "Anchor Bass",
                                    "Zed Lead",    "INIT - MONO",  "INIT - POLY", "Chord Bloom" };
    EXPECT_EQ (stepNames (rig, true, cycle.size()), cycle);

    // Back to the start preset, so the steps in the other direction begin at a known place.
    ASSERT_TRUE (rig.load ("INIT - POLY", true));
    EXPECT_EQ (stepNames (rig, false, 2), juce::StringArray ({ "INIT - MONO", "Zed Lead" }));

    // A kept view that lists everything in the browser's default order steps the same way.
    ASSERT_TRUE (rig.load ("INIT - POLY", true));
    rig.bar.setKeptBrowserState ({});
    EXPECT_EQ (stepNames (rig, true, 2), juce::StringArray ({ "Chord Bloom", "Glass Layers" }));
    // A step also writes the loaded preset's identity into the kept state, so a browser opened
    // later can select it.
    EXPECT_EQ (rig.bar.getKeptBrowserState()->selectedIdentity, rig.manager().getPreset (rig.manager().getCurrentPresetIndex()).identity);
}

TEST (PresetBar, WithoutSignaturePresetsTheArrowsFollowTheManagersOrderOfUnhiddenPresets)
{
    PresetBarRig rig ({ preset ("A Pad", "PAD"), preset ("B Bass", "BASS"), preset ("Init", "INIT"), preset ("C Lead", "LEAD") });
    juce::String error;
    // Hiding takes the preset out of the arrows' order, but it can still be loaded by name, which
    // the last check relies on.
    ASSERT_TRUE (rig.manager().setPresetHidden (test::PresetLibrary::indexOf (rig.manager(), "C Lead"), true, error)) << error;
    const auto order = namesInOrder (rig.manager(), true);
    ASSERT_EQ (order.size(), 3);
    ASSERT_FALSE (order.contains ("C Lead"));

    auto expected = order;
    // The three unhidden names and the first one again: four steps cover the wrap as well.
    expected.add (order[0]);
    EXPECT_EQ (stepNames (rig, true, expected.size()), expected) << "from no preset, next starts at the first";
    ASSERT_TRUE (rig.load ("C Lead"));
    // The hidden preset has no place in the order, so previous enters at its end.
    EXPECT_EQ (stepNames (rig, false, 1), juce::StringArray (order[order.size() - 1])) << "a hidden current preset";
}

TEST (PresetBar, AKeptFilteredViewStepsThroughItsRowsWithWrapAround)
{
    PresetBarRig rig (kPads);
    PresetBrowserState view;
    view.searchText = "pad";
    rig.bar.setKeptBrowserState (view);

    // The search leaves the rows Amber, Cold and Dark. The first two cases wrap at either end.
    // Bright Bass is not in the view, so next enters at the first row and previous at the last.
    const struct
    {
        const char* from;
        bool next;
        const char* to;
    } cases[] = { { "Dark Pad", true, "Amber Pad" },   { "Amber Pad", false, "Dark Pad" },
                  { "Amber Pad", true, "Cold Pad" },   { "Bright Bass", true, "Amber Pad" },
                  { "Bright Bass", false, "Dark Pad" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.from) + (c.next ? " next" : " previous"));
        ASSERT_TRUE (rig.load (c.from));
        EXPECT_TRUE (rig.bar.stepPreset (c.next));
        EXPECT_EQ (rig.current(), c.to);
        EXPECT_EQ (rig.bar.getKeptBrowserState()->selectedIdentity,
                   rig.manager().getPreset (rig.manager().getCurrentPresetIndex()).identity);
    }

    // The last case left Dark Pad loaded, the third of the three rows and therefore row 2.
    rig.bar.openPresetMenu();
    auto* browser = rig.bar.getBrowser();
    ASSERT_NE (browser, nullptr);
    EXPECT_EQ (browser->getState().searchText, "pad");
    EXPECT_EQ (test::resultsOf (*browser).getSelectedRow(), 2) << "the browser reopens on Dark Pad";
}

TEST (PresetBar, AStepWithTheBrowserOpenTakesItsViewAndTheReopenedBrowserSelectsTheLoadedPreset)
{
    PresetBarRig rig (kPads);
    rig.bar.openPresetMenu();
    ASSERT_NE (rig.bar.getBrowser(), nullptr);
    // The view starts out sorted by this column in ascending order, so one click reverses it.
    child (*rig.bar.getBrowser(), "preset.browser.column.0").onClick(); // NAME descending
    ASSERT_TRUE (rig.load ("Cold Pad"));

    EXPECT_TRUE (rig.bar.stepPreset (true));
    EXPECT_EQ (rig.current(), "Bright Bass") << "descending: Dark, Cold, Bright, Amber";
    // Opening again builds a new browser, so the pointer is fetched anew. Bright Bass is third in
    // the descending order, hence row 2 further down.
    rig.bar.openPresetMenu();
    auto* browser = rig.bar.getBrowser();
    ASSERT_NE (browser, nullptr);
    EXPECT_FALSE (browser->getState().sortAscending);
    EXPECT_EQ (browser->getState().selectedIdentity, rig.manager().getPreset (rig.manager().getCurrentPresetIndex()).identity);
    EXPECT_EQ (test::resultsOf (*browser).getSelectedRow(), 2);
}

TEST (PresetBar, AKeptFolderViewOrAnEmptyListMakesTheArrowsDoNothing)
{
    PresetBarRig rig (kPads);
    ASSERT_TRUE (rig.load ("Cold Pad"));
    // The first two views list folders instead of presets and the third matches nothing, so none
    // of them offers a row to step to.
    PresetBrowserState banks, types, nothing;
    banks.mode = int (BrowseMode::singleBank);
    types.mode = int (BrowseMode::types);
    nothing.searchText = "no such preset";
    for (const auto& view : { banks, types, nothing })
        for (const auto next : { true, false })
        {
            rig.bar.setKeptBrowserState (view);
            EXPECT_FALSE (rig.bar.stepPreset (next));
            EXPECT_EQ (rig.current(), "Cold Pad");
        }
}

TEST (PresetBar, ThePluginMenuListsItsItemsAndTheHandlerCallsTheEditorOnce)
{
    PresetBarRig rig (kPads);
    std::vector<std::pair<bool, int>> ranges;
    int lightCpu = 0, effects = 0, mainPanel = 0;
    // Different values for up and down, so a mix-up of the two submenus would show in the ticks.
    rig.bar.getPitchWheelRange = [] (bool up) { return up ? 2 : 5; };
    rig.bar.setPitchWheelRange = [&] (bool up, int semitones) { ranges.emplace_back (up, semitones); };

    const auto items = [&] {
        std::map<int, std::pair<juce::String, bool>> found; // id -> text, ticked
        const auto menu = rig.bar.buildPluginMenu();
        // The true argument makes the iterator enter submenus, which is how the semitone items are
        // reached. Entries with id 0, such as separators and the submenu headers, are left out.
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (const auto& item = it.getItem(); item.itemID != 0)
                found[item.itemID] = { item.text, item.isTicked };
        return found;
    };
    auto shown = items();
    // count is asked before operator[] is used on the map, since operator[] would insert a missing
    // id.
    EXPECT_EQ (shown.count (6) + shown.count (7), 0u) << "no page callbacks, no page items";
    EXPECT_EQ (shown[1].first, "Open user preset folder");
    EXPECT_EQ (shown[2].first, "Rescan presets");
    EXPECT_EQ (shown[8].first, "Light CPU Mode");
    EXPECT_EQ (shown[201].first, "1 semitone");
    EXPECT_EQ (shown[224].first, "24 semitones");
    // Ids 200 to 224 set the range up and 250 to 274 the range down, so 202 and 255 are the two
    // ticked items.
    for (int n = 0; n <= 24; ++n)
    {
        EXPECT_EQ (shown[200 + n].second, n == 2) << n;
        EXPECT_EQ (shown[250 + n].second, n == 5) << n;
    }

    rig.bar.isLightCpuMode = [] { return true; };
    rig.bar.toggleLightCpuMode = [&] { ++lightCpu; };
    rig.bar.showEffects = [&] { ++effects; };
    rig.bar.showMainPanel = [&] { ++mainPanel; };
    // The menu is built anew, because the page items appear only once their callbacks are set.
    shown = items();
    EXPECT_EQ (shown[6].first, "Effects");
    EXPECT_EQ (shown[7].first, "Main panel");
    EXPECT_TRUE (shown[8].second);

    const std::vector<int> order = [&] {
        std::vector<int> ids;
        const auto menu = rig.bar.buildPluginMenu();
        // Without recursion the iterator stays on the top level, where a submenu shows up as a
        // single entry with id 0.
        for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
            ids.push_back (it.getItem().isSeparator ? -1 : it.getItem().itemID);
        return ids;
    }();
    EXPECT_EQ (order, (std::vector<int> { 6, -1, 7, 1, 2, 0, 8 })) << "0: the pitch wheel submenu";

    // 251 sets the range down to 251 - 250 = 1, and 8, 6 and 7 each call one function. The others
    // are not items of the menu and must do nothing; 275 is one past the last semitone id.
    for (const auto id : { 251, 8, 6, 7, 4, 5, 0, 275 })
        rig.bar.handlePluginMenuResult (id);
    EXPECT_EQ (ranges, (std::vector<std::pair<bool, int>> { { false, 1 } }));
    EXPECT_EQ (lightCpu, 1);
    EXPECT_EQ (effects, 1);
    EXPECT_EQ (mainPanel, 1);
    EXPECT_EQ (rig.bar.getCard(), nullptr);
}

TEST (PresetBar, RescanShowsItsCardAtOnceWhileTheScanRuns)
{
    PresetBarRig rig (kPads);
    rig.bar.handlePluginMenuResult (2);
    EXPECT_TRUE (rig.manager().isScanning());
    ASSERT_NE (rig.bar.getCard(), nullptr);
    EXPECT_EQ (rig.card().getTitle(), "RESCAN");
    EXPECT_EQ (rig.card().getMessage(), "Scanning preset folders. You can keep browsing while the library updates.");
    EXPECT_EQ (rig.card().getParentComponent(), &rig.host);
    // Lets the scan finish before the rig is torn down.
    EXPECT_TRUE (test::waitForInstalledScan (rig.manager()));
}

TEST (PresetBar, OpeningTheUserFolderRevealsItOnceOrTellsWhyItCouldNotBeCreated)
{
    PresetBarRig rig (kPads);
    test::RevealRecorder revealed;
    const auto blocker = rig.library.folders.temp.file ("blocker");
    ASSERT_TRUE (blocker.replaceWithText ("a plain file where the folder must go"));
    {
        // The override lasts for this block only, so it is gone before the second folder is set
        // below.
        test::ScopedScanEnvironment user ("QUORVANE_PRESET_USER_FOLDER", blocker.getFullPathName().toStdString());
        rig.bar.handlePluginMenuResult (1);
        ASSERT_NE (rig.bar.getCard(), nullptr);
        EXPECT_EQ (rig.card().getTitle(), "USER PRESETS");
        // Asks the system for its own wording by making the same failing call, so the expected
        // message does not depend on the platform or its language.
        const auto reason = blocker.createDirectory().getErrorMessage();
        EXPECT_TRUE (reason.isNotEmpty());
        EXPECT_EQ (rig.card().getMessage(), "Could not open " + blocker.getFullPathName() + ": " + reason);
        EXPECT_TRUE (revealed.revealed.empty());
        rig.bar.closeCard();
    }

    // Two levels deep, so the parent folder has to be created along with the last one.
    const auto fresh = rig.library.folders.temp.file ("fresh/User");
    test::ScopedScanEnvironment user ("QUORVANE_PRESET_USER_FOLDER", fresh.getFullPathName().toStdString());
    rig.bar.handlePluginMenuResult (1);
    EXPECT_EQ (rig.bar.getCard(), nullptr);
    EXPECT_TRUE (fresh.isDirectory());
    ASSERT_EQ (revealed.revealed.size(), 1u);
    EXPECT_EQ (revealed.revealed[0], fresh);

    wireframe::QuorvaneLookAndFeel look;
    PresetBar alone (look, nullptr, {});
    alone.handlePluginMenuResult (1);
    alone.handlePluginMenuResult (2);
    EXPECT_EQ (alone.getCard(), nullptr) << "no manager: the preset items do nothing";
    EXPECT_EQ (revealed.revealed.size(), 1u);
}

TEST (PresetBar, TheStoredSortAppliesOnlyWithBothKeysAndAHeaderClickWritesThem)
{
    PresetBarRig rig (kPads);
    const auto file = rig.browserSettingsFile();
    ASSERT_TRUE (file.getParentDirectory().createDirectory());

    // The cases build on each other and must run in this order. The first lacks the direction key,
    // so the default of column 0 ascending stays. The second has both keys and is applied. The
    // third names an unusable column, 7, so the view keeps what the second left, column 2
    // descending, and does not return to the default.
    const struct
    {
        std::vector<std::pair<juce::String, juce::String>> stored;
        int column;
        bool ascending;
    } cases[] = { { { { "browser.sortColumn", "2" } }, 0, true },
                  { { { "browser.sortColumn", "2" }, { "browser.sortAscending", "0" } }, 2, false },
                  { { { "browser.sortColumn", "7" }, { "browser.sortAscending", "0" } }, 2, false },
                  { { { "browser.sortColumn", "3" }, { "browser.sortAscending", "1" } }, 3, true } };
    for (const auto& c : cases)
    {
        ASSERT_TRUE (file.replaceWithText (test::propertiesText (c.stored)));
        // The stored text changes between the cases, so each opening has to read the file again.
        rig.bar.openPresetMenu();
        ASSERT_NE (rig.bar.getBrowser(), nullptr);
        const auto opened = rig.bar.getBrowser()->getState();
        EXPECT_EQ (opened.sortColumn, c.column);
        EXPECT_EQ (opened.sortAscending, c.ascending);
    }

    // The last case sorted by column 3, so this click picks a new column, which starts in
    // ascending order.
    child (*rig.bar.getBrowser(), "preset.browser.column.1").onClick();
    const auto stored = ui::openBrowserSettingsFile (file);
    // The fallback values -1 and false differ from the expected ones, so a key that was not
    // written cannot pass as a match.
    EXPECT_EQ (stored->getIntValue ("browser.sortColumn", -1), 1);
    EXPECT_TRUE (stored->containsKey ("browser.sortAscending"));
    EXPECT_TRUE (stored->getBoolValue ("browser.sortAscending", false));
}

TEST (PresetBar, TheBrowsersCallbacksReachTheEditorOnlyThroughTheBarsOwn)
{
    PresetBarRig rig (kPads);
    rig.bar.openPresetMenu();
    auto* browser = rig.bar.getBrowser();
    ASSERT_NE (browser, nullptr);
    EXPECT_FALSE (child (*browser, "preset.browser.one-note").isEnabled()) << "no toggle, no button";
    EXPECT_EQ (browser->importBank, nullptr);

    bool oneNote = true;
    int toggles = 0;
    std::vector<juce::File> imported;
    rig.bar.isOneNoteEnabled = [&] { return oneNote; };
    rig.bar.toggleOneNote = [&] { ++toggles; };
    rig.bar.importBank = [&] (const juce::File& file) { imported.push_back (file); };
    // Opened again because the first browser was set up without these callbacks; its pointer is
    // replaced on the next line.
    rig.bar.openPresetMenu();
    browser = rig.bar.getBrowser();
    auto& button = child (*browser, "preset.browser.one-note");
    EXPECT_TRUE (button.isEnabled());
    EXPECT_EQ (button.getButtonText(), "ONE NOTE: ON");
    oneNote = false;
    rig.bar.refreshPresetName();
    EXPECT_EQ (button.getButtonText(), "ONE NOTE: OFF") << "the per-tick refresh asks again";
    // Calls the browser's own functions, so the whole way from the browser through the bar to the
    // test's lambdas is covered.
    browser->toggleOneNote();
    browser->importBank (juce::File ("/tmp/bank.quorvanebank"));
    EXPECT_EQ (toggles, 1);
    EXPECT_EQ (imported, std::vector<juce::File> { juce::File ("/tmp/bank.quorvanebank") });

    ASSERT_TRUE (rig.load ("Cold Pad"));
    // Loading through the rig does not go through the browser, so its callback is called by hand;
    // the bar must then update its text without a call to refreshPresetName.
    browser->onPresetLoaded();
    EXPECT_EQ (rig.bar.getDisplayText().upToFirstOccurrenceOf (" /", false, false), "Cold Pad");
}

TEST (PresetBar, TheBrowserClosesAfterItsCallbackReturnedAndKeepsItsView)
{
    PresetBarRig rig (kPads);
    rig.bar.openPresetMenu();
    auto* browser = rig.bar.getBrowser();
    ASSERT_NE (browser, nullptr);
    EXPECT_EQ (browser->getParentComponent(), &rig.host);
    EXPECT_EQ (browser->getBounds(), rig.host.getLocalBounds());
    EXPECT_TRUE (browser->isAlwaysOnTop());
    // A save request from the browser opens the card while the browser itself stays open.
    browser->onSaveRequested();
    ASSERT_NE (rig.bar.getCard(), nullptr);
    EXPECT_TRUE (rig.card().isSaveForm());
    rig.bar.closeCard();

    child<juce::TextEditor> (*browser, "preset.browser.search").setText ("cold", true);
    // The filter is not expected to take effect at once, so messages are pumped until Cold Pad is
    // the only row left. Escape must come after that, or the kept view might miss the search.
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return browser->getRows().size() == 1; }, kTimeoutMs));
    EXPECT_TRUE (browser->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    // The key arrives through the browser's own handler, so deleting the browser at once would
    // destroy an object whose function is still running.
    EXPECT_EQ (rig.bar.getBrowser(), browser) << "closing is posted";
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return rig.bar.getBrowser() == nullptr; }, kTimeoutMs));
    ASSERT_NE (rig.bar.getKeptBrowserState(), nullptr);
    EXPECT_EQ (rig.bar.getKeptBrowserState()->searchText, "cold");
    EXPECT_EQ (rig.host.getNumChildComponents(), 1) << "only the bar is left";
}

TEST (PresetBar, APostedCloseOfAReplacedBrowserOrAGoneBarDoesNothing)
{
    PresetBarRig rig (kPads);
    rig.bar.openPresetMenu();
    auto* first = rig.bar.getBrowser();
    ASSERT_NE (first, nullptr);
    // The close is only posted here and is still waiting when the next line puts a second browser
    // in place.
    first->onClose();
    rig.bar.openPresetMenu(); // replaces it before the posted close runs
    auto* second = rig.bar.getBrowser();
    test::pumpPendingMessages();
    // The late close was meant for the first browser and must leave its successor open.
    EXPECT_EQ (rig.bar.getBrowser(), second);

    // A bar of its own, so that it can be deleted while the rig's host and manager live on.
    auto bar = std::make_unique<PresetBar> (rig.look, &rig.manager(), "");
    rig.host.addAndMakeVisible (*bar);
    bar->openPresetMenu();
    bar->getBrowser()->onClose();
    // Deleted before messages are pumped, so the posted close runs with no bar left and must
    // notice that.
    bar.reset();
    test::pumpPendingMessages();
    SUCCEED() << "no use after the bar was deleted (ASan)";
}
} // namespace tarvelo::ui

/*
 * Drives the preset browser's library and bank actions: menus, dialogs, exports, file drops and
 * the user folder. No menu or dialog is clicked; a test asks the browser for a target, menu,
 * dialog plan or handler and passes the answer in itself. This lets it change the library or
 * destroy the browser between question and answer. Results are read from the status text, the
 * browser's state, the manager and the files on disk. List changes that follow a manager
 * notification arrive through the message queue, so tests pump messages before checking them.
 */
#include "editor/support/FolderReveal.h"
#include "pages/presets/PresetBrowser.h"
#include "platform/FolderListing.h"

#include "support/BankLibraryFixture.h"
#include "support/MessagePump.h"
#include "support/PresetBrowserRig.h"
#include "support/PresetBrowserSettingsFolder.h"
#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

#include <set>

namespace tarvelo::ui
{
namespace
{
using test::child;
using test::findById;
using test::preset;
using test::resultsOf;

// "Cold Pad" is the only preset in Day and "Dark Lead" the only LEAD, so hiding them takes a bank
// button and a type entry away. The lower-case "bass" lets the edit dialog test tell the category
// written in the file from a normalised one.
const std::vector<test::LibraryPreset> kLibrary { preset ("Amber Pad", "PAD", "Night"), preset ("Bright Bass", "bass", "Night"),
                                                  preset ("Cold Pad", "PAD", "Day"), preset ("Dark Lead", "LEAD") };

// Puts the user library above under the shared rig, with optional factory presets beside it, and
// looks presets up by name on each call, because a rescan can change their indices.
struct BrowserRig : test::BrowserRig
{
    explicit BrowserRig (const std::vector<test::LibraryPreset>& factory = {}) : test::BrowserRig (kLibrary, factory) {}

    // Gives -1 when no preset has that name, which the tests use to show that a preset is gone or
    // was never created.
    int indexOf (const juce::String& name) { return test::PresetLibrary::indexOf (manager(), name); }
    state::PresetMetadata presetNamed (const juce::String& name) { return manager().getPreset (indexOf (name)); }
    // Returns once the scan's result is installed, so indices read afterwards belong to the new
    // library. A failed ASSERT leaves only this helper, not the test that called it.
    void rescan()
    {
        manager().rescanAsync (false);
        ASSERT_TRUE (test::waitForInstalledScan (manager()));
    }
};

// The row in the browser's current list, which differs from the manager's preset index; -1 when
// the name is not shown.
int rowNamed (BrowserRig& rig, const PresetBrowser& browser, const juce::String& name)
{
    return rig.names (browser).indexOf (name);
}

// Each item's id with its enabled and ticked flags.
struct MenuLine
{
    bool enabled, ticked;
    juce::String text;
};

// Keyed by item id, so tests do not depend on the menu's order. Items with id 0 cannot be chosen
// and are left out. Reading an absent id with operator[] adds a disabled, unticked line with empty
// text.
std::map<int, MenuLine> linesOf (const juce::PopupMenu& menu)
{
    std::map<int, MenuLine> lines;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.itemID != 0)
            lines[item.itemID] = { item.isEnabled, item.isTicked, item.text };
    }
    return lines;
}

// Delivers queued messages until the condition holds. The pump's limit is half the watchdog's, so
// a condition that stays false comes back as a failed check in the test.
bool pumpUntil (const std::function<bool()>& condition)
{
    const test::ScopedWatchdog watchdog ("a posted browser update", 60000);
    return test::pumpMessagesUntil (condition, 30000);
}

TEST (PresetBrowserLibraryActions, TheMenuTakesTheRowPresetOnlyInThePresetViewAndTheShownBankFirst)
{
    BrowserRig rig ({ preset ("Factory Keys", "KEYS") });
    PresetBrowserState types;
    types.mode = int (BrowseMode::types);
    auto folders = rig.open (types);
    ASSERT_FALSE (folders->getRows().empty());
    // A folder row stands for many presets, so the target carries no preset of its own. Its bank
    // is empty as well, which leaves bank export without anything to act on.
    const auto folderRow = folders->libraryActionTargetOf (0);
    EXPECT_FALSE (folderRow.presetRow);
    EXPECT_TRUE (folderRow.preset.factory);
    EXPECT_TRUE (folderRow.bank.isEmpty());
    auto lines = linesOf (folders->libraryActionsMenu (folderRow));
    for (const auto id : { libraryAction::hideOrRestore, libraryAction::editDetails, libraryAction::deletePreset,
                           libraryAction::exportBank, libraryAction::save })
        EXPECT_FALSE (lines[id].enabled) << id;

    auto browser = rig.open();
    const auto cold = browser->libraryActionTargetOf (rowNamed (rig, *browser, "Cold Pad"));
    EXPECT_TRUE (cold.presetRow);
    EXPECT_EQ (cold.preset.identity, rig.presetNamed ("Cold Pad").identity);
    EXPECT_EQ (cold.bank, "Day");
    // Saving belongs to the browser's owner, so the item is offered once this callback is set; the
    // browser above has none and shows it disabled.
    browser->onSaveRequested = [] {};
    lines = linesOf (browser->libraryActionsMenu (cold));
    for (const auto id : { libraryAction::hideOrRestore, libraryAction::editDetails, libraryAction::deletePreset,
                           libraryAction::exportBank, libraryAction::save, libraryAction::exportLibrary })
        EXPECT_TRUE (lines[id].enabled) << id;
    EXPECT_FALSE (lines[libraryAction::deletePreset].ticked);
    // Row -1 means no row, and this view shows no single bank either, so there is no bank to
    // export. A row past the end, such as 99, is likewise accepted and yields no preset.
    EXPECT_FALSE (linesOf (browser->libraryActionsMenu (browser->libraryActionTargetOf (-1)))[libraryAction::exportBank].enabled);
    EXPECT_FALSE (browser->libraryActionTargetOf (99).presetRow);

    const auto factory = browser->libraryActionTargetOf (rowNamed (rig, *browser, "Factory Keys"));
    EXPECT_FALSE (linesOf (browser->libraryActionsMenu (factory))[libraryAction::deletePreset].enabled);

    // With one bank shown, the bank comes from the view and not from a row, so export works with
    // nothing selected.
    PresetBrowserState night;
    night.mode = int (BrowseMode::singleBank);
    night.collection = "Night";
    browser = rig.open (night);
    EXPECT_EQ (browser->libraryActionTargetOf (-1).bank, "Night");
    EXPECT_TRUE (linesOf (browser->libraryActionsMenu (browser->libraryActionTargetOf (-1)))[libraryAction::exportBank].enabled);
}

TEST (PresetBrowserLibraryActions, HidingTheSelectedPresetRemovesItAndEmptiesTheDetails)
{
    BrowserRig rig;
    auto browser = rig.open();
    const auto row = rowNamed (rig, *browser, "Cold Pad");
    // The row is selected first so that the hiding has a selection to clear. If the selection
    // stayed, the details and their buttons would still refer to a preset that the list no longer
    // shows.
    resultsOf (*browser).selectRow (row);
    ASSERT_TRUE (child (*browser, "preset.browser.edit-metadata").isEnabled());
    browser->libraryActionsHandler (browser->libraryActionTargetOf (row)) (libraryAction::hideOrRestore);
    ASSERT_TRUE (pumpUntil ([&] { return ! rig.names (*browser).contains ("Cold Pad"); }));
    EXPECT_TRUE (rig.presetNamed ("Cold Pad").hidden);
    EXPECT_EQ (resultsOf (*browser).getSelectedRow(), -1);
    EXPECT_TRUE (browser->getState().selectedIdentity.isEmpty());
    EXPECT_FALSE (child (*browser, "preset.browser.edit-metadata").isEnabled());
    EXPECT_FALSE (child (*browser, "preset.browser.favorite").isEnabled());
}

TEST (PresetBrowserLibraryActions, RestoringAndShowingHiddenPresetsRebuildTheListTypesAndBanks)
{
    BrowserRig rig;
    juce::String error;
    // Hidden before the browser opens, so its first list, type box and bank buttons are already
    // built without these two presets.
    ASSERT_TRUE (rig.manager().setPresetHidden (rig.indexOf ("Cold Pad"), true, error)) << error;
    ASSERT_TRUE (rig.manager().setPresetHidden (rig.indexOf ("Dark Lead"), true, error)) << error;
    auto browser = rig.open();
    const auto typeEntries = [&] {
        juce::StringArray entries;
        auto& box = child<juce::ComboBox> (*browser, "preset.browser.type");
        for (int i = 0; i < box.getNumItems(); ++i)
            entries.add (box.getItemText (i));
        return entries;
    };
    EXPECT_FALSE (typeEntries().contains ("LEAD"));
    EXPECT_EQ (findById (*browser, "preset.browser.bank.Day"), nullptr);
    EXPECT_FALSE (linesOf (browser->libraryActionsMenu (browser->libraryActionTargetOf (0)))[libraryAction::toggleHidden].ticked);

    // This switch belongs to the browser, so the list, types and banks are rebuilt before the
    // handler returns and no pumping is needed. Restoring a preset further down goes through the
    // manager and has to be waited for.
    browser->libraryActionsHandler (browser->libraryActionTargetOf (0)) (libraryAction::toggleHidden);
    EXPECT_TRUE (browser->getState().showHidden);
    EXPECT_TRUE (typeEntries().contains ("LEAD"));
    EXPECT_NE (findById (*browser, "preset.browser.bank.Day"), nullptr);
    ASSERT_TRUE (rig.names (*browser).contains ("Cold Pad"));
    EXPECT_TRUE (linesOf (browser->libraryActionsMenu (browser->libraryActionTargetOf (0)))[libraryAction::toggleHidden].ticked);

    const auto hidden = browser->libraryActionTargetOf (rowNamed (rig, *browser, "Cold Pad"));
    ASSERT_TRUE (hidden.preset.hidden);
    EXPECT_EQ (linesOf (browser->libraryActionsMenu (hidden))[libraryAction::hideOrRestore].text, "Restore selected preset");
    browser->libraryActionsHandler (hidden) (libraryAction::hideOrRestore);
    ASSERT_TRUE (pumpUntil ([&] { return ! browser->libraryActionTargetOf (rowNamed (rig, *browser, "Cold Pad")).preset.hidden; }))
        << "the row loses its \"[hidden] \" prefix with the manager's notification";

    // Restoring everything needs no target, so an empty one is enough.
    browser->libraryActionsHandler ({}) (libraryAction::restoreAll);
    EXPECT_FALSE (rig.presetNamed ("Dark Lead").hidden);
}

TEST (PresetBrowserLibraryActions, SaveCallsTheOwnerAndARescanClearsTheStatus)
{
    BrowserRig rig;
    auto browser = rig.open();
    const auto handler = browser->libraryActionsHandler ({});
    handler (libraryAction::save); // no callback set: nothing
    int saves = 0;
    browser->onSaveRequested = [&] { ++saves; };
    handler (libraryAction::save);
    EXPECT_EQ (saves, 1);

    // The failure is provoked to leave a text in the status line, which the next two answers need:
    // 0, a dismissed menu, must keep it and a rescan must clear it.
    handler (libraryAction::hideOrRestore); // no preset: the manager's reason
    ASSERT_TRUE (browser->getStatusText().isNotEmpty());
    handler (0);
    EXPECT_TRUE (browser->getStatusText().isNotEmpty()) << "a dismissed menu does nothing";
    handler (libraryAction::rescan);
    EXPECT_TRUE (browser->getStatusText().isEmpty());
    EXPECT_TRUE (rig.manager().isScanning());
    // Lets the scan started by the handler finish before the rig goes out of scope.
    ASSERT_TRUE (test::waitForInstalledScan (rig.manager()));
}

TEST (PresetBrowserLibraryActions, AnAnswerAfterItsPresetVanishedOpensNothingAndHidingSaysSo)
{
    BrowserRig rig;
    auto browser = rig.open();
    // The target is taken while the preset exists and used after its file is deleted and the
    // library rescanned, as when a menu stays open during a scan.
    const auto target = browser->libraryActionTargetOf (rowNamed (rig, *browser, "Cold Pad"));
    ASSERT_TRUE (rig.library.userFile ("Cold Pad", "PAD").deleteFile());
    rig.rescan();
    ASSERT_EQ (rig.indexOf ("Cold Pad"), -1);

    browser->libraryActionsHandler (target) (libraryAction::hideOrRestore);
    EXPECT_EQ (browser->getStatusText(), "That preset no longer exists.");
    // Both dialog builders look the identity up again and return nothing when it is gone. The menu
    // route below must then leave the browser without an open dialog.
    EXPECT_FALSE (browser->editDetailsDialog (target.preset.identity).has_value());
    EXPECT_FALSE (browser->deleteUserPresetDialog (target.preset.identity).has_value());
    browser->libraryActionsHandler (target) (libraryAction::editDetails);
    browser->libraryActionsHandler (target) (libraryAction::deletePreset);
    EXPECT_EQ (browser->getDialog(), nullptr);
}

TEST (PresetBrowserLibraryActions, AnAnswerAfterAReorderingRescanActsOnTheSameIdentity)
{
    BrowserRig rig;
    auto browser = rig.open();
    const auto row = rowNamed (rig, *browser, "Bright Bass");
    const auto target = browser->libraryActionTargetOf (row);
    // The new name sorts ahead of the existing ones and pushes "Bright Bass" off its row. An
    // answer that went by row number would now reach another preset, so both checks below go by
    // identity.
    test::writePreset (rig.library.folders.user.getChildFile ("PAD/Aaa First.quorvanepreset"), "Aaa First", "PAD");
    rig.rescan();
    ASSERT_NE (rig.names (*browser)[row], "Bright Bass") << "the list moved under the menu";

    const auto edit = browser->editDetailsDialog (target.preset.identity);
    ASSERT_TRUE (edit.has_value());
    EXPECT_EQ (edit->plan.fields[0].initial, "Bright Bass");

    browser->libraryActionsHandler (target) (libraryAction::hideOrRestore);
    EXPECT_TRUE (rig.presetNamed ("Bright Bass").hidden);
    EXPECT_FALSE (rig.presetNamed ("Aaa First").hidden);
}

TEST (PresetBrowserLibraryActions, TheEditDialogHoldsThePresetAndSavesItsChanges)
{
    BrowserRig rig;
    auto browser = rig.open();
    const auto bass = rig.presetNamed ("Bright Bass");
    const auto pending = browser->editDetailsDialog (bass.identity);
    ASSERT_TRUE (pending.has_value());
    const auto& plan = pending->plan;
    EXPECT_EQ (plan.title, "Edit preset details");
    EXPECT_EQ (plan.message, "Edit the selected preset without changing its sound. Type a new category or bank to create one.");
    // Stops here on a wrong count, because the checks below index the fields by position. That
    // order is fixed: name, author, category, bank, comment.
    ASSERT_EQ (plan.fields.size(), 5u);
    const struct
    {
        const char *key, *label;
        juce::String initial;
        bool choice;
    } expected[] = { { "name", "Name", bass.name, false },
                     { "author", "Author", bass.author, false },
                     { "category", "Category (type or choose)", bass.sourceCategory, true },
                     { "bank", "Bank (type or choose)", "Night", true },
                     { "comment", "Description", bass.comment, false } };
    for (size_t i = 0; i < plan.fields.size(); ++i)
    {
        SCOPED_TRACE (expected[i].key);
        EXPECT_EQ (plan.fields[i].key, expected[i].key);
        EXPECT_EQ (plan.fields[i].label, expected[i].label);
        EXPECT_EQ (plan.fields[i].initial, expected[i].initial);
        EXPECT_EQ (plan.fields[i].choice, expected[i].choice);
    }
    EXPECT_EQ (plan.fields[2].initial, bass.sourceCategory) << "the category as written in the file";
    EXPECT_EQ (plan.fields[2].entries, rig.manager().getCategoryNames());
    EXPECT_EQ (plan.fields[3].entries, rig.manager().getBankNames());
    EXPECT_EQ (plan.fields[4].maxLength, 2048);
    ASSERT_EQ (plan.buttons.size(), 2u);
    EXPECT_EQ (plan.buttons[0].text, "Save changes");
    EXPECT_EQ (plan.buttons[1].text, "Cancel");
    // A key code of 0 means that no key is bound to the button. Cancel has none here, whereas the
    // delete dialogs bind Escape to theirs.
    EXPECT_EQ (plan.buttons[0].keyCode, 0);
    EXPECT_EQ (plan.buttons[1].keyCode, 0);

    // An answer is not a button index: 1 stands for buttons[0], "Save changes", and 0 for
    // cancelling. The name sent along with a cancel must be ignored.
    pending->onAnswer ({ 0, { { "name", "Ignored" } } });
    EXPECT_TRUE (browser->getStatusText().isEmpty());
    // The spaces around the name are trimmed before saving, so the list shows "Deep Bass". The
    // status is set at once, but the new row only arrives with the pumped messages.
    pending->onAnswer ({ 1, { { "name", "  Deep Bass  " }, { "author", "Me" }, { "category", "bass" }, { "bank", "Night" }, { "comment", "" } } });
    EXPECT_EQ (browser->getStatusText(), "Preset details saved.");
    ASSERT_TRUE (pumpUntil ([&] { return rig.names (*browser).contains ("Deep Bass"); }));
    EXPECT_FALSE (rig.names (*browser).contains ("Bright Bass"));
}

TEST (PresetBrowserLibraryActions, DeletingAUserPresetRemovesItsFileAndARefusalShowsTheManagersText)
{
    BrowserRig rig ({ preset ("Factory Keys", "KEYS") });
    auto browser = rig.open();
    // Factory presets cannot be deleted, so no dialog is built for them even when their identity
    // is passed directly, past the disabled menu item.
    EXPECT_FALSE (browser->deleteUserPresetDialog (rig.presetNamed ("Factory Keys").identity).has_value());

    const auto cold = rig.presetNamed ("Cold Pad");
    auto pending = browser->deleteUserPresetDialog (cold.identity);
    ASSERT_TRUE (pending.has_value());
    EXPECT_EQ (pending->plan.title, "Delete user preset");
    EXPECT_EQ (pending->plan.message, "Delete Cold Pad from your user library? This removes its saved preset file.");
    ASSERT_EQ (pending->plan.buttons.size(), 2u);
    EXPECT_EQ (pending->plan.buttons[0].text, "Delete");
    EXPECT_EQ (pending->plan.buttons[0].keyCode, 0);
    EXPECT_EQ (pending->plan.buttons[1].keyCode, juce::KeyPress::escapeKey);

    // Marks an import as running so that the manager refuses the deletion. The refusal must leave
    // the file in place and show the manager's own error text.
    rig.manager().setImportRunningForTesting (true);
    pending->onAnswer ({ 1, {} });
    EXPECT_EQ (browser->getStatusText(), rig.manager().getLastError());
    EXPECT_TRUE (browser->getStatusText().isNotEmpty());
    EXPECT_TRUE (rig.library.userFile ("Cold Pad", "PAD").existsAsFile());
    rig.manager().setImportRunningForTesting (false);

    // The same pending dialog is answered a second time. The handler looks at the manager's state
    // when it is called, so the deletion goes through once the flag is off.
    pending->onAnswer ({ 1, {} });
    EXPECT_EQ (browser->getStatusText(), "User preset deleted.");
    EXPECT_FALSE (rig.library.userFile ("Cold Pad", "PAD").exists());
}

TEST (PresetBrowserLibraryActions, ExportsReportTheirOutcomeAndAnEmptyChoiceDoesNothing)
{
    BrowserRig rig;
    auto browser = rig.open();
    const auto& temp = rig.settings.temp;
    // An empty file is what a cancelled file chooser hands back; it must produce neither an export
    // nor a message.
    browser->exportChoiceHandler ({}) (juce::File());
    EXPECT_TRUE (browser->getStatusText().isEmpty());

    // An empty bank name exports the whole library. The extension is added when missing, so "mine"
    // becomes "mine.quorvanebank", while "night.quorvanebank" below keeps its name.
    browser->exportChoiceHandler ({}) (temp.file ("mine"));
    EXPECT_EQ (browser->getStatusText(), "Curated library exported. Hidden presets were excluded.");
    EXPECT_TRUE (temp.file ("mine.quorvanebank").existsAsFile());

    browser->exportChoiceHandler ("Night") (temp.file ("night.quorvanebank"));
    EXPECT_EQ (browser->getStatusText(), "Selected bank exported.");
    EXPECT_TRUE (temp.file ("night.quorvanebank").existsAsFile());

    // The handler can outlive the browser, as when a file chooser is still open while the browser
    // closes. It must notice that and write no file.
    auto handler = browser->exportChoiceHandler ({});
    browser.reset();
    handler (temp.file ("after"));
    EXPECT_FALSE (temp.file ("after.quorvanebank").exists()) << "nothing once the browser is gone";
}

TEST (PresetBrowserLibraryActions, TheUserFolderIsCreatedAndRevealedOrItsFailureShown)
{
    BrowserRig rig;
    juce::Array<juce::File> revealed;
    // Replaces the global revealer so that no file manager opens and the folders can be recorded.
    // The lambda refers to a local array, so the previous revealer has to be put back before this
    // test ends.
    const auto previous = replaceFolderRevealer ([&] (const juce::File& folder) { revealed.add (folder); });
    auto browser = rig.open();
    const auto user = rig.library.folders.user;
    ASSERT_TRUE (platform::deleteRecursively (user));
    browser->libraryActionsHandler ({}) (libraryAction::openFolder);
    EXPECT_TRUE (user.isDirectory());
    EXPECT_EQ (revealed, juce::Array<juce::File> { user });

    ASSERT_TRUE (platform::deleteRecursively (user));
    // A plain file at the folder's path keeps the directory from being created. The button must
    // then report the reason and reveal nothing, so the count stays at 1.
    ASSERT_TRUE (user.replaceWithText ("not a folder"));
    child (*browser, "preset.browser.open-user-folder").onClick();
    const auto prefix = "Could not open " + user.getFullPathName() + ": ";
    EXPECT_TRUE (browser->getStatusText().startsWith (prefix)) << browser->getStatusText();
    EXPECT_GT (browser->getStatusText().length(), prefix.length()) << "the reason follows";
    EXPECT_EQ (revealed.size(), 1);
    replaceFolderRevealer (previous);
}

TEST (PresetBrowserLibraryActions, DropsGoToTheOwnerOrStartAnImportThatReportsItsOutcome)
{
    BrowserRig rig;
    auto browser = rig.open();
    const auto source = rig.settings.temp.file ("Dropped");
    test::writePreset (source.getChildFile ("LEAD/Dropped Lead.quorvanepreset"), "Dropped Lead", "LEAD");
    const juce::StringArray drop { source.getFullPathName() };
    EXPECT_TRUE (browser->isInterestedInFileDrag (drop));
    // A single path is accepted and two are refused, even if both name the same folder.
    EXPECT_FALSE (browser->isInterestedInFileDrag ({ source.getFullPathName(), source.getFullPathName() }));

    browser->filesDropped ({ rig.settings.temp.file ("notes.txt").getFullPathName() }, 0, 0);
    EXPECT_TRUE (browser->getStatusText().isEmpty());

    juce::Array<juce::File> handed;
    // With this callback set, the dropped folder goes to the owner and the browser neither starts
    // an import nor changes its status. Setting it back to null brings in the browser's own
    // import.
    browser->importBank = [&] (const juce::File& file) { handed.add (file); };
    browser->filesDropped (drop, 10, 10);
    EXPECT_EQ (handed, juce::Array<juce::File> { source });
    EXPECT_TRUE (browser->getStatusText().isEmpty());
    EXPECT_FALSE (rig.manager().isImportRunning());
    browser->importBank = nullptr;

    rig.manager().setImportRunningForTesting (true);
    browser->filesDropped (drop, 10, 10);
    EXPECT_EQ (browser->getStatusText(), "Another bank is still importing.");
    rig.manager().setImportRunningForTesting (false);

    browser->filesDropped (drop, 10, 10);
    EXPECT_EQ (browser->getStatusText(), "Importing bank...");
    // Waits for any other text, not for the success message, so a failed import shows its actual
    // message in the next check instead of running into the time limit.
    ASSERT_TRUE (pumpUntil ([&] { return browser->getStatusText() != "Importing bank..."; }));
    EXPECT_EQ (browser->getStatusText(), "Presets imported. Choose their bank under Sound Banks.");
}

TEST (PresetBrowserLibraryActions, AnImportCompletionAfterTheBrowserWentDoesNothing)
{
    BrowserRig rig;
    auto browser = rig.open();
    const auto source = rig.settings.temp.file ("Late");
    test::writePreset (source.getChildFile ("PAD/Late Pad.quorvanepreset"), "Late Pad", "PAD");
    browser->filesDropped ({ source.getFullPathName() }, 0, 0);
    ASSERT_TRUE (rig.manager().isImportRunning());
    // The browser goes while its import is still running, so the completion finds no browser to
    // report to. Pumping to the end of the import, and once more for messages still queued,
    // delivers that completion inside this test.
    browser.reset();
    EXPECT_TRUE (pumpUntil ([&] { return ! rig.manager().isImportRunning(); }));
    test::pumpPendingMessages();
}

TEST (PresetBrowserLibraryActions, MenuAnswersAfterTheBrowserWentDoNothing)
{
    BrowserRig rig;
    auto browser = rig.open();
    // One handler of each kind is made while the browser lives and called after it is gone. The
    // manager survives in the rig, so a handler that still acted would leave a hidden or renamed
    // preset to find.
    auto library = browser->libraryActionsHandler (browser->libraryActionTargetOf (0));
    auto bank = browser->bankActionsHandler ("Night");
    const auto edit = browser->editDetailsDialog (rig.presetNamed ("Amber Pad").identity);
    browser.reset();
    library (libraryAction::hideOrRestore);
    library (libraryAction::toggleHidden);
    bank (bankAction::deleteBank);
    edit->onAnswer ({ 1, { { "name", "Renamed" } } });
    EXPECT_FALSE (rig.presetNamed ("Amber Pad").hidden);
    EXPECT_EQ (rig.indexOf ("Renamed"), -1);
}

// The bank library with a second bank, "Day", and a browser over it.
struct BankRig
{
    // The second bank's file is written before start(), so the library has both banks from the
    // beginning and no test needs a rescan.
    BankRig()
    {
        test::writePreset (bank.folders.user.getChildFile ("Day/PAD/Morning.quorvanepreset"), "Morning", "PAD", "Day");
        bank.start();
    }
    // Opens in single-bank mode; an empty name shows the bank folders instead of one bank. The
    // browser works on the rig's manager, so the rig must outlive it.
    std::unique_ptr<PresetBrowser> open (const juce::String& shown)
    {
        PresetBrowserState state;
        state.mode = int (BrowseMode::singleBank);
        state.collection = shown;
        return std::make_unique<PresetBrowser> (bank.manager(), settings.temp.file ("favorites.settings"), state);
    }
    test::PresetBrowserSettingsFolder settings;
    test::BankLibrary bank;
};

TEST (PresetBrowserBankActions, TheMenuNamesTheBankAndOffersDeletionOnlyWhenTheCheckPasses)
{
    BankRig rig;
    auto browser = rig.open ({});
    const auto menu = browser->bankActionsMenu (test::BankLibrary::kBank);
    // The heading is read through the iterator because linesOf drops items without an id.
    // getItem() is valid only after next() has returned true, hence the ASSERT.
    juce::PopupMenu::MenuItemIterator it (menu);
    ASSERT_TRUE (it.next());
    EXPECT_TRUE (it.getItem().isSectionHeader);
    EXPECT_EQ (it.getItem().text, test::BankLibrary::kBank);
    auto lines = linesOf (menu);
    EXPECT_EQ (lines[bankAction::exportBank].text, "Export Bank...");
    EXPECT_TRUE (lines[bankAction::exportBank].enabled);
    EXPECT_EQ (lines[bankAction::deleteBank].text, "Delete Bank...");
    EXPECT_TRUE (lines[bankAction::deleteBank].enabled);

    // This bank fails the deletion check, which merely disables the item. The check's error must
    // not reach the status line, since opening a menu is not an attempt to delete.
    lines = linesOf (browser->bankActionsMenu ("Classic Analog"));
    EXPECT_FALSE (lines[bankAction::deleteBank].enabled);
    EXPECT_TRUE (browser->getStatusText().isEmpty()) << "the menu's check shows no error";
}

TEST (PresetBrowserBankActions, DeletingTheShownBankSwitchesToTheBankFolders)
{
    BankRig rig;
    auto browser = rig.open (test::BankLibrary::kBank);
    const auto pending = browser->deleteBankDialog (test::BankLibrary::kBank);
    ASSERT_TRUE (pending.has_value());
    EXPECT_EQ (pending->plan.title, "Delete Bank");
    EXPECT_EQ (pending->plan.message, deleteBankMessage (rig.bank.confirm()));
    EXPECT_TRUE (pending->plan.message.contains ("Recoverable files are kept"));
    ASSERT_EQ (pending->plan.buttons.size(), 2u);
    EXPECT_EQ (pending->plan.buttons[0].text, "Delete Bank");
    EXPECT_EQ (pending->plan.buttons[0].keyCode, 0);
    EXPECT_EQ (pending->plan.buttons[1].text, "Cancel");
    EXPECT_EQ (pending->plan.buttons[1].keyCode, juce::KeyPress::escapeKey);

    pending->onAnswer ({ 0, {} });
    EXPECT_EQ (browser->getState().collection, test::BankLibrary::kBank);
    pending->onAnswer ({ 1, {} });
    EXPECT_EQ (browser->getStatusText(), "Bank removed. Recoverable preset files were retained in Deleted QUORVANE Banks.");
    // The shown bank is gone, so its name is cleared while the mode stays singleBank. That pair of
    // values is the bank folder view, not a return to the preset list.
    EXPECT_TRUE (browser->getState().collection.isEmpty());
    EXPECT_EQ (browser->getState().mode, int (BrowseMode::singleBank));
    ASSERT_TRUE (pumpUntil ([&] { return rig.bank.countInBank() == 0; }));
    juce::StringArray banks;
    // Rows hold preset indices, and in the folder view a row's preset supplies the bank's name. A
    // single "Day" shows that the deleted bank has left the list.
    for (const auto index : browser->getRows())
        banks.add (rig.bank.manager().getPreset (index).bank);
    EXPECT_EQ (banks, juce::StringArray { "Day" });
}

TEST (PresetBrowserBankActions, DeletingAnotherBankKeepsTheView)
{
    BankRig rig;
    auto browser = rig.open ("Day");
    const auto pending = browser->deleteBankDialog (test::BankLibrary::kBank);
    ASSERT_TRUE (pending.has_value());
    // The deleted bank is not the one on view, so the answer must change neither the collection
    // nor the mode.
    pending->onAnswer ({ 1, {} });
    EXPECT_EQ (browser->getState().collection, "Day");
    EXPECT_EQ (browser->getState().mode, int (BrowseMode::singleBank));
}

TEST (PresetBrowserBankActions, ABankThatStoppedBeingDeletableShowsTheReasonAndOpensNoDialog)
{
    BankRig rig;
    auto browser = rig.open ({});
    EXPECT_TRUE (linesOf (browser->bankActionsMenu (test::BankLibrary::kBank))[bankAction::deleteBank].enabled);
    // The bank passes the check when the menu is built and fails it when the dialog is requested,
    // so the dialog route has to check again by itself.
    rig.bank.manager().setImportRunningForTesting (true);
    juce::String reason;
    state::PresetManager::BankDeleteConfirmation unused;
    // Fetches the expected text from the manager, which keeps this test independent of its
    // wording.
    EXPECT_FALSE (rig.bank.manager().checkBankDeletable (test::BankLibrary::kBank, unused, reason));
    EXPECT_FALSE (browser->deleteBankDialog (test::BankLibrary::kBank).has_value());
    EXPECT_EQ (browser->getStatusText(), reason);
    browser->confirmDeleteBank (test::BankLibrary::kBank);
    EXPECT_EQ (browser->getDialog(), nullptr);
    rig.bank.manager().setImportRunningForTesting (false);
}

TEST (PresetBrowserBankActions, ExportingABankWithASkinShowsTheVerifiersMessage)
{
    BankRig rig;
    auto browser = rig.open ({});
    const auto target = rig.settings.temp.file ("night.quorvanebank");
    juce::String expected;
    // Exports the same bank directly to a second file to learn the manager's message. The
    // browser's export must then show exactly that text.
    const bool exported = rig.bank.manager().exportSelectedBank (rig.settings.temp.file ("direct.quorvanebank"),
                                                                 test::BankLibrary::kBank, expected);
    browser->exportChoiceHandler (test::BankLibrary::kBank) (target);
    EXPECT_FALSE (exported) << "a bank skin fails the verifier until its readers exist";
    EXPECT_EQ (browser->getStatusText(), expected);
    EXPECT_TRUE (expected.isNotEmpty());
}
} // namespace
} // namespace tarvelo::ui

/*
 * Checks the functions behind the preset browser's library menu and file actions by their return
 * values, with no component on screen. One table feeds hand-built menu contexts to
 * libraryMenuItems and compares the order, enabled ids, ticked ids and wording that come back. The
 * remaining tests compare the bank deletion messages, the export paths and titles, and the verdict
 * on dropped paths.
 */
#include "pages/presets/PresetBrowserActions.h"

#include "support/PresetLibraryFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace tarvelo::ui
{
namespace
{
using namespace libraryAction;

// Builds a preset that is not a factory one; the factory case copies it and flips the flag. An
// empty bank gives a preset that belongs to no bank, which matters for the bank export item.
state::PresetMetadata userPreset (bool hidden = false, const juce::String& bank = "Night")
{
    state::PresetMetadata preset;
    preset.name = "Cold Pad";
    preset.bank = bank;
    preset.factory = false;
    preset.hidden = hidden;
    return preset;
}

// An empty shownBank falls back to the preset's own bank, so presetRow (userPreset()) shows
// "Night". If the preset has no bank either, the shown bank stays empty and exportBank is expected
// to be disabled.
LibraryActionTarget presetRow (const state::PresetMetadata& preset, const juce::String& shownBank = {})
{
    return { preset, true, shownBank.isNotEmpty() ? shownBank : preset.bank };
}

LibraryActionTarget noPreset (const juce::String& shownBank = {})
{
    return { {}, false, shownBank };
}

struct MenuCase
{
    const char* what;
    // As the cases use them, the four flags after the target mean: hidden presets shown, scan
    // running, list loaded, save callback present.
    LibraryMenuContext context;
    std::set<int> enabled;
    std::set<int> ticked;
    const char* hideText;
};

// Baseline that the cases adjust; despite the name, rescan drops out during a scan and
// exportLibrary before the list has loaded. It has to stand above kMenuCases, since these objects
// are initialised in the order they are defined and the table copies this set.
const std::set<int> kAlways { openFolder, toggleHidden, restoreAll, rescan, exportLibrary };

// Takes the set by value, so the edits land in a copy and kAlways stays the same for the next
// case.
std::set<int> with (std::set<int> ids, std::initializer_list<int> more)
{
    ids.insert (more);
    return ids;
}

std::set<int> without (std::set<int> ids, std::initializer_list<int> fewer)
{
    for (const auto id : fewer)
        ids.erase (id);
    return ids;
}

// The row and the shown bank act separately: a shown bank without a preset adds exportBank alone,
// giving six enabled ids. A factory preset differs from a user preset by losing deletePreset. A
// hidden preset enables the same items as a visible one, but the hide item's text turns to
// Restore.
const MenuCase kMenuCases[] = {
    { "no preset row", { noPreset(), false, false, true, false }, kAlways, {}, "Hide selected preset" },
    { "no preset row with a shown bank", { noPreset ("Night"), false, false, true, false }, with (kAlways, { exportBank }), {},
      "Hide selected preset" },
    { "a user preset row", { presetRow (userPreset()), false, false, true, false },
      with (kAlways, { hideOrRestore, editDetails, deletePreset, exportBank }), {}, "Hide selected preset" },
    { "a user preset of no bank, none shown", { presetRow (userPreset (false, {})), false, false, true, false },
      with (kAlways, { hideOrRestore, editDetails, deletePreset }), {}, "Hide selected preset" },
    { "a factory preset row", { presetRow ([] { auto p = userPreset(); p.factory = true; return p; }()), false, false, true, false },
      with (kAlways, { hideOrRestore, editDetails, exportBank }), {}, "Hide selected preset" },
    { "a hidden preset while hidden ones are shown", { presetRow (userPreset (true)), true, false, true, false },
      with (kAlways, { hideOrRestore, editDetails, deletePreset, exportBank }), { toggleHidden }, "Restore selected preset" },
    { "while scanning", { noPreset(), false, true, true, false }, without (kAlways, { rescan }), {}, "Hide selected preset" },
    { "before the list has loaded", { noPreset ("Night"), false, false, false, false }, without (kAlways, { exportLibrary }), {},
      "Hide selected preset" },
    { "with a save callback", { noPreset(), false, false, true, true }, with (kAlways, { save }), {}, "Hide selected preset" },
};

TEST (PresetBrowserActions, LibraryMenuItemsFollowTheRowTheFlagsAndTheShownBank)
{
    for (const auto& c : kMenuCases)
    {
        SCOPED_TRACE (c.what);
        std::vector<int> order;
        std::set<int> enabled, ticked;
        juce::String hideText;
        for (const auto& item : libraryMenuItems (c.context))
        {
            order.push_back (item.id);
            // Entries of id 0 occur twice in the expected order, so they are kept out of the
            // enabled set, where they could add an id that no case lists.
            if (item.enabled && item.id != 0)
                enabled.insert (item.id);
            if (item.ticked)
                ticked.insert (item.id);
            if (item.id == hideOrRestore)
                hideText = item.text;
        }
        // The same twelve entries are expected in every case: a state that rules an item out
        // disables it instead of removing it, so positions do not move.
        EXPECT_EQ (order, (std::vector<int> { 9, 10, 0, 1, 2, 6, 0, 3, 4, 8, 5, 7 }));
        EXPECT_EQ (enabled, c.enabled);
        EXPECT_EQ (ticked, c.ticked);
        EXPECT_EQ (hideText, c.hideText);
    }
}

TEST (PresetBrowserActions, BankDeletionTextsNameWhatStays)
{
    state::PresetManager::BankDeleteConfirmation deletion { "Night Drive", "ab", 3, false };
    EXPECT_EQ (deleteBankMessage (deletion),
               "Remove 'Night Drive' and its 3 presets from the library? Recoverable files are kept in Deleted QUORVANE "
               "Banks beside your user folder. Your currently playing sound stays loaded.");
    EXPECT_EQ (bankDeletedText (deletion), "Bank removed. Recoverable preset files were retained in Deleted QUORVANE Banks.");
    // With this flag set the same deletion must promise something else: the package stays
    // installed and the bank can be brought back, whereas the texts above speak of recoverable
    // files kept in a separate folder.
    deletion.installed = true;
    EXPECT_EQ (deleteBankMessage (deletion),
               "Remove 'Night Drive' and its 3 presets from the library? The package and its shared sounds/skins stay "
               "installed. Restore hidden presets brings this bank back. Your currently playing sound stays loaded.");
    EXPECT_EQ (bankDeletedText (deletion),
               "Bank removed from the browser. Shared content was retained; Restore hidden presets brings it back.");
}

TEST (PresetBrowserActions, ExportFilesLieBesideTheUserFolderWithTheBankExtension)
{
    test::PresetFolders folders;
    const auto beside = [&] (const juce::String& name) { return folders.user.getSiblingFile (name); };
    EXPECT_EQ (defaultExportFile ({}), beside ("QUORVANE Curated.quorvanebank"));
    EXPECT_EQ (defaultExportFile ("Deep Bass"), beside ("Deep Bass.quorvanebank"));
    const auto awkward = defaultExportFile ("A/B: C");
    // The expectation runs the name through JUCE's createLegalFileName, so it holds whichever
    // characters that function drops. The two checks after it do not depend on it: no slash may
    // survive and push the file into a subfolder.
    EXPECT_EQ (awkward, beside (juce::File::createLegalFileName ("A/B: C") + ".quorvanebank"));
    EXPECT_EQ (awkward.getParentDirectory(), folders.user.getParentDirectory());
    EXPECT_FALSE (awkward.getFileName().containsAnyOf ("/:"));

    EXPECT_EQ (exportChooserTitle ({}), "Export curated QUORVANE library");
    EXPECT_EQ (exportChooserTitle ("Deep Bass"), "Export Deep Bass");
    // The extension is appended when missing and not doubled when present, so both names end at
    // the same file.
    EXPECT_EQ (exportTargetOf (folders.temp.file ("mine")), folders.temp.file ("mine.quorvanebank"));
    EXPECT_EQ (exportTargetOf (folders.temp.file ("mine.quorvanebank")), folders.temp.file ("mine.quorvanebank"));
}

TEST (PresetBrowserActions, ADropTakesOneFolderOrOneFileOfTheImportKinds)
{
    test::ScopedTempFolder temp;
    const auto path = [&] (const char* name) { return temp.file (name).getFullPathName(); };
    // The folder has no extension to go by, so it has to exist on disk. This test writes none of
    // the other paths.
    temp.file ("folder").createDirectory();
    // Two banks are refused though either would do alone, so the count matters as well as the
    // kind. sounds.ZIP and lib.QuorvaneLibrary show that letter case is ignored,
    // bank.quorvanebank.txt that the last extension decides, and relative.zip that a good
    // extension does not help a path that is not absolute.
    const struct
    {
        juce::StringArray files;
        bool accepted;
    } cases[] = {
        { { path ("a.quorvanebank"), path ("b.quorvanebank") }, false },
        { { path ("notes.txt") }, false },
        { { path ("sounds.ZIP") }, true },
        { { path ("folder") }, true },
        { { path ("one.quorvanepreset") }, true },
        { { path ("lib.QuorvaneLibrary") }, true },
        { { path ("look.quorvaneskin") }, true },
        { { path ("bank.quorvanebank") }, true },
        { { path ("bank.quorvanebank.txt") }, false },
        { { "relative.zip" }, false },
        { {}, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (isBankImportDrop (c.files), c.accepted) << c.files.joinIntoString (", ");
}
} // namespace
} // namespace tarvelo::ui

/*
 * Edits preset details through a PresetManager over a library of files and checks the result in
 * three places: the file on disk, the manager's list, and the processor's record of the selected
 * preset. An edit of a user preset rewrites its own file, while an edit of a factory preset writes
 * a copy to the user folder and hides the original. Several tests look at the list right after the
 * edit and again after waitForInstalledScan, so the immediate update must agree with what a fresh
 * scan finds. Refused edits are compared with a snapshot taken just before them.
 */
#include "presets/PresetManager.h"

#include "parameters/ParameterLookup.h"
#include "presets/PresetCuration.h"
#include "processor/TarveloAudioProcessor.h"
#include "support/PresetSaveFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace tarvelo::state
{
namespace
{
using test::PresetLibrary;
using test::repeated;

// The dash is not ASCII, so the text must go through fromUTF8. The bounds it names are pinned
// below by the first lengths refused: 65, 129 and 2,049 characters.
const auto kBadDetails = juce::String::fromUTF8 ("Use names of 1\u2013" "64 characters without path separators, an author "
                                                 "under 129 characters and a description under 2049.");
const juce::String kSelectAgain ("The selected preset is no longer available. Select it again.");
// The parameter that is moved to make a loaded preset count as modified.
const int kOscLevel = parameterIndexOf (std::string_view ("osc1.level"));

// Filled by position, so the member order matters. Trailing members may be left out and are then
// empty: { "X", "PAD" } is an edit with no bank, author or comment.
struct Details
{
    juce::String name, category, bank, author, comment;
};

// Passes the details on in the order editPresetDetails takes them. On refusal the result is false
// and the cause is in error.
bool edit (PresetManager& manager, int position, const Details& d, juce::String& error)
{
    return manager.editPresetDetails (position, d.name, d.category, d.bank, d.author, d.comment, error);
}

// The user entries named so.
int countNamed (PresetManager& manager, const juce::String& name)
{
    // Factory entries are skipped, so a factory preset that shares the name does not hide a
    // missing or doubled user entry.
    int count = 0;
    for (int i = 0; i < manager.getNumPresets(); ++i)
        count += manager.getPreset (i).name == name && ! manager.getPreset (i).factory ? 1 : 0;
    return count;
}

// The folder and file name come from the edit that first made the copy. "PAD" and "Glass Edit"
// give "Edited Factory/PAD/Glass Edit.quorvanepreset", and later renames leave that path alone.
juce::File editedCopy (const PresetLibrary& library, const juce::String& category, const juce::String& name)
{
    return library.folders.user.getChildFile ("Edited Factory/" + category + "/" + name + ".quorvanepreset");
}
} // namespace

TEST (PresetEdit, AFactoryPresetIsCopiedUnderEditedFactoryAndHiddenAndASecondEditRewritesTheCopyInPlace)
{
    PresetLibrary library ({ { "Warm", "PAD" } }, { { "Glass", "PAD" } });
    auto processor = library.makeProcessor();
    auto& manager = processor->getPresetManager();
    const auto factoryFile = library.factoryFile ("Glass");
    const auto factoryText = factoryFile.loadFileAsString();

    // Starts with text in it, so the check after the edit proves that success clears the message.
    juce::String error ("not cleared");
    ASSERT_TRUE (edit (manager, PresetLibrary::indexOf (manager, "Glass", true),
                       { " Glass Edit ", " pad ", "", " Me ", " First words" }, error))
        << error;
    EXPECT_TRUE (error.isEmpty());
    // The path already uses the normalised details: " Glass Edit " is trimmed and " pad " becomes
    // "PAD". An empty bank turns into "User Presets" and the author is trimmed, but the
    // description keeps its leading space.
    const auto copy = editedCopy (library, "PAD", "Glass Edit");
    const auto copyText = copy.loadFileAsString();
    const auto document = test::parsePreset (copyText);
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getStringAttribute ("name"), "Glass Edit");
    EXPECT_EQ (document->getStringAttribute ("category"), "PAD");
    EXPECT_EQ (document->getStringAttribute ("bank"), "User Presets");
    EXPECT_EQ (document->getStringAttribute ("author"), "Me");
    EXPECT_EQ (document->getStringAttribute ("comment"), " First words");
    // The copy is written with CRLF line ends, and the reader must still accept it.
    EXPECT_TRUE (copyText.contains ("\r\n"));
    EXPECT_TRUE (test::presetReadError (copyText).isEmpty());
    // Hiding is a matter of the stored identity list alone. The factory file must keep its text,
    // and its entry stays in the list with the hidden flag set.
    EXPECT_EQ (factoryFile.loadFileAsString(), factoryText);
    EXPECT_EQ (manager.getHiddenIdentities(), juce::StringArray ("factory:PAD:Glass"));
    EXPECT_TRUE (manager.getPreset (PresetLibrary::indexOf (manager, "Glass", true)).hidden);
    const auto listed = manager.getPreset (PresetLibrary::indexOf (manager, "Glass Edit"));
    EXPECT_EQ (listed.identity, "user:PAD:Glass Edit");
    EXPECT_EQ (listed.bank, "User Presets");
    EXPECT_EQ (listed.author, "Me");
    EXPECT_FALSE (listed.hidden);

    // The position is now that of the copy, so this edit takes the user preset path and rewrites
    // the file. The new bank "Night" changes the stored details without creating a folder of that
    // name, and no second identity is hidden.
    ASSERT_TRUE (edit (manager, listed.position, { "Glass Two", "PAD", "Night", "Me", "Second" }, error)) << error;
    const auto copies = copy.getParentDirectory().findChildFiles (juce::File::findFiles, false);
    ASSERT_EQ (copies.size(), 1);
    EXPECT_EQ (copies[0], copy); // the file keeps its name
    EXPECT_TRUE (copy.loadFileAsString().contains ("name=\"Glass Two\""));
    EXPECT_FALSE (library.folders.user.getChildFile ("Night").exists());
    EXPECT_EQ (manager.getHiddenIdentities(), juce::StringArray ("factory:PAD:Glass"));
    EXPECT_EQ (countNamed (manager, "Glass Edit"), 0);
    EXPECT_EQ (manager.getPreset (PresetLibrary::indexOf (manager, "Glass Two")).bank, "Night");

    // Up to here the list reflects the edit's own update. The scan builds it again from the files,
    // which must not bring back the old name or lose the hidden flag.
    ASSERT_TRUE (test::waitForInstalledScan (manager));
    EXPECT_EQ (countNamed (manager, "Glass Two"), 1);
    EXPECT_EQ (countNamed (manager, "Glass Edit"), 0);
    EXPECT_TRUE (manager.getPreset (PresetLibrary::indexOf (manager, "Glass", true)).hidden);
}

TEST (PresetEdit, AUserPresetKeepsItsFileAndAPresetOfTheLegacyFolderIsCopiedUnhiddenUnderItsOwnName)
{
    PresetLibrary library ({ { "Warm", "PAD" } }, {});
    // Written before the processor is made, so that the manager's first list contains it.
    test::writePreset (library.folders.legacy.getChildFile ("LEAD/Old.quorvanepreset"), "Old", "LEAD");
    auto processor = library.makeProcessor();
    auto& manager = processor->getPresetManager();
    const auto warmFile = library.userFile ("Warm", "PAD");

    juce::String error;
    // The category changes from PAD to another word, yet the file must stay in the PAD folder and
    // remain the single file there.
    ASSERT_TRUE (edit (manager, PresetLibrary::indexOf (manager, "Warm"), { "Warmer", "WQZE", "", "", "" }, error))
        << error;
    EXPECT_TRUE (warmFile.loadFileAsString().contains ("name=\"Warmer\""));
    EXPECT_EQ (library.folders.user.getChildFile ("PAD").findChildFiles (juce::File::findFiles, false).size(), 1);
    EXPECT_EQ (countNamed (manager, "Warm"), 0);
    const auto warmer = manager.getPreset (PresetLibrary::indexOf (manager, "Warmer"));
    EXPECT_EQ (warmer.sourceCategory, "WQZE"); // editing, unlike saving, takes the bank word

    // The copy has the source's own identity, so hiding the source would hide the copy too.
    const auto old = PresetLibrary::indexOf (manager, "Old");
    ASSERT_EQ (manager.getPreset (old).identity, "user:LEAD:Old");
    // The name and category are unchanged, so the copy and its source share the identity
    // "user:LEAD:Old". One entry then stands for both, and the author "Someone" shows that it is
    // the copy.
    ASSERT_TRUE (edit (manager, old, { "Old", "LEAD", "", "Someone", "" }, error)) << error;
    EXPECT_TRUE (editedCopy (library, "LEAD", "Old").existsAsFile());
    EXPECT_TRUE (manager.getHiddenIdentities().isEmpty());
    EXPECT_EQ (countNamed (manager, "Old"), 1);
    EXPECT_EQ (manager.getPreset (PresetLibrary::indexOf (manager, "Old")).author, "Someone");

    // A scan of the folders must come to the same choice: one entry named "Old", taken from the
    // edited copy.
    ASSERT_TRUE (test::waitForInstalledScan (manager));
    EXPECT_EQ (countNamed (manager, "Warmer"), 1);
    EXPECT_EQ (countNamed (manager, "Old"), 1);
    EXPECT_EQ (manager.getPreset (PresetLibrary::indexOf (manager, "Old")).author, "Someone");
}

TEST (PresetEdit, EachRefusedEditNamesItsCauseAndLeavesFilesListAndRecordAsTheyWere)
{
    // The extra presets each serve one kind of failure. All are valid when the manager lists them.
    PresetLibrary library ({ { "Warm", "PAD" }, { "Deep", "PAD" }, { "Broken", "PAD" }, { "Entity", "PAD" },
                             { "Bare", "PAD" }, { "Gone", "PAD" } },
                           { { "Glass", "PAD" } });
    auto processor = library.makeProcessor();
    auto& manager = processor->getPresetManager();
    // With a preset loaded there is a selection record that the refused edits could disturb.
    ASSERT_TRUE (manager.loadPreset (PresetLibrary::indexOf (manager, "Warm"))) << manager.getLastError();
    // The files are damaged after the list was built, so the positions still resolve and each edit
    // meets the fault when it opens the file.
    library.userFile ("Broken", "PAD").replaceWithText ("<TARVELO_ANALOG_M1 name=", false, false, nullptr);
    library.userFile ("Entity", "PAD")
        .replaceWithText ("<!DOCTYPE a [<!ENTITY e \"x\">]><TARVELO_ANALOG_M1 name=\"&e;\"/>", false, false, nullptr);
    library.userFile ("Bare", "PAD").replaceWithText ("<TARVELO_ANALOG_M1/>", false, false, nullptr);
    library.userFile ("Gone", "PAD").deleteFile();
    test::writePreset (editedCopy (library, "PAD", "glass copy"), "glass copy", "PAD"); // on disk, not listed

    const auto warm = PresetLibrary::indexOf (manager, "Warm");
    const struct
    {
        const char* what;
        int position;
        Details details;
        // The exact message expected. The last row takes it from the reader itself, so the edit
        // must pass the reader's own message through unchanged.
        juce::String message;
    } cases[] = {
        { "before the list", -1, { "X", "PAD" }, kSelectAgain },
        { "past the list", manager.getNumPresets(), { "X", "PAD" }, kSelectAgain },
        { "blank name", warm, { "  ", "PAD" }, kBadDetails },
        { "65 characters", warm, { repeated ("n", 65), "PAD" }, kBadDetails },
        { "a TAB in the name", warm, { "a\tb", "PAD" }, kBadDetails },
        { "leading dot", warm, { ".x", "PAD" }, kBadDetails },
        { "category with a separator", warm, { "X", "A/B" }, kBadDetails },
        { "bank with a separator", warm, { "X", "PAD", "a/b" }, kBadDetails },
        { "129 characters of author", warm, { "X", "PAD", "", repeated ("a", 129) }, kBadDetails },
        { "2,049 characters of comment", warm, { "X", "PAD", "", "", repeated ("c", 2049) }, kBadDetails },
        { "another user preset's name in another letter case", warm, { "deep", " pad " },
          "A user preset with this name already exists in this category." },
        { "an edited copy in another letter case", PresetLibrary::indexOf (manager, "Glass", true),
          { "Glass Copy", "PAD" }, "The edit could not be saved without replacing another preset." },
        { "the file is gone", PresetLibrary::indexOf (manager, "Gone"), { "X", "PAD" },
          "The preset file no longer exists." },
        { "not XML", PresetLibrary::indexOf (manager, "Broken"), { "X", "PAD" }, "The preset could not be read." },
        { "a DOCTYPE", PresetLibrary::indexOf (manager, "Entity"), { "X", "PAD" }, "The preset could not be read." },
        { "refused by the reader", PresetLibrary::indexOf (manager, "Bare"), { "X", "PAD" },
          test::presetReadError ("<TARVELO_ANALOG_M1/>") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // One of the expected messages is computed, and an empty one would mean that the reader
        // had accepted the document.
        ASSERT_FALSE (c.message.isEmpty());
        // Taken anew for each case, after the files were damaged, so that damage does not count as
        // a change.
        const test::LibraryState before (*processor);
        juce::String error;
        EXPECT_FALSE (edit (manager, c.position, c.details, error));
        EXPECT_EQ (error, c.message);
        before.expectUnchanged (*processor);
    }
}

TEST (PresetEdit, WhenHidingTheSourceFailsTheCopyIsKeptAndListedAndTheCurationMessageIsReported)
{
    PresetLibrary library ({}, { { "Glass", "PAD" } });
    auto processor = library.makeProcessor();
    auto& manager = processor->getPresetManager();
    // The JSON stops after its first member and cannot be parsed, so the manager can write the
    // copy but cannot record the hidden identity.
    const auto curation = library.folders.user.getChildFile (kCurationFileName);
    ASSERT_TRUE (curation.replaceWithText ("{\"version\": 1,", false, false, nullptr));

    juce::String error;
    // False here does not mean that nothing was written. The copy is saved before the source is
    // hidden, and the message joins that fact to the cause reported for the curation file.
    EXPECT_FALSE (edit (manager, PresetLibrary::indexOf (manager, "Glass", true), { "Glass Mine", "PAD" }, error));
    EXPECT_EQ (error, "The edit was saved, but the original is still visible: "
                      "The curation file is unreadable. It has been retained unchanged.");
    EXPECT_TRUE (editedCopy (library, "PAD", "Glass Mine").existsAsFile());
    EXPECT_EQ (countNamed (manager, "Glass Mine"), 1);
    EXPECT_FALSE (manager.getPreset (PresetLibrary::indexOf (manager, "Glass", true)).hidden);
    // The unreadable file must not be overwritten, since its content may still be recovered by
    // hand.
    EXPECT_EQ (curation.loadFileAsString(), "{\"version\": 1,");
}

TEST (PresetEdit, EditingTheLoadedPresetRenamesTheRecordAndKeepsTheModifiedState)
{
    PresetLibrary library ({ { "Warm", "PAD" } }, { { "Glass", "PAD" } });
    auto processor = library.makeProcessor();
    auto& manager = processor->getPresetManager();
    auto* level = processor->parameters.getParameter (parameterIdText (kOscLevel));
    // The rows run in order on one library. The second loads the name that the first one gave, and
    // the fourth loads the factory preset again although the third has hidden it, so a hidden
    // entry must remain loadable.
    const struct
    {
        juce::String source;
        bool factory, changed;
        juce::String newName;
    } cases[] = {
        { "Warm", false, true, "Warm Changed" },
        { "Warm Changed", false, false, "Warm Kept" },
        { "Glass", true, true, "Glass Changed" },
        { "Glass", true, false, "Glass Kept" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.newName);
        ASSERT_TRUE (manager.loadPreset (PresetLibrary::indexOf (manager, c.source, c.factory)));
        // Moves the value to the far side of the middle, at least 0.4 away from wherever it was:
        // 0.5 goes to 0.1 and 0.3 goes to 0.9.
        if (c.changed)
            level->setValueNotifyingHost (level->getValue() < 0.5f ? 0.9f : 0.1f);
        // Taken after the parameter move and before the edit, so a later difference comes from the
        // edit.
        const auto before = processor->getPresetSelection();
        const auto revision = processor->getPresetSelectionRevision();
        ASSERT_EQ (manager.isCurrentPresetModified(), c.changed);
        juce::String error;
        ASSERT_TRUE (edit (manager, manager.getCurrentPresetIndex(), { c.newName, "KEYS" }, error)) << error;

        const auto record = processor->getPresetSelection();
        // The revision must rise even though the parameter values stay the same, since the names
        // in the record have changed.
        EXPECT_GT (processor->getPresetSelectionRevision(), revision);
        EXPECT_TRUE (record.hasPreset);
        EXPECT_EQ (record.name, c.newName);
        EXPECT_EQ (record.category, "KEYS");
        // This holds for the factory rows too: the selection moves from the factory preset to its
        // new copy, and the source identity is emptied.
        EXPECT_FALSE (record.factory);
        EXPECT_TRUE (record.sourceIdentity.isEmpty());
        EXPECT_EQ (record.parameterValues, before.parameterValues);
        EXPECT_EQ (manager.getCurrentPresetName(), c.newName);
        EXPECT_EQ (manager.getCurrentPresetCategory(), "KEYS");
        EXPECT_EQ (manager.getCurrentPresetIndex(), PresetLibrary::indexOf (manager, c.newName));
        // The edit must neither clear a pending change nor make an unchanged preset look modified.
        EXPECT_EQ (manager.isCurrentPresetModified(), c.changed);
    }
}

TEST (PresetEdit, SaveAndEditAreRefusedAtOnceDuringABankImportOrWhileAnotherInstanceHoldsTheLibrary)
{
    PresetLibrary library ({ { "Warm", "PAD" } }, {});
    auto processor = library.makeProcessor();
    auto& manager = processor->getPresetManager();
    const auto warm = PresetLibrary::indexOf (manager, "Warm");
    // Tries a save and then an edit and expects both to fail with the library unchanged. The last
    // error is read between the two, while it still belongs to the save. Together they must take
    // less than 500 ms, so neither may wait for the import or the lock to end.
    const auto expectBoth = [&] (const juce::String& saveMessage, const juce::String& editMessage) {
        const test::LibraryState before (*processor);
        const auto started = juce::Time::getMillisecondCounterHiRes();
        juce::String error;
        EXPECT_FALSE (manager.savePreset ("New", "PAD", true, error));
        EXPECT_EQ (error, saveMessage);
        EXPECT_EQ (manager.getLastError(), saveMessage);
        EXPECT_FALSE (edit (manager, warm, { "Renamed", "PAD" }, error));
        EXPECT_EQ (error, editMessage);
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 500.0);
        before.expectUnchanged (*processor);
    };

    // During an import each action has its own message, whereas a held lock gives the same one for
    // both.
    manager.setImportRunningForTesting (true);
    expectBoth ("Wait for the bank import to finish before saving presets.",
                "Wait for the bank import to finish before editing presets.");
    manager.setImportRunningForTesting (false);
    {
        // The lock lasts until the end of this block. Whether it was really obtained is asserted,
        // because otherwise the calls below would have nothing to be refused by.
        const test::OtherInstanceLock other (library.folders.user);
        ASSERT_TRUE (other.held);
        const juce::String busy ("Another QUORVANE instance is changing this library. Please try again.");
        expectBoth (busy, busy);
    }
    // With both obstacles gone the same calls must succeed, so the refusals left nothing locked.
    // The position is looked up again because the save has added an entry to the list.
    juce::String error;
    EXPECT_TRUE (manager.savePreset ("New", "PAD", true, error)) << error;
    EXPECT_TRUE (edit (manager, PresetLibrary::indexOf (manager, "Warm"), { "Renamed", "PAD" }, error)) << error;
}
} // namespace tarvelo::state

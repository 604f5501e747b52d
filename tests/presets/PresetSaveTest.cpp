/*
 * Saves presets through a real processor and its PresetManager. SaveLibrary writes two presets,
 * starts the processor and waits for its first scan, because a save is refused until a list is
 * installed. Refused saves are compared with a snapshot of the library taken beforehand; accepted
 * ones are followed into the written file, the list, the current preset and the processor's
 * selection record. The later tests hold the scan pool or listen for list notices to fix the order
 * of a save, a rescan and a restored host state, which would otherwise depend on thread timing.
 */
#include "presets/PresetManager.h"

#include "parameters/ParameterLookup.h"
#include "processor/TarveloAudioProcessor.h"
#include "support/PresetLoadFixture.h"
#include "support/PresetSaveFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace tarvelo::state
{
namespace
{
using test::repeated;
using test::writePreset;

// The messages are spelled out here instead of taken from shared constants, so a change of wording
// fails these tests.
const juce::String kFileName ("That name uses characters a file name cannot hold.");
const auto kCategory = juce::String::fromUTF8 ("Use a category of 1\u2013" "64 characters without path separators.");
const auto kBank = juce::String::fromUTF8 ("Use a bank name of 1\u2013" "64 characters without path separators.");
const juce::String kCheckAccount ("Check that your account can write to this folder and the disk has free space.");
const int kOscLevel = parameterIndexOf (std::string_view ("osc1.level"));

// A user folder with "Pad Lead" in the bank folder "Live" and "Warm" at the root, listed by a
// processor whose first scan is installed.
struct SaveLibrary
{
    SaveLibrary()
    {
        // The files must exist before the processor does, since its first scan is what puts them
        // in the list.
        writePreset (user ("Live/LEAD/Pad Lead.quorvanepreset"), "Pad Lead", "LEAD");
        writePreset (user ("PAD/Warm.quorvanepreset"), "Warm", "PAD");
        processor = std::make_unique<TarveloAudioProcessor>();
        EXPECT_TRUE (test::waitForInstalledScan (manager()));
        EXPECT_EQ (manager().getNumPresets(), 2) << manager().getLastError();
    }
    PresetManager& manager() { return processor->getPresetManager(); }
    [[nodiscard]] juce::File user (const juce::String& path) const { return folders.user.getChildFile (path); }

    // The user entries of the category, as "name|bank".
    juce::StringArray userEntries (const juce::String& category)
    {
        // Entries come out in list order and StringArray compares in order, so the tests that use
        // this also pin the sorting.
        juce::StringArray found;
        for (int i = 0; i < manager().getNumPresets(); ++i)
            if (const auto p = manager().getPreset (i); ! p.factory && p.sourceCategory == category)
                found.add (p.name + "|" + p.bank);
        return found;
    }

    // Turns a knob to a value it has not had, so that the sound is modified.
    void editSound()
    {
        // The value is normalised: the first call sets 0.15, the second 0.20, and the eighteenth
        // would reach the top, 1.0. No value repeats up to there, so each edit differs from the
        // sound saved before it.
        const auto value = 0.1f + 0.05f * float (++edits);
        processor->parameters.getParameter (parameterIdText (kOscLevel))->setValueNotifyingHost (value);
        EXPECT_TRUE (manager().isCurrentPresetModified());
    }

    // Declared before the processor, so the folders are made first and destroyed last, after the
    // processor that uses them.
    test::PresetFolders folders;
    std::unique_ptr<TarveloAudioProcessor> processor;
    int edits = 0;
};

// An empty bank means that none was given, which is accepted, while a bank of blanks is refused.
struct SaveCase
{
    const char* what;
    juce::String name, category, bank, author, description;
    bool overwrite;
    juce::String message;
};

// Runs one save that must fail and checks that it changed nothing. The snapshot has to be taken
// before the call, and error starts with a text of its own so that a save which left it untouched
// would be noticed.
void expectRefused (SaveLibrary& library, const SaveCase& c)
{
    SCOPED_TRACE (c.what);
    auto& manager = library.manager();
    const test::LibraryState before (*library.processor);
    juce::String error ("not cleared");
    // Author comes before bank in this call, the reverse of their order in SaveCase.
    EXPECT_FALSE (manager.savePreset (c.name, c.category, c.overwrite, error, c.author, c.bank, c.description));
    EXPECT_EQ (error, c.message);
    EXPECT_EQ (manager.getLastError(), c.message);
    before.expectUnchanged (*library.processor);
}
} // namespace

TEST (PresetSave, EachRefusedSaveNamesItsFirstFailingCheckAndLeavesFilesListAndRecordAsTheyWere)
{
    SaveLibrary library;
    writePreset (library.user ("KEYS/Organ.quorvanepreset"), "Organ", "KEYS"); // on disk, not listed
    library.user ("BASS").replaceWithText ("a file where a category folder belongs", false, false, nullptr);
    // A folder that already bears the preset's file name makes the write itself fail, after the
    // earlier checks have passed.
    const auto folderAsFile = library.user ("PLUCK/Keys.quorvanepreset");
    ASSERT_TRUE (folderAsFile.createDirectory());
    library.editSound();

    // Limits apply to the trimmed text: a blank, 65 letters and a blank count as 65, one over the
    // limit. Rows that break two rules fix the order of the checks, such as .x with WQZE, which
    // must report the name. A clash ignores both letter case and bank: Pad Lead in lead with the
    // bank Other is refused, although the listed preset is in Live. The last two rows set
    // overwrite and fail on the disk.
    const SaveCase cases[] = {
        { "blank name", "   ", "PAD", {}, {}, {}, false, "Give the preset a name." },
        { "65 characters", repeated ("n", 65), "PAD", {}, {}, {}, false, "That name is too long." },
        { "65 characters once trimmed", " " + repeated ("n", 65) + " ", "PAD", {}, {}, {}, false, "That name is too long." },
        { "leading dot", ".x", "PAD", {}, {}, {}, false, kFileName },
        { "question mark", "a?b", "PAD", {}, {}, {}, false, kFileName },
        { "colon", "a:b", "PAD", {}, {}, {}, false, kFileName },
        { "slash", "a/b", "PAD", {}, {}, {}, false, kFileName },
        { "the name is checked before the category", ".x", "WQZE", {}, {}, {}, false, kFileName },
        { "bank word", "Hit", "WQZE", {}, {}, {}, false, kCategory },
        { "bank word in lower case", "Hit", " wqze ", {}, {}, {}, false, kCategory },
        { "no category", "Hit", "  ", {}, {}, {}, false, kCategory },
        { "category with a separator", "Hit", "A/B", {}, {}, {}, false, kCategory },
        { "65 characters of category", "Hit", repeated ("C", 65), {}, {}, {}, false, kCategory },
        { "bank of blanks", "Hit", "PAD", "   ", {}, {}, false, kBank },
        { "bank with a separator", "Hit", "PAD", "a\\b", {}, {}, false, kBank },
        { "bank with a leading dot", "Hit", "PAD", ".hidden", {}, {}, false, kBank },
        { "2,049 characters of description", "Hit", "PAD", {}, {}, repeated ("d", 2049), false,
          "Keep the description under 2049 characters." },
        { "the description is checked before the author", "Hit", "PAD", {}, repeated ("a", 129),
          repeated ("d", 2049), false, "Keep the description under 2049 characters." },
        { "129 characters of author once trimmed", "Hit", "PAD", {}, " " + repeated ("a", 129) + " ", {}, false,
          "Keep the author name under 129 characters." },
        { "a listed name in another letter case", "pad lead", "LEAD", {}, {}, {}, false,
          "A preset called pad lead is already in LEAD." },
        { "a listed name in another bank", "Pad Lead", "lead", "Other", {}, {}, false,
          "A preset called Pad Lead is already in LEAD." },
        { "a file that is not listed, in another letter case", " ORGAN ", "keys", {}, {}, {}, false,
          "A preset called ORGAN is already in KEYS." },
        { "the category folder cannot be made", "Sub", "BASS", {}, {}, {}, true,
          "Cannot create preset folder: " + library.user ("BASS").getFullPathName() + "\nFile exists" },
        { "the write fails", "Keys", "PLUCK", {}, {}, {}, true,
          "Cannot write preset: " + folderAsFile.getFullPathName()
              + "\nA folder already uses this preset file name.\n" + kCheckAccount },
    };
    for (const auto& c : cases)
        expectRefused (library, c);
    EXPECT_TRUE (library.manager().isCurrentPresetModified());
}

TEST (PresetSave, ASavedPresetIsWrittenTrimmedWhereItsBankSaysAndBecomesTheLoadedUnmodifiedPreset)
{
    SaveLibrary library;
    auto& manager = library.manager();
    // file is the path below the user folder, storedBank the bank attribute in the document and
    // listedBank the bank shown in the list. An empty storedBank means that the attribute must be
    // absent, as for User Presets. The bank live shows that folder and bank can differ: the file
    // goes into the existing folder Live, while the document and the list keep live.
    const struct
    {
        juce::String name, category, bank, author, description, file, storedBank, listedBank;
    } cases[] = {
        { " Pad 1 ", "PAD", {}, " Me ", "Soft and wide", "PAD/Pad 1.quorvanepreset", {}, "User Presets" },
        { "Soft", " fx ", {}, {}, {}, "FX/Soft.quorvanepreset", {}, "User Presets" },
        { "Root", "KEYS", " User Presets ", {}, {}, "KEYS/Root.quorvanepreset", {}, "User Presets" },
        { "Stage", "LEAD", " live ", {}, {}, "Live/LEAD/Stage.quorvanepreset", "live", "live" },
        { "Night One", "BASS", "Night", {}, {}, "Night/BASS/Night One.quorvanepreset", "Night", "Night" },
        { "Limits", "PLUCK", {}, repeated ("a", 128), repeated ("d", 2048), "PLUCK/Limits.quorvanepreset", {},
          "User Presets" },
        { repeated ("n", 64), "ARPS", {}, {}, {}, "ARPS/" + repeated ("n", 64) + ".quorvanepreset", {},
          "User Presets" },
        { "Tab\tName", "PAD", {}, {}, {}, "PAD/Tab\tName.quorvanepreset", {}, "User Presets" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file);
        // Edited before each save, so the unmodified state found afterwards is the work of that
        // save.
        library.editSound();
        int changes = 0;
        manager.onChange = [&changes] { ++changes; };
        juce::String error ("not cleared");
        ASSERT_TRUE (manager.savePreset (c.name, c.category, false, error, c.author, c.bank, c.description)) << error;
        // The callback refers to a local of this round, so it is removed before that goes out of
        // scope.
        manager.onChange = nullptr;
        EXPECT_TRUE (error.isEmpty());
        EXPECT_TRUE (manager.getLastError().isEmpty());
        EXPECT_GE (changes, 1);

        const auto name = c.name.trim();
        const auto category = c.category.trim().toUpperCase();
        const auto document = test::parsePreset (library.user (c.file).loadFileAsString());
        ASSERT_NE (document, nullptr);
        EXPECT_EQ (document->getStringAttribute ("name"), name);
        EXPECT_EQ (document->getStringAttribute ("category"), category);
        EXPECT_EQ (document->getStringAttribute ("author"), c.author.trim());
        EXPECT_EQ (document->getStringAttribute ("comment"), c.description);
        EXPECT_EQ (document->hasAttribute ("bank"), c.storedBank.isNotEmpty());
        EXPECT_EQ (document->getStringAttribute ("bank"), c.storedBank);

        const auto index = manager.getCurrentPresetIndex();
        const auto listed = manager.getPreset (index);
        EXPECT_EQ (listed.name, name);
        EXPECT_EQ (listed.sourceCategory, category);
        EXPECT_EQ (listed.bank, c.listedBank);
        EXPECT_FALSE (listed.factory);
        EXPECT_EQ (manager.getCurrentPresetName(), name);
        EXPECT_EQ (manager.getCurrentPresetCategory(), category);
        EXPECT_FALSE (manager.isCurrentPresetModified());
        const auto record = library.processor->getPresetSelection();
        EXPECT_TRUE (record.hasPreset);
        EXPECT_EQ (record.name, name);
        EXPECT_EQ (record.category, category);
        EXPECT_FALSE (record.factory);
        EXPECT_FLOAT_EQ (record.parameterValues[size_t (kOscLevel)],
                         library.processor->parameters.getRawParameterValue (parameterIdText (kOscLevel))->load());
    }
    // The save into live must not have made a second folder beside Live. This needs a
    // case-sensitive file system, or Live would answer to the name.
    EXPECT_FALSE (library.user ("live").exists());
    EXPECT_EQ (library.user ("Live").findChildFiles (juce::File::findDirectories, false).size(), 1);
}

TEST (PresetSave, OverwriteReplacesTheExistingPresetInWhicheverFolderHoldsIt)
{
    SaveLibrary library;
    auto& manager = library.manager();
    juce::String error;
    // The name differs from the listed one in case alone, so the file keeps its old name while the
    // document takes the new spelling.
    ASSERT_TRUE (manager.savePreset ("pad lead", "LEAD", true, error)) << error;
    const auto document = test::parsePreset (library.user ("Live/LEAD/Pad Lead.quorvanepreset").loadFileAsString());
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getStringAttribute ("name"), "pad lead");
    EXPECT_EQ (document->getStringAttribute ("bank"), "Live"); // the replaced preset's bank
    // No bank was passed, which for a new preset would mean LEAD directly under the user folder.
    EXPECT_FALSE (library.user ("LEAD").exists());
    EXPECT_EQ (library.userEntries ("LEAD"), juce::StringArray ("pad lead|Live"));

    // A file the list does not hold counts by its name ignoring case, and is the one replaced.
    writePreset (library.user ("KEYS/Organ.quorvanepreset"), "Organ", "KEYS");
    ASSERT_TRUE (manager.savePreset ("ORGAN", "KEYS", true, error)) << error;
    const auto keys = library.user ("KEYS").findChildFiles (juce::File::findFiles, false);
    ASSERT_EQ (keys.size(), 1);
    EXPECT_EQ (keys[0].getFileName(), "Organ.quorvanepreset");
    EXPECT_TRUE (keys[0].loadFileAsString().contains ("name=\"ORGAN\""));
    EXPECT_EQ (library.userEntries ("KEYS"), juce::StringArray ("ORGAN|User Presets"));

    // The checks are repeated on a scanned list, where the entries come from the files and not
    // from the save.
    ASSERT_TRUE (test::waitForInstalledScan (manager));
    EXPECT_EQ (library.userEntries ("LEAD"), juce::StringArray ("pad lead|Live"));
    EXPECT_EQ (library.userEntries ("KEYS"), juce::StringArray ("ORGAN|User Presets"));
    EXPECT_EQ (manager.getPreset (manager.getCurrentPresetIndex()).name, "ORGAN");
}

TEST (PresetSave, ASavedPresetIsListedBeforeTheRescanEndsAndAScanRequestedBeforeItNeverReplacesIt)
{
    SaveLibrary library;
    auto& manager = library.manager();
    // While the pool is held no scan can finish, so the new entry seen before the release was put
    // there by the save.
    test::ScanPoolHold hold;
    ASSERT_TRUE (hold.held);
    manager.rescanAsync (false); // reads the folder before the file exists, once the pool is free
    library.editSound();

    juce::String error;
    ASSERT_TRUE (manager.savePreset ("Fresh", "PAD", false, error)) << error;
    EXPECT_TRUE (manager.isScanning());
    manager.pollScanResult();
    EXPECT_EQ (library.userEntries ("PAD"), juce::StringArray ({ "Fresh|User Presets", "Warm|User Presets" }));
    EXPECT_EQ (manager.getPreset (manager.getCurrentPresetIndex()).name, "Fresh");

    // From here the waiting scans may finish; Fresh has to stay listed, current and unmodified
    // whatever they install.
    hold.release();
    ASSERT_TRUE (test::waitForInstalledScan (manager));
    EXPECT_EQ (library.userEntries ("PAD"), juce::StringArray ({ "Fresh|User Presets", "Warm|User Presets" }));
    EXPECT_EQ (manager.getPreset (manager.getCurrentPresetIndex()).name, "Fresh");
    EXPECT_FALSE (manager.isCurrentPresetModified());
}

TEST (PresetSave, RefusedUntilTheFirstScanHasInstalledAList)
{
    test::PresetFolders folders;
    // Held before the processor is made, or its first scan might install a list before the save is
    // tried.
    test::ScanPoolHold hold;
    ASSERT_TRUE (hold.held);
    auto processor = std::make_unique<TarveloAudioProcessor>();
    auto& manager = processor->getPresetManager();
    ASSERT_FALSE (manager.isListReady());
    const test::LibraryState before (*processor);
    juce::String error;
    EXPECT_FALSE (manager.savePreset ("Early", "PAD", false, error));
    EXPECT_EQ (error, "The preset library is still loading. Please try again shortly.");
    before.expectUnchanged (*processor);

    hold.release();
    ASSERT_TRUE (test::waitForInstalledScan (manager));
    EXPECT_TRUE (manager.savePreset ("Early", "PAD", false, error)) << error;
    EXPECT_TRUE (folders.user.getChildFile ("PAD/Early.quorvanepreset").existsAsFile());
}
} // namespace tarvelo::state

namespace tarvelo::state
{
namespace
{
// At each list notice during a save: whether another thread can take the state mutex, and a
// host restore of `restored` when one is asked for.
struct SaveObserver : PresetManager::Listener
{
    // The observer stays registered for its whole life and keeps a reference to the processor, so
    // it has to be destroyed before the processor.
    SaveObserver (TarveloAudioProcessor& p) : processor (p) { processor.getPresetManager().addListener (this); }
    ~SaveObserver() override { processor.getPresetManager().removeListener (this); }
    void presetListChanged() override
    {
        // The probe needs its own thread: a try_lock by a thread that already holds the mutex is
        // undefined for std::mutex and succeeds for a recursive one. Joining before the flag is
        // read makes the result visible to the test.
        std::thread other ([this] {
            mutexFree = processor.stateMutex.try_lock();
            if (mutexFree)
                processor.stateMutex.unlock();
        });
        other.join();
        if (! restored.isEmpty())
            processor.setStateInformation (restored.getData(), int (restored.getSize()));
        // Cleared so that a further notice of the same save does not restore the state a second
        // time.
        restored.reset();
    }
    TarveloAudioProcessor& processor;
    bool mutexFree = false;
    juce::MemoryBlock restored;
};
} // namespace

TEST (PresetSave, OnlyTheCaptureHoldsTheStateMutexAndAStateRestoredMeanwhileKeepsItsRecord)
{
    SaveLibrary library;
    auto& manager = library.manager();
    // Looked up by name at each use, because the index of Warm moves when Fresh and Second are
    // listed ahead of it.
    const auto warm = [&] { return test::PresetLibrary::indexOf (manager, "Warm"); };
    ASSERT_TRUE (manager.loadPreset (warm())) << manager.getLastError();
    juce::MemoryBlock warmState;
    library.processor->getStateInformation (warmState);
    library.editSound();

    SaveObserver observer (*library.processor);
    juce::String error;
    ASSERT_TRUE (manager.savePreset ("Fresh", "PAD", false, error)) << error;
    EXPECT_TRUE (observer.mutexFree);
    EXPECT_EQ (manager.getCurrentPresetName(), "Fresh");

    // No scan result left to install: the save's only list notice comes after its capture.
    ASSERT_TRUE (test::waitForInstalledScan (manager));
    library.editSound();
    observer.restored = warmState;
    // Reset, or the true left by the first save would hide a second save that sent no notice.
    observer.mutexFree = false;
    ASSERT_TRUE (manager.savePreset ("Second", "PAD", false, error)) << error;
    EXPECT_TRUE (observer.mutexFree);
    EXPECT_EQ (library.userEntries ("PAD"), juce::StringArray ({ "Fresh|User Presets", "Second|User Presets", "Warm|User Presets" }));
    // The restore arrives after the sound was captured but before the save ends, so Second is
    // written and listed while the restored Warm stays current.
    EXPECT_EQ (manager.getCurrentPresetName(), "Warm");
    EXPECT_EQ (manager.getCurrentPresetIndex(), warm());
    EXPECT_FALSE (manager.isCurrentPresetModified());
}
} // namespace tarvelo::state

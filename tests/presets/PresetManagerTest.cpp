/*
 * The preset list is exercised from scan to deletion: sorting, lookups, background scans, the
 * early factory list and the removal of entries. Most tests set up temporary folders, wait for a
 * first scan to be installed and then either rescan or hand the manager a list made by hand. Scan
 * results reach the list when they are polled, so the tests wait for installation before they
 * count entries. The folders are declared before the processor and therefore outlive it.
 */
#include "presets/PresetManager.h"

#include "content/ContentPaths.h"
#include "content/LibraryLock.h"
#include "presets/PresetCategories.h"
#include "presets/format/PresetIdentities.h"
#include "processor/TarveloAudioProcessor.h"
#include "support/PresetLibraryFixture.h"
#include "support/PresetLoadFixture.h"
#include "support/ScopedLockFile.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>

#include <memory>

namespace tarvelo::state
{
namespace
{
using test::PresetFolders;
using test::writePreset;

// Builds an entry without a file. When no identity is given it gets the one derived from origin,
// category and name, such as user:PAD:Twice for a user preset.
PresetManager::Source entry (const juce::String& name, const juce::String& sourceCategory, bool factory,
                             const juce::String& identity = {})
{
    PresetManager::Source source;
    source.name = source.sortName = name;
    source.sourceCategory = source.category = sourceCategory;
    source.factory = factory;
    source.identity = identity.isNotEmpty() ? identity : namedPresetIdentity (factory, sourceCategory, name);
    source.bank = factory ? "Factory" : "User Presets";
    return source;
}

// Writes each entry as category, origin and name, so one string comparison covers the whole order.
juce::StringArray orderOf (const PresetManager::List& list)
{
    juce::StringArray order;
    for (const auto& e : list)
        order.add (e.sourceCategory + "/" + (e.factory ? "F/" : "U/") + e.name);
    return order;
}

// Counts list changes and scan state changes separately, because a scan that is replaced by a
// newer one changes the state without changing the list.
struct ScanCounter : PresetManager::Listener
{
    void presetListChanged() override { ++lists; }
    void scanStateChanged() override { ++scans; }
    int lists = 0, scans = 0;
};

// A processor over the folders whose first scan has been installed.
struct ScannedProcessor
{
    // The processor is created by its member initialiser before this body runs, so the manager
    // already exists when the wait begins.
    ScannedProcessor() { EXPECT_TRUE (test::waitForInstalledScan (manager())); }
    PresetManager& manager() { return processor->getPresetManager(); }
    std::unique_ptr<TarveloAudioProcessor> processor = std::make_unique<TarveloAudioProcessor>();
};
} // namespace

TEST (PresetManager, SortsByCategoryRankThenFactoryFirstThenNameIgnoringCaseThenArrival)
{
    PresetManager::List list = {
        entry ("One", "ONE NOTE ENGINE", true), entry ("Word", "WQZE", false),   entry ("apple", "WQZE", true),
        entry ("Banana", "WQZE", true),         entry ("Low", "bass", false),    entry ("Stack", "CHORDS", true),
        entry ("Zed", "PIANO", false),          entry ("twin", "PAD", false),    entry ("Twin", "PAD", false),
    };
    // Both twins now have the same sort name, which leaves arrival as the only thing to order them
    // by. Their display names still differ in case, so the result shows which one came first.
    list[7].sortName = "Twin";
    PresetManager::sortPresetList (list);
    EXPECT_EQ (orderOf (list).joinIntoString (", "), "CHORDS/F/Stack, bass/U/Low, WQZE/F/apple, WQZE/F/Banana, "
                                                     "WQZE/U/Word, ONE NOTE ENGINE/F/One, PAD/U/twin, PAD/U/Twin, "
                                                     "PIANO/U/Zed");
    // Sorting also renumbers the entries, and each position must equal the entry's place in the
    // list.
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ (list[i].position, int (i));
}

TEST (PresetManager, ReadsWithBadIndicesOrIdentitiesFindNothingAndAnEmptyListHasTheDefaultNames)
{
    PresetFolders folders;
    ScannedProcessor scanned;
    auto& manager = scanned.manager();
    ASSERT_TRUE (manager.isListReady());
    ASSERT_EQ (manager.getNumPresets(), 0);
    EXPECT_EQ (manager.getBankNames(), juce::StringArray ({ "User Presets" }));
    EXPECT_EQ (manager.getCategoryNames(), kPresetCategories);
    // With an empty list both -1 and 0 are out of range. The read then returns a blank entry,
    // recognisable by its position of -1, and not an error.
    for (const int n : { -1, 0 })
    {
        const auto preset = manager.getPreset (n);
        EXPECT_TRUE (preset.name.isEmpty() && preset.identity.isEmpty() && preset.bank.isEmpty());
        EXPECT_TRUE (preset.factory);
        EXPECT_EQ (preset.position, -1);
    }

    // This entry goes into the list twice. An identity that fits two entries is ambiguous, so the
    // lookup must report nothing and not pick one.
    auto twice = entry ("Twice", "PAD", false, "user:PAD:Twice");
    auto blank = entry ("Blank", "LEAD", false);
    // An entry with no identity must not be found by searching for an empty one.
    blank.identity = {};
    auto word = entry ("Word", "WQZE", true);
    // This bank name must not turn up among the bank names checked below.
    word.bank = "Bad/Bank";
    auto chords = entry ("Stack", "CHORDS", false);
    chords.bank = "My Bank";
    PresetManager::List list { twice, twice, blank, word, chords, entry ("One", "PAD", true) };
    PresetManager::sortPresetList (list);
    manager.replacePresetList (list);
    EXPECT_EQ (manager.findPresetByIdentity ("user:PAD:Twice"), -1);
    EXPECT_EQ (manager.findPresetByIdentity (""), -1);
    EXPECT_EQ (manager.findPresetByIdentity ("factory:PAD:One"), manager.findPresetByNameAndCategory ("One", "PAD", true));
    // Without this check the comparison above would also pass if both lookups had failed with -1.
    EXPECT_GE (manager.findPresetByIdentity ("factory:PAD:One"), 0);
    EXPECT_EQ (manager.findPresetByNameAndCategory ("One", "PAD", false), -1);
    EXPECT_EQ (manager.getBankNames(), juce::StringArray ({ "User Presets", "My Bank", "Factory" }));
    // CHORDS is the one category that gets appended to the fixed list. The other entries'
    // categories add nothing to it.
    auto categories = kPresetCategories;
    categories.add ("CHORDS");
    EXPECT_EQ (manager.getCategoryNames(), categories);
}

TEST (PresetManager, TheSamePresetRuleMatchesTheFileOrANamedEntryOfTheSameCategoryIgnoringNameCase)
{
    const juce::File saved ("/presets/PAD/Warm.quorvanepreset");
    PresetMetadata metadata;
    metadata.name = "Warm";
    metadata.sourceCategory = "PAD";
    // Name and category differ from the metadata on purpose, so only the shared file can make this
    // entry match.
    auto sameFile = entry ("Other", "LEAD", false, userFileIdentity (saved.getFullPathName()));
    sameFile.file = saved;
    struct Case
    {
        const char* what;
        PresetManager::Source existing;
        bool same;
    };
    // Starting from a user preset called Warm in PAD, the rows vary one property at a time. A file
    // identity for another path blocks the match even though name and category agree.
    const Case cases[] = {
        { "case variant", entry ("WARM", "PAD", false), true },
        { "other category", entry ("Warm", "LEAD", false), false },
        { "factory", entry ("Warm", "PAD", true), false },
        { "user-file identity", entry ("Warm", "PAD", false, userFileIdentity ("/elsewhere")), false },
        { "the same file", sameFile, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (PresetManager::refersToSamePreset (c.existing, saved, metadata), c.same) << c.what;
}

TEST (PresetManager, TwoQuickRequestsInstallOnlyTheNewerScan)
{
    PresetFolders folders;
    ScannedProcessor scanned;
    auto& manager = scanned.manager();
    ScanCounter counter;
    manager.addListener (&counter);

    writePreset (folders.user.getChildFile ("PAD/First.quorvanepreset"), "First", "PAD");
    manager.rescanAsync (false);
    writePreset (folders.user.getChildFile ("PAD/Second.quorvanepreset"), "Second", "PAD");
    manager.rescanAsync (false);
    // Each request announces a change of scan state at once. The third notice comes when the
    // result is installed, and the list changes a single time.
    EXPECT_EQ (counter.scans, 2);
    ASSERT_TRUE (test::waitForInstalledScan (manager));
    EXPECT_EQ (counter.scans, 3);
    EXPECT_EQ (counter.lists, 1);
    EXPECT_EQ (manager.getNumPresets(), 2);
    // The first job may still be running after the newer result is in. Waiting for all jobs and
    // polling again gives its outdated result a chance to be installed, which must not happen.
    test::waitForScanJobs();
    manager.pollScanResult();
    EXPECT_EQ (counter.lists, 1) << "the older result is never installed";
    // The counter is destroyed before the manager, so it must not stay registered.
    manager.removeListener (&counter);
}

TEST (PresetManager, DestroyingTheManagerDuringAScanLetsTheJobEndAlone)
{
    PresetFolders folders;
    // Forty files give the scan enough work that it can still be running when its processor is
    // destroyed.
    for (int i = 0; i < 40; ++i)
        writePreset (folders.user.getChildFile ("PAD/P" + juce::String (i) + ".quorvanepreset"), "P" + juce::String (i), "PAD");
    for (int round = 0; round < 3; ++round)
    {
        auto processor = std::make_unique<TarveloAudioProcessor>();
        processor->getPresetManager().rescanAsync (false);
        // Nothing waits for the scan before the manager goes away, so the job has to finish
        // without using it.
        processor.reset();
    }
    EXPECT_TRUE (test::waitForScanJobs());
}

TEST (PresetManager, AFactoryIndexIsListedBeforeTheFirstScanAndAFactoryLibraryOnceAfterIt)
{
    PresetFolders folders;
    const std::vector<test::ContentLibraryFixture::PackageItem> items = {
        { int (ContentKind::presets), "factory.init", test::presetText ("INIT - POLY", "INIT") },
        { int (ContentKind::presets), "factory.pad", test::presetText ("Glass", "PAD") },
    };
    auto receipt = test::ContentLibraryFixture::receiptFor (kFactoryPackageId, items);
    const char* names[] = { "INIT - POLY", "Glass" };
    const char* categories[] = { "INIT", "PAD" };
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        receipt.items[i].item.name = names[i];
        receipt.items[i].item.category = categories[i];
        receipt.items[i].item.bank = {};
    }
    // The returned receipt replaces the local one because its digest is needed on the next line.
    receipt = test::ContentLibraryFixture::writePackage (folders.factory, receipt, items);
    // The digests can only be taken once the package is written, and they must be in place before
    // the processor is created, since it lists the factory presets straight away.
    const test::ScopedFactoryDigests pinned ({ sha256HexOfFile (folders.factory.getChildFile (kReceiptFileName)),
                                               receipt.digest });

    // ScannedProcessor would wait for the first scan, and the list that exists before it is what
    // matters here.
    auto processor = std::make_unique<TarveloAudioProcessor>();
    auto& manager = processor->getPresetManager();
    ASSERT_EQ (manager.getNumPresets(), 2) << manager.getLastError();
    EXPECT_FALSE (manager.isListReady());
    EXPECT_EQ (manager.getPreset (0).name, "Glass");
    EXPECT_EQ (manager.getPreset (1).identity, "factory:INIT:INIT - POLY");

    ASSERT_TRUE (test::waitForInstalledScan (manager));
    // Still two entries: the scan result takes the place of the early list and is not added to it.
    ASSERT_EQ (manager.getNumPresets(), 2) << manager.getLastError();
    EXPECT_TRUE (manager.getPreset (0).factory && manager.getPreset (1).factory);
    EXPECT_EQ (manager.getPreset (1).name, "INIT - POLY");
}

TEST (PresetManager, DeletionRemovesUserFilesHidesLibraryPresetsAndRefusesFactoryOnes)
{
    PresetFolders folders;
    const auto userFile = writePreset (folders.user.getChildFile ("PAD/Mine.quorvanepreset"), "Mine", "PAD");
    const auto libraryFile = writePreset (contentLibraryRoot (folders.user).getChildFile ("pkg/items/0.quorvanepreset"),
                                          "Shared", "PAD");
    ScannedProcessor scanned;
    auto& manager = scanned.manager();
    auto library = PresetManager::makeSource (libraryFile, false, {}, contentLibraryRoot (folders.user), true);
    library.name = library.sortName = "Shared";
    library.sourceCategory = "PAD";
    // The scan lists only Mine. The file under the content library root is not picked up, so its
    // entry is put into the list by hand.
    ASSERT_EQ (manager.getNumPresets(), 1);
    PresetManager::List list { entry ("Factory One", "PAD", true), library,
                               PresetManager::makeSource (userFile, false, manager.getPreset (0), folders.user, false) };
    // Set before sorting, while index 0 is still known to be the factory entry.
    list[0].file = folders.factory.getChildFile ("x.quorvanepreset");
    PresetManager::sortPresetList (list);
    manager.replacePresetList (list);
    ASSERT_EQ (manager.getNumPresets(), 3);
    // Sorting and deletion move entries, so each step looks up its index again by name. A missing
    // name gives -1.
    const auto indexOf = [&] (const juce::String& name) {
        for (int i = 0; i < manager.getNumPresets(); ++i)
            if (manager.getPreset (i).name == name)
                return i;
        return -1;
    };

    EXPECT_FALSE (manager.deletePreset (indexOf ("Factory One")));
    EXPECT_EQ (manager.getLastError(), "Factory presets cannot be deleted.");
    // Three entries occupy indices 0 to 2, so 3 is the first one past the end.
    EXPECT_FALSE (manager.deletePreset (3));
    EXPECT_EQ (manager.getLastError(), "That preset does not exist.");

    // Deleting a library preset leaves its file and its entry in place. The entry is marked hidden
    // and its identity is added to the hidden ones.
    ASSERT_TRUE (manager.deletePreset (indexOf ("Shared"))) << manager.getLastError();
    EXPECT_TRUE (libraryFile.existsAsFile());
    EXPECT_TRUE (manager.getPreset (indexOf ("Shared")).hidden);
    EXPECT_TRUE (manager.getHiddenIdentities().contains (library.identity));

    ASSERT_TRUE (manager.deletePreset (indexOf ("Mine"))) << manager.getLastError();
    EXPECT_FALSE (userFile.exists());
    EXPECT_EQ (indexOf ("Mine"), -1);
    // The entry is already gone from the list at this point, and the deletion has also started a
    // new scan, which is awaited before the folders are cleaned up.
    EXPECT_TRUE (manager.isScanning());
    EXPECT_TRUE (test::waitForInstalledScan (manager));
}

TEST (PresetManager, DeletionIsRefusedAtOnceWhileAnotherProcessChangesTheLibrary)
{
    PresetFolders folders;
    const auto userFile = writePreset (folders.user.getChildFile ("PAD/Mine.quorvanepreset"), "Mine", "PAD");
    const test::ScopedLockFile lockFile (LibraryLock::lockNameFor (folders.user.getFullPathName()));
    ScannedProcessor scanned;
    auto& manager = scanned.manager();
    ASSERT_EQ (manager.getNumPresets(), 1);

    test::TestChildProcess child ("holdLibraryLock", { folders.user.getFullPathName() });
    // The child must report that it holds the lock before the deletion is tried, otherwise the
    // deletion could get there first and succeed.
    ASSERT_EQ (child.waitFor ("entered", 30000).value_or ("none"), "held") << child.output();
    const auto started = juce::Time::getMillisecondCounterHiRes();
    EXPECT_FALSE (manager.deletePreset (0));
    // The time limit shows that the refusal does not wait for the other process to let go.
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 500.0);
    EXPECT_EQ (manager.getLastError(), "Another QUORVANE instance is changing this library. Please try again.");
    EXPECT_TRUE (userFile.existsAsFile());
    child.mailbox().post ("release");
    // The retry comes after the child has exited, so the lock is free by then. Index 0 is still
    // valid because the refused deletion left the list and the file untouched.
    EXPECT_EQ (child.waitForExit (30000), std::optional<juce::uint32> (0));
    EXPECT_TRUE (manager.deletePreset (0)) << manager.getLastError();
}
} // namespace tarvelo::state

namespace tarvelo::state
{
namespace
{
// Whether the record was already taken when the list was announced.
struct RecordAtNotice : PresetManager::Listener
{
    explicit RecordAtNotice (PresetManager& m) : manager (m) { manager.addListener (this); }
    ~RecordAtNotice() override { manager.removeListener (this); }
    void presetListChanged() override
    {
        ++notices;
        // Asks the manager for any waiting record from inside the notice. False means that the
        // record had been taken before listeners were told.
        recordWaiting = manager.syncFromProcessor();
    }
    PresetManager& manager;
    int notices = 0;
    bool recordWaiting = true;
};
} // namespace

TEST (PresetManager, AListInstalledAfterAHostRestoreTakesTheRestoredRecordBeforeItNotifies)
{
    PresetFolders folders;
    writePreset (folders.user.getChildFile ("PAD/Alpha.quorvanepreset"), "Alpha", "PAD");
    writePreset (folders.user.getChildFile ("PAD/Beta.quorvanepreset"), "Beta", "PAD");
    ScannedProcessor scanned;
    auto& manager = scanned.manager();
    ASSERT_EQ (manager.getNumPresets(), 2);
    const auto indexOf = [&] (const juce::String& name) { return test::PresetLibrary::indexOf (manager, name); };
    ASSERT_TRUE (manager.loadPreset (indexOf ("Beta"))) << manager.getLastError();
    juce::MemoryBlock beta;
    // The state is saved with Beta selected. Loading Alpha next makes the later restore a real
    // change of selection.
    scanned.processor->getStateInformation (beta);
    ASSERT_TRUE (manager.loadPreset (indexOf ("Alpha"))) << manager.getLastError();
    scanned.processor->setStateInformation (beta.getData(), int (beta.getSize()));

    // No current-preset getter is called between the restore and the new list. Such a call could
    // take the record itself and hide what replacePresetList does.
    RecordAtNotice notice (manager);
    PresetManager::List list;
    for (int i = 0; i < manager.getNumPresets(); ++i)
        list.push_back (PresetManager::makeSource (folders.user.getChildFile ("PAD/" + manager.getPreset (i).name + ".quorvanepreset"),
                                                   false, manager.getPreset (i), folders.user, false));
    manager.replacePresetList (list);
    EXPECT_EQ (notice.notices, 1);
    EXPECT_FALSE (notice.recordWaiting);
    EXPECT_EQ (manager.getCurrentPresetIndex(), indexOf ("Beta"));
    EXPECT_EQ (manager.getCurrentPresetName(), "Beta");
}
} // namespace tarvelo::state

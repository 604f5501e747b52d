/*
 * Drives bank imports through the preset manager: a call queues a job in the import pool, and the
 * job's result reaches the list and the callback when a later poll takes it. Pool blockers hold
 * the scan or import threads, so a test can look at one moment, such as an import still queued or
 * a rescan that cannot end. Imports are refused until the first scan is installed, so the tests
 * wait for it, except the one about that refusal. A blocker must be released before a test waits
 * for work in its pool.
 */
#include "content/LibraryLock.h"
#include "presets/BankImportTexts.h"
#include "presets/PresetLibraryTexts.h"
#include "support/BankImportJobFixture.h"
#include "support/ScopedLockFile.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
namespace
{
namespace text = bankImportText;
using test::ImportCallbackRecord;
using test::ImportingProcessor;
using test::PoolBlocker;

juce::File writeBankFolder (const juce::File& sources, const juce::String& bank, const juce::StringArray& names)
{
    const auto folder = sources.getChildFile (bank);
    for (const auto& name : names)
        test::writePreset (folder.getChildFile (name + ".quorvanepreset"), name, "LEAD");
    return folder;
}

TEST (BankImportJob, AnImportStartedBeforeTheFirstScanFinishedIsRefusedAndQueuesNothing)
{
    test::PresetFolders folders;
    // Takes up the scan threads before the processor is made, since its first scan could otherwise
    // finish before the import is tried.
    PoolBlocker scans (scanCoordinator().pool(), ScanCoordinator::kScanThreads);
    TarveloAudioProcessor processor;
    auto& manager = processor.getPresetManager();
    ASSERT_FALSE (manager.isListReady());

    ImportCallbackRecord record;
    manager.importBankAsync (writeBankFolder (folders.temp.file ("Sources"), "Leads", { "Sharp" }), record.callback());
    // The refusal arrives within the call itself; no tick has run in between.
    EXPECT_EQ (record.calls, 1);
    EXPECT_FALSE (record.success);
    EXPECT_EQ (record.message, text::kLibraryLoading);
    EXPECT_FALSE (manager.isImportRunning());
    // With no job queued, nothing can publish the bank once the scans go on.
    EXPECT_EQ (bankImportPool().getNumJobs(), 0);
    scans.release();
    EXPECT_TRUE (test::waitForInstalledScan (manager));
    EXPECT_FALSE (folders.user.getChildFile ("Leads").exists());
}

TEST (BankImportJob, ASecondImportWhileOneRunsIsRefusedThroughItsOwnCallbackAndTheFirstGoesOn)
{
    ImportingProcessor importing;
    auto& manager = importing.manager();
    ASSERT_TRUE (test::waitForInstalledScan (manager));
    const auto sources = importing.folders.temp.file ("Sources");

    // Keeps the first import in the queue, where it already counts as running, until the second
    // has been refused.
    PoolBlocker imports (bankImportPool(), 1);
    ImportCallbackRecord first, second;
    manager.importBankAsync (writeBankFolder (sources, "Leads", { "Sharp", "Round" }), first.callback());
    EXPECT_TRUE (manager.isImportRunning());
    manager.importBankAsync (writeBankFolder (sources, "Pads", { "Soft" }), second.callback());
    EXPECT_EQ (second.calls, 1);
    EXPECT_FALSE (second.success);
    EXPECT_EQ (second.message, text::kImportRunning);
    EXPECT_EQ (first.calls, 0);

    imports.release();
    ASSERT_TRUE (importing.tickUntilCalled (first));
    EXPECT_TRUE (first.success) << first.message;
    EXPECT_TRUE (first.message.isEmpty());
    EXPECT_FALSE (manager.isImportRunning());
    EXPECT_TRUE (importing.folders.user.getChildFile ("Leads").isDirectory());
    EXPECT_FALSE (importing.folders.user.getChildFile ("Pads").exists());
    // Still one: the end of the first import must not reach the callback of the refused one.
    EXPECT_EQ (second.calls, 1);
}

TEST (BankImportJob, ASuccessfulImportIsListedAtTheTickThatTakesItBeforeItsRescanEnds)
{
    ImportingProcessor importing;
    auto& manager = importing.manager();
    ASSERT_TRUE (test::waitForInstalledScan (manager));
    ImportCallbackRecord record;
    manager.importBankAsync (writeBankFolder (importing.folders.temp.file ("Sources"), "Leads", { "Sharp", "Round" }),
                             record.callback());
    ASSERT_TRUE (test::waitForImportJobs());

    // Blocked after the first scan and before the poll, so the rescan started by the import cannot
    // finish. Names found in the list below can then only come from the rows of the import's
    // outcome.
    PoolBlocker scans (scanCoordinator().pool(), ScanCoordinator::kScanThreads);
    // The job has ended, but its rows enter the list only when the poll takes them.
    EXPECT_EQ (importing.indexOf ("Sharp"), -1);
    manager.pollBankImport();
    ASSERT_EQ (record.calls, 1);
    EXPECT_TRUE (record.success) << record.message;
    EXPECT_TRUE (manager.isScanning());
    for (const juce::String name : { "Sharp", "Round" })
    {
        const auto index = importing.indexOf (name);
        ASSERT_GE (index, 0) << name;
        EXPECT_EQ (manager.getPreset (index).bank, "Leads");
    }
    scans.release();
    EXPECT_TRUE (test::waitForInstalledScan (manager));
    // The rescan builds the list from the disk again, so the preset must now be found there too.
    EXPECT_GE (importing.indexOf ("Sharp"), 0);
}

TEST (BankImportJob, AFailedImportKeepsItsMessageAndLeavesTheListAsItWas)
{
    ImportingProcessor importing;
    auto& manager = importing.manager();
    ASSERT_TRUE (test::waitForInstalledScan (manager));
    const auto before = manager.getNumPresets();
    ImportCallbackRecord record;
    const auto empty = importing.folders.temp.file ("Sources/Empty");
    empty.createDirectory();
    manager.importBankAsync (empty, record.callback());
    ASSERT_TRUE (importing.tickUntilCalled (record));
    EXPECT_FALSE (record.success);
    EXPECT_EQ (record.message, text::kFolderEmpty);
    EXPECT_EQ (manager.getLastError(), text::kFolderEmpty);
    EXPECT_EQ (manager.getNumPresets(), before);
    // A failed import adds no files, so it must not start a rescan.
    EXPECT_FALSE (manager.isScanning());
}

TEST (BankImportJob, MergedRowsReplaceUserRowsOfTheSameFileInAnyLetterCase)
{
    juce::File mine;
    // The preset is written before the first scan, which therefore lists it. The path is kept in a
    // variable declared ahead of the processor, because the row below is built from it.
    ImportingProcessor importing ([&mine] (const test::PresetFolders& folders) {
        mine = test::writePreset (folders.user.getChildFile ("Mine/LEAD/0000.quorvanepreset"), "Old", "LEAD");
    });
    auto& manager = importing.manager();
    ASSERT_TRUE (test::waitForInstalledScan (manager));
    ASSERT_GE (importing.indexOf ("Old"), 0);

    PresetMetadata metadata;
    metadata.name = "New";
    metadata.sourceCategory = "LEAD";
    // The row names the same file with its folder spelled MINE, so a comparison of exact paths
    // would leave Old in the list beside New.
    const auto row = PresetManager::makeSource (juce::File (mine.getFullPathName().replace ("/Mine/", "/MINE/")), false,
                                                metadata, importing.folders.user, false);
    manager.mergeImportedEntries ({ row });
    // These checks come before the wait for the rescan, as the file on disk still holds the preset
    // Old.
    EXPECT_EQ (importing.indexOf ("Old"), -1);
    EXPECT_GE (importing.indexOf ("New"), 0);
    EXPECT_TRUE (manager.isScanning());
    EXPECT_TRUE (test::waitForInstalledScan (manager));
}

TEST (BankImportJob, DeletingAPresetWhileAnImportRunsIsRefusedBeforeTheLibraryLockIsTaken)
{
    ImportingProcessor importing ([] (const test::PresetFolders& folders) {
        test::writePreset (folders.user.getChildFile ("PAD/Mine.quorvanepreset"), "Mine", "PAD");
    });
    auto& manager = importing.manager();
    ASSERT_TRUE (test::waitForInstalledScan (manager));
    const auto mine = importing.indexOf ("Mine");
    ASSERT_GE (mine, 0);

    // Holds the import in the queue, so that it is certain to be running when the deletion is
    // tried.
    PoolBlocker imports (bankImportPool(), 1);
    ImportCallbackRecord record;
    manager.importBankAsync (writeBankFolder (importing.folders.temp.file ("Sources"), "Leads", { "Sharp" }), record.callback());
    ASSERT_TRUE (manager.isImportRunning());
    // Held by another process, the lock would refuse a deletion that took it first with the busy message.
    const auto userPath = importing.folders.user.getFullPathName();
    const test::ScopedLockFile lockFile (LibraryLock::lockNameFor (userPath));
    test::TestChildProcess child ("holdLibraryLock", { userPath });
    // The child must report the lock as held before the deletion is tried, or the message would
    // not show which check comes first.
    ASSERT_EQ (child.waitFor ("entered", 30000).value_or ("none"), "held") << child.output();
    EXPECT_FALSE (manager.deletePreset (mine));
    EXPECT_EQ (manager.getLastError(), presetLibraryTexts::kWaitForImport);
    EXPECT_TRUE (importing.folders.user.getChildFile ("PAD/Mine.quorvanepreset").existsAsFile());
    child.mailbox().post ("release");
    // The child has to be gone before the import thread goes on: an import needs the library lock
    // too and is refused at once while another holder has it.
    EXPECT_EQ (child.waitForExit (30000), std::optional<juce::uint32> (0));
    imports.release();
    ASSERT_TRUE (importing.tickUntilCalled (record));
    EXPECT_TRUE (record.success) << record.message;
}
} // namespace
} // namespace tarvelo::state

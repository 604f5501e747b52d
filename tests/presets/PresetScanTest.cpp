/*
 * Scans temporary preset folders and checks which documents are listed, under which bank, category
 * and identity, and how many files had to be opened for it. The cases write small preset
 * documents, scan, then look at the list or at the change in a running counter of document reads.
 * The scan caches and the file system check are shared by the whole process, so a case that
 * replaces something there has to put it back before it goes on.
 */
#include "presets/PresetManager.h"

#include "content/FileIdentity.h"
#include "platform/PlatformFolders.h"
#include "presets/FifoKeyCache.h"
#include "presets/format/PresetIdentities.h"
#include "presets/ScanCoordinator.h"
#include "support/NonUtf8Names.h"
#include "support/PresetLibraryFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvelo::state
{
namespace
{
using test::PresetFolders;
using test::writePreset;

// The result points into the list, so it is valid only while that list lives unchanged. The first
// entry of that name wins, and a missing name gives null, which callers check before they go on.
const PresetManager::Source* entryNamed (const PresetManager::List& list, const juce::String& name)
{
    for (const auto& entry : list)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

juce::StringArray namesOf (const PresetManager::List& list)
{
    juce::StringArray names;
    for (const auto& entry : list)
        names.add (entry.name);
    return names;
}

// The counter keeps running through the process, so the reads of one call are the difference
// around it. Earlier scans therefore don't disturb the count.
int readsOf (const std::function<void()>& call)
{
    const auto before = PresetSource::documentReads();
    call();
    return PresetSource::documentReads() - before;
}

// Sets a file's length without building its content in memory, which keeps the tests at the size
// limit cheap. The file has to exist first, as resize_file throws for a missing path.
void resize (const juce::File& file, std::uintmax_t bytes)
{
    file.getParentDirectory().createDirectory();
    file.create();
    std::filesystem::resize_file (file.getFullPathName().toStdString(), bytes);
}
} // namespace

TEST (PresetScan, ListsOnlyOrdinaryDocumentsOfAnyExtensionCaseAndAcceptableSize)
{
    PresetFolders folders;
    const auto outside = folders.temp.file ("Outside");
    writePreset (folders.user.getChildFile ("PAD/Listed.quorvanepreset"), "Listed", "PAD");
    writePreset (folders.user.getChildFile ("PAD/Shouting.QUORVANEPRESET"), "Shouting", "PAD");
    // The dotted folder and the dotted file hold valid documents, so only their names can keep
    // them out of the list.
    writePreset (folders.user.getChildFile (".hidden/PAD/Dotted.quorvanepreset"), "Dotted", "PAD");
    writePreset (folders.user.getChildFile ("PAD/.Dotfile.quorvanepreset"), "Dotfile", "PAD");
    writePreset (outside.getChildFile ("Linked.quorvanepreset"), "Linked", "PAD");
    writePreset (outside.getChildFile ("Folder/Behind.quorvanepreset"), "Behind", "PAD");
    // Both link targets are valid documents outside the library. Were links followed, Linked and
    // Behind would show up in the list.
    ASSERT_TRUE (outside.getChildFile ("Linked.quorvanepreset")
                     .createSymbolicLink (folders.user.getChildFile ("PAD/Link.quorvanepreset"), true));
    ASSERT_TRUE (outside.getChildFile ("Folder").createSymbolicLink (folders.user.getChildFile ("Through"), true));
    folders.user.getChildFile ("LEAD").createDirectory();
    // The two added bytes begin a three-byte UTF-8 sequence that never ends. The extension and
    // size are acceptable, so the file is opened and refused only on decoding; that is why it
    // counts as a read below.
    const auto broken = test::presetText ("Broken", "LEAD").toStdString() + "\xe2\x82";
    ASSERT_TRUE (folders.user.getChildFile ("LEAD/Broken.quorvanepreset").replaceWithData (broken.data(), broken.size()));
    folders.user.getChildFile ("LEAD/Wrong.txt").replaceWithText (test::presetText ("Wrong", "LEAD"));
    for (const auto& name : test::kNonUtf8Names)
        test::writeNonUtf8File (folders.user.getChildFile ("LEAD"), name + ".quorvanepreset",
                                test::presetText ("Unnamed", "LEAD").toStdString());
    test::makeNonUtf8Folder (folders.user, "\x80" "PAD");

    const auto list = folders.scan (false);
    EXPECT_EQ (namesOf (list), juce::StringArray ({ "Listed", "Shouting" }));

    // A file of exactly the limit is still opened, though it holds no preset and is not listed.
    // The scans run without the identity cache, so the count shows which files pass the checks
    // made before reading.
    resize (folders.user.getChildFile ("KEYS/Limit.quorvanepreset"), std::uintmax_t (kMaxPresetBytes));
    EXPECT_EQ (readsOf ([&] { folders.scan (false); }), 2 + 1 + 1) << "two listed, the broken one, the limit";
    // One byte over the limit and zero bytes are both turned down by size alone, so neither is
    // opened and the count falls from 4 to 3.
    resize (folders.user.getChildFile ("KEYS/Limit.quorvanepreset"), std::uintmax_t (kMaxPresetBytes) + 1);
    resize (folders.user.getChildFile ("KEYS/Empty.quorvanepreset"), 0);
    EXPECT_EQ (readsOf ([&] { folders.scan (false); }), 2 + 1);
}

TEST (PresetScan, DuplicatesAreDroppedByKindCategoryAndNameButRecoveredCopiesStay)
{
    PresetFolders folders;
    // Six files leave five entries. The legacy "DEEP" falls to the user's "Deep", as case is
    // ignored and both are user presets in BASS. The LEAD copy differs in category, the factory
    // copy in kind, and the two recovered files stay although they share a name and category.
    writePreset (folders.user.getChildFile ("BASS/Deep.quorvanepreset"), "Deep", "BASS");
    writePreset (folders.legacy.getChildFile ("BASS/deep.quorvanepreset"), "DEEP", "BASS");
    writePreset (folders.legacy.getChildFile ("LEAD/Deep.quorvanepreset"), "Deep", "LEAD");
    writePreset (folders.factory.getChildFile ("BASS/Deep.quorvanepreset"), "Deep", "BASS");
    writePreset (folders.recovered.getChildFile ("One.quorvanepreset"), "Saved", "PAD");
    writePreset (folders.recovered.getChildFile ("Two.quorvanepreset"), "Saved", "PAD");

    const auto list = folders.scan();
    ASSERT_EQ (list.size(), 5u) << namesOf (list).joinIntoString (", ");
    int userBass = 0, factoryBass = 0;
    juce::StringArray recoveredIdentities;
    for (const auto& entry : list)
    {
        if (entry.sourceCategory == "BASS")
        {
            (entry.factory ? factoryBass : userBass)++;
            if (! entry.factory)
            {
                // Of the two equal presets the one in the user folder has to survive, not the
                // legacy one.
                EXPECT_EQ (entry.file, folders.user.getChildFile ("BASS/Deep.quorvanepreset"));
                EXPECT_EQ (entry.identity, "user:BASS:Deep");
            }
            else
                EXPECT_EQ (entry.identity, "factory:BASS:Deep");
        }
        if (entry.name == "Saved")
        {
            // Recovered copies can share kind, category and name, so an identity built from those
            // would be the same for both. Theirs comes from the full path instead, and the list of
            // distinct identities must reach two.
            EXPECT_TRUE (isUserFileIdentity (entry.identity));
            EXPECT_EQ (entry.identity, userFileIdentity (entry.file.getFullPathName()));
            recoveredIdentities.addIfNotAlreadyThere (entry.identity);
        }
    }
    EXPECT_EQ (userBass, 1);
    EXPECT_EQ (factoryBass, 1);
    EXPECT_EQ (recoveredIdentities.size(), 2);
}

TEST (PresetScan, BanksComeFromDocumentsOrFirstFoldersButNeverFromCategoryWords)
{
    PresetFolders folders;
    // "Factory (Draft)" counts as the bank "Factory", whether it comes from the first folder, as
    // here, or is written in the document, as in the next preset, where it also wins over the
    // folder "Elsewhere".
    writePreset (folders.factory.getChildFile ("Factory (Draft)/Draft.quorvanepreset"), "Draft", "PAD");
    writePreset (folders.factory.getChildFile ("Elsewhere/Written.quorvanepreset"), "Written", "PAD", "Factory (Draft)");
    writePreset (folders.factory.getChildFile ("BASS/Factory Bass.quorvanepreset"), "Factory Bass", "BASS");
    // A category word before a dash in the name sets the category: "chords - Stack" gives CHORDS
    // and "ARP -Rise" gives ARP, while "chordsx" keeps the written WQZE. The folder "bass" is a
    // category word and can't be a bank, so here the written WQZE becomes the bank; in the folder
    // "Word" the folder name does.
    writePreset (folders.factory.getChildFile ("bass/Word.quorvanepreset"), "chords - Stack", "WQZE");
    writePreset (folders.factory.getChildFile ("Word/Close.quorvanepreset"), "chordsx", "WQZE");
    writePreset (folders.factory.getChildFile ("Word/Arp.quorvanepreset"), "ARP -Rise", "WQZE");
    writePreset (folders.user.getChildFile ("bass/User Bass.quorvanepreset"), "User Bass", "BASS");
    writePreset (folders.user.getChildFile ("My Bank/PAD/Mine.quorvanepreset"), "Mine", "PAD");
    // With no folder to take a bank from, a user preset falls back to "User Presets", the same as
    // one in a folder named by a category word.
    writePreset (folders.user.getChildFile ("Top.quorvanepreset"), "Top", "PAD");

    const auto list = folders.scan();
    struct Expected
    {
        const char* name;
        const char* bank;
        const char* category;
    };
    const Expected expected[] = {
        { "Draft", "Factory", "PAD" },           { "Written", "Factory", "PAD" },
        { "Factory Bass", "Factory", "BASS" },   { "chords - Stack", "WQZE", "CHORDS" },
        { "chordsx", "Word", "WQZE" },           { "ARP -Rise", "Word", "ARP" },
        { "User Bass", "User Presets", "BASS" }, { "Mine", "My Bank", "PAD" },
        { "Top", "User Presets", "PAD" },
    };
    for (const auto& e : expected)
    {
        const auto* entry = entryNamed (list, e.name);
        ASSERT_NE (entry, nullptr) << e.name;
        EXPECT_EQ (entry->bank, e.bank) << e.name;
        EXPECT_EQ (entry->category, e.category) << e.name;
    }
    // The sort name follows the file name, not the name in the document: "chords - Stack" is
    // stored in Word.quorvanepreset and sorts as "Word".
    EXPECT_EQ (entryNamed (list, "Draft")->sortName, "Draft");
    EXPECT_EQ (entryNamed (list, "chords - Stack")->sortName, "Word");
}

TEST (PresetScan, FolderVariablesCountOnlyWhenTrimmedAbsoluteAndTheUserOneDropsTheLegacyDefault)
{
    const char* variable = "QUORVANE_PRESET_USER_FOLDER";
    const auto defaultUser = platform::userProductFolder().getChildFile ("Presets/User");
    struct Case
    {
        std::optional<std::string> value;
        juce::File user;
        bool legacyDefault;
    };
    // Blank and relative values count as unset and leave both defaults in place. " /x " is trimmed
    // to "/x" before the test for an absolute path, so it is accepted, and an accepted user folder
    // takes the legacy default away.
    const Case cases[] = {
        { std::nullopt, defaultUser, true },
        { "relative/folder", defaultUser, true },
        { "   ", defaultUser, true },
        { " /x ", juce::File ("/x"), false },
        { "/abs/User", juce::File ("/abs/User"), false },
    };
    // Unset for the whole test, so that the legacy folder depends on the user variable alone.
    const test::ScopedScanEnvironment noLegacy ("QUORVANE_PRESET_LEGACY_USER_FOLDER", std::nullopt);
    for (const auto& c : cases)
    {
        const test::ScopedScanEnvironment user (variable, c.value);
        EXPECT_EQ (PresetManager::getUserPresetFolder(), c.user) << c.value.value_or ("unset");
        // An empty juce::File stands for "no legacy folder".
        EXPECT_EQ (PresetManager::getLegacyUserPresetFolder(),
                   c.legacyDefault ? PresetManager::documentsPresetFolder (false) : juce::File())
            << c.value.value_or ("unset");
    }
    EXPECT_EQ (PresetManager::documentsPresetFolder (false),
               juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                   .getChildFile ("Corvo Audio/QUORVANE/Presets/User"));
    EXPECT_EQ (PresetManager::documentsPresetFolder (true),
               platform::machineProgramDataFolder().getChildFile ("Corvo Audio/QUORVANE/Presets/Factory"));
}

TEST (PresetScan, WithTheUserVariableSetNoLegacyFolderIsScannedAndTheUserFolderIsCreated)
{
    test::ScopedTempFolder temp;
    const auto user = temp.file ("New/User");
    const test::ScopedScanEnvironment userVariable ("QUORVANE_PRESET_USER_FOLDER", user.getFullPathName().toStdString());
    const test::ScopedScanEnvironment noLegacy ("QUORVANE_PRESET_LEGACY_USER_FOLDER", std::nullopt);
    // Stops the test here if a legacy folder is still in force, since the scan below would then
    // read presets from outside the temporary folder.
    ASSERT_EQ (PresetManager::getLegacyUserPresetFolder(), juce::File());

    juce::String message;
    const auto list = PresetManager::scanLibraries (PresetManager::getFactoryPresetFolder(), user,
                                                    PresetManager::getLegacyUserPresetFolder(), {}, message, true);
    EXPECT_TRUE (list.empty());
    // The scan creates the user folder together with its missing parent "New". An empty message
    // shows that neither this nor the absent legacy folder counts as a problem.
    EXPECT_TRUE (user.isDirectory());
    EXPECT_EQ (message, "");
}

TEST (PresetScan, AnUncreatableUserFolderIsReportedAndTheOtherSourcesStillScan)
{
    PresetFolders folders;
    // An ordinary file stands where the parent folder would have to be, so creating "Blocker/User"
    // must fail.
    folders.temp.file ("Blocker").replaceWithText ("a file");
    writePreset (folders.factory.getChildFile ("PAD/Kept.quorvanepreset"), "Kept", "PAD");
    const auto user = folders.temp.file ("Blocker/User");
    juce::String message;
    const auto list = PresetManager::scanLibraries (folders.factory, user, folders.legacy, {}, message, true);
    // Only the start of the message is compared, up to the end of its first line, so text after
    // that line does not matter here.
    EXPECT_TRUE (message.startsWith ("Cannot create user preset folder: " + user.getFullPathName() + "\n")) << message;
    EXPECT_EQ (namesOf (list), juce::StringArray ({ "Kept" }));
}

TEST (PresetScan, AnUnchangedFileIsNotReadAgainWithTheIdentityCacheAndARewrittenOneIs)
{
    PresetFolders folders;
    for (int i = 0; i < 5; ++i)
        writePreset (folders.user.getChildFile ("PAD/P" + juce::String (i) + ".quorvanepreset"), "P" + juce::String (i), "PAD");
    EXPECT_EQ (readsOf ([&] { folders.scan(); }), 5);
    EXPECT_EQ (readsOf ([&] { folders.scan(); }), 0);
    EXPECT_EQ (readsOf ([&] { folders.scan (false); }), 5) << "without the identity cache every file is read";
    // With each identity declared invalid, the five files are read again although the scans before
    // have filled the cache.
    replaceIdentityFileSystemCheck ([] (const juce::File&) { return false; });
    EXPECT_EQ (readsOf ([&] { folders.scan(); }), 5) << "invalid identities never hit the cache";
    // The check is shared by the whole process. Left in place, it would make the next scan read
    // five files instead of one, and it would reach into later tests.
    replaceIdentityFileSystemCheck (nullptr);

    // Leaves a gap between the two writes, so that they are unlikely to carry the same
    // modification time.
    juce::Thread::sleep (5);
    writePreset (folders.user.getChildFile ("PAD/P3.quorvanepreset"), "Renamed", "PAD");
    PresetManager::List list;
    // Only P3 is opened again; the other four come from the cache. The new name must replace the
    // old entry, not join it.
    EXPECT_EQ (readsOf ([&] { list = folders.scan(); }), 1);
    EXPECT_NE (entryNamed (list, "Renamed"), nullptr);
    EXPECT_EQ (entryNamed (list, "P3"), nullptr);
    EXPECT_LE (scanCoordinator().digestKeys(), ScanCoordinator::kCacheKeys);
    EXPECT_LE (scanCoordinator().identityKeys(), ScanCoordinator::kCacheKeys);
}

TEST (PresetScan, TheCachesForgetTheirOldestKeyFirstAndReplacingKeepsAKeysPlace)
{
    // Filled to the brim with the keys "0", "1" and so on, each holding its own number, so the
    // next new key has to push one out.
    FifoKeyCache<int> cache (ScanCoordinator::kCacheKeys);
    for (int i = 0; i < int (ScanCoordinator::kCacheKeys); ++i)
        cache.insert (juce::String (i), i, true);
    cache.insert ("0", 100, true);  // replaced in place: still the oldest
    cache.insert ("1", 200, false); // kept: the first value stays
    EXPECT_EQ (*cache.find ("1"), 1);
    // "0" goes first although its value was written again later, because the order follows the
    // first insertion. "newer" then pushes out "1" in the same way, and the size stays at the
    // limit.
    cache.insert ("new", -1, true);
    EXPECT_EQ (cache.size(), ScanCoordinator::kCacheKeys);
    EXPECT_EQ (cache.find ("0"), nullptr);
    ASSERT_NE (cache.find ("1"), nullptr);
    cache.insert ("newer", -2, true);
    EXPECT_EQ (cache.find ("1"), nullptr);
    EXPECT_EQ (cache.size(), ScanCoordinator::kCacheKeys);
}

TEST (PresetScan, ACancelledScanStopsBeforeAddingTheFolder)
{
    PresetFolders folders;
    writePreset (folders.user.getChildFile ("PAD/One.quorvanepreset"), "One", "PAD");
    PresetManager::List list;
    PresetManager::KeySet keys;
    // The cancel callback says yes from its first call. The list and the key set are passed in by
    // the caller, so a cancelled scan must leave both untouched; a key left behind without its
    // entry could make a later folder's preset look like a duplicate.
    PresetManager::scanPresetFolder (folders.user, false, list, keys, [] { return true; }, true, false, false);
    EXPECT_TRUE (list.empty());
    EXPECT_TRUE (keys.empty());
}
} // namespace tarvelo::state

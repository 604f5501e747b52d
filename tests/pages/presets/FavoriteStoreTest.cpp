/*
 * Exercises the favourites store against real files: damaged, oversized, unreadable and FIFO
 * inputs, failed saves, a held lock, and writers racing from two threads or two processes. A test
 * marks through one store and then judges the result from the raw bytes or through a fresh store,
 * so a value held only in memory cannot hide a missing write. Cases that need another process
 * start a child role by name, and its argument order and exit codes are a contract with the test
 * that starts it. Watchdogs bound the cases that could hang.
 */
#include "pages/presets/FavoriteStore.h"
#include "pages/presets/PresetBrowserFiles.h"
#include "platform/NamedLock.h"

#include "support/PresetBrowserSettingsFolder.h"
#include "support/ScopedLockFile.h"
#include "support/ScopedWatchdog.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tarvelo::ui
{
namespace
{
constexpr int kMarkAttempts = 400; // each waits up to FavoriteStore::kLockWaitMs

// Marks the identity, again while the store reports failure; whether it was saved in time.
bool markUntilSaved (FavoriteStore& store, const juce::String& identity)
{
    // A mark may fail merely because another writer held the lock for too long, so a false result
    // is tried again; the limit turns a store that can never save into a failed test instead of an
    // endless loop.
    for (int attempt = 0; attempt < kMarkAttempts; ++attempt)
        if (store.setFavorite (identity, true))
            return true;
    return false;
}

// Different prefixes keep two writers off each other's keys: "A" and 3 give "user:A:Preset 3".
juce::String identityOf (const juce::String& prefix, int index)
{
    return "user:" + prefix + ":Preset " + juce::String (index);
}

// The child opens its own store on the file and marks <count> identities of <prefix>.
const test::ChildRole markFavorites { "markFavorites", [] (const juce::StringArray& args, const test::Mailbox& mailbox) {
    // The arguments are the file path, the prefix and the count, in that order.
    FavoriteStore store { juce::File (args[0]) };
    // Posted once the store is constructed, so the parent can hold back its own marks until both
    // stores are open.
    mailbox.post ("opened");
    for (int i = 0; i < args[2].getIntValue(); ++i)
        if (! markUntilSaved (store, identityOf (args[1], i)))
            return 1;
    return 0;
} };

// Exit codes of a mark made where the file cannot be read.
constexpr int kMarkRefused = 0, kMarkSaved = 1, kNoOtherUser = 3;
// Serves as both the group and the user id when the child drops root.
constexpr uid_t kNobody = 65534;

// Runs in the test process or in the child, so both report with the same codes. The identity
// differs from the "user:X" already in the file, so the mark is a real change and not an unchanged
// value, which would count as success.
int markUnreadable (const juce::File& file)
{
    FavoriteStore store (file);
    return store.setFavorite ("user:Y", true) ? kMarkSaved : kMarkRefused;
}

// Root reads every file: the child gives up root first, then marks <identity> in <file>.
const test::ChildRole markAsAnotherUser { "markAsAnotherUser", [] (const juce::StringArray& args, const test::Mailbox&) {
    // The group must change first, because a process that is no longer root may not switch to a
    // foreign group. If either call fails the child stops, so a mark made as root is never
    // mistaken for the other user's result.
    if (::setgid (kNobody) != 0 || ::setuid (kNobody) != 0)
        return kNoOtherUser;
    return markUnreadable (juce::File (args[0]));
} };

// What a fresh reader finds in the file: identity -> stored text.
juce::StringPairArray storedValues (const juce::File& file)
{
    // The properties are copied while the temporary store still exists and the array is returned
    // by value, so the result refers to nothing that is gone.
    return juce::PropertySet (FavoriteStore (file).properties()).getAllProperties();
}

bool isFifo (const juce::File& file)
{
    struct stat entry {};
    // lstat examines the entry itself and does not follow a link, so a link to a FIFO gives false,
    // as does a missing entry.
    return ::lstat (file.getFullPathName().toRawUTF8(), &entry) == 0 && S_ISFIFO (entry.st_mode);
}

// A well-formed favourites file marking "user:X" of exactly the given size.
juce::String favoritesTextOfSize (std::size_t bytes)
{
    const juce::String head = "<PROPERTIES><VALUE name=\"user:X\" val=\"1\"/>", tail = "</PROPERTIES>";
    // The padding goes between the value and the closing tag, where it leaves the XML well formed.
    // Head and tail take 42 and 13 characters, so a size of 100 gets 45 spaces; sizes below 55
    // cannot be met. The text is plain ASCII, so characters equal bytes.
    return head + juce::String::repeatedString (" ", int (bytes) - head.length() - tail.length()) + tail;
}

// The order of the members matters: file is made from folder, and lockFile from the name derived
// from file. The "marks" folder is left to the store or the test to create.
struct StoreFolder
{
    test::PresetBrowserSettingsFolder folder;
    const juce::File file = folder.temp.file ("marks/favorites.settings");
    const test::ScopedLockFile lockFile { FavoriteStore::lockNameFor (file) };
};
} // namespace

TEST (FavoriteStore, AMissingOrDamagedFileReadsAsNoFavouritesAndStaysUntilAMark)
{
    StoreFolder at;
    EXPECT_FALSE (FavoriteStore (at.file).isFavorite ("user:X"));
    EXPECT_FALSE (at.file.exists()) << "opening and closing writes nothing";

    struct Case
    {
        const char* name;
        // A std::string, because the 0xff case is not valid UTF-8 and has to reach the file
        // unchanged.
        std::string text; // bytes
    };
    // Apart from the garbage, each text holds a "user:X" entry, so a reader that overlooked the
    // damage would report a favourite and fail the check.
    const Case cases[] {
        { "garbage", "\x01garbage<<" },
        { "not UTF-8", "<PROPERTIES><VALUE name=\"user:X\" val=\"1\"/>\xff</PROPERTIES>" },
        { "another root", "<SETTINGS><VALUE name=\"user:X\" val=\"1\"/></SETTINGS>" },
        { "a processing instruction before text", "<PROPERTIES><VALUE name=\"user:X\" val=\"1\"><?pi?>text</VALUE></PROPERTIES>" },
        { "a document type", "<!DOCTYPE p [<!ENTITY e \"1\">]><PROPERTIES><VALUE name=\"user:X\" val=\"&e;\"/></PROPERTIES>" },
        { "one byte more than 4 MiB", favoritesTextOfSize (kPresetBrowserSettingsMaxBytes + 1).toStdString() },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        at.file.getParentDirectory().createDirectory();
        at.file.replaceWithData (c.text.data(), c.text.size());
        const auto before = test::bytesOf (at.file);
        {
            // The block closes the store before the bytes are compared, so a write made on closing
            // would be noticed as well.
            const test::ScopedWatchdog watchdog (c.name, 10000);
            FavoriteStore store (at.file);
            EXPECT_FALSE (store.isFavorite ("user:X"));
            EXPECT_EQ (juce::PropertySet (store.properties()).getAllProperties().size(), 0);
        }
        EXPECT_TRUE (test::bytesOf (at.file) == before);

        FavoriteStore store (at.file);
        EXPECT_TRUE (store.setFavorite ("user:Y", true)) << "a mark replaces the damaged file";
        EXPECT_EQ (storedValues (at.file)["user:Y"], "1");
    }

    // Together with the last case above this fixes the limit from both sides: the maximum is read,
    // one byte more is not.
    at.file.replaceWithText (favoritesTextOfSize (kPresetBrowserSettingsMaxBytes));
    EXPECT_TRUE (FavoriteStore (at.file).isFavorite ("user:X")) << "exactly 4 MiB is read";
}

TEST (FavoriteStore, AFileThatIsThereButCannotBeReadIsNeverReplaced)
{
    StoreFolder at;
    {
        // This store is closed before the permissions change, so the refused mark comes from a
        // store that met the file already unreadable.
        FavoriteStore store (at.file);
        ASSERT_TRUE (store.setFavorite ("user:X", true));
    }
    const auto before = test::bytesOf (at.file);
    // With the folder open to everyone, another user could put a new file in place of the old one.
    // A refusal therefore comes from the store's own decision and not from the folder's
    // permissions.
    ASSERT_EQ (::chmod (at.file.getParentDirectory().getFullPathName().toRawUTF8(), 0777), 0);
    ASSERT_EQ (::chmod (at.file.getFullPathName().toRawUTF8(), 0), 0);

    const test::ScopedWatchdog watchdog ("a mark on an unreadable file", 60000);
    int outcome = kNoOtherUser;
    // Mode 0 already stops an ordinary user, so only a run as root needs the child.
    if (::geteuid() != 0)
        outcome = markUnreadable (at.file);
    else
    {
        test::TestChildProcess other ("markAsAnotherUser", { at.file.getFullPathName() });
        ASSERT_TRUE (other.started());
        // kMarkRefused is 0, so a missing exit code must not default to zero; kNoOtherUser makes
        // the assertion below fail instead.
        outcome = int (other.waitForExit (30000).value_or (kNoOtherUser));
    }
    ASSERT_NE (outcome, kNoOtherUser);
    EXPECT_EQ (outcome, kMarkRefused);
    // An ordinary user could not read the bytes back without this.
    ASSERT_EQ (::chmod (at.file.getFullPathName().toRawUTF8(), 0644), 0);
    EXPECT_TRUE (test::bytesOf (at.file) == before) << "the marks of the file are kept";
}

TEST (FavoriteStore, AFifoAtThePathReadsAsEmptyWithoutBlockingAndIsNeverReplaced)
{
    StoreFolder at;
    at.file.getParentDirectory().createDirectory();
    ASSERT_EQ (::mkfifo (at.file.getFullPathName().toRawUTF8(), 0600), 0);
    // Opening a FIFO for reading normally waits until a writer appears, which is the hang this
    // guards against.
    const test::ScopedWatchdog watchdog ("a favourites store on a FIFO", 5000);
    {
        FavoriteStore store (at.file);
        EXPECT_FALSE (store.isFavorite ("user:X"));
        // The save fails, yet the next line finds the mark in memory.
        EXPECT_FALSE (store.setFavorite ("user:X", true));
        EXPECT_TRUE (store.isFavorite ("user:X"));
    }
    // Checked after the store is closed, so neither the failed mark nor the closing has put a
    // regular file there.
    EXPECT_TRUE (isFifo (at.file));
}

TEST (FavoriteStore, MarksAreSavedAtOnceKeptAsZeroWhenUnmarkedAndReadByANewStore)
{
    StoreFolder at;
    {
        FavoriteStore store (at.file);
        EXPECT_EQ (store.getFile(), at.file);
        EXPECT_TRUE (store.setFavorite ("factory:Pads/Glass", true));
        EXPECT_TRUE (at.file.existsAsFile()) << "the first mark creates the file and its folder";
        EXPECT_TRUE (store.setFavorite ("user:Keys", true));
        EXPECT_TRUE (store.setFavorite ("user:Keys", false));
        EXPECT_TRUE (store.setFavorite ("user:Keys", false)) << "an unchanged value is no failure";
        // An empty identity is refused and leaves no entry behind, which the count of two below
        // confirms.
        EXPECT_FALSE (store.setFavorite ({}, true));
        EXPECT_TRUE (store.isFavorite ("factory:Pads/Glass"));
        EXPECT_FALSE (store.isFavorite ("factory:pads/glass")) << "keys keep their case";
    }
    const auto stored = storedValues (at.file);
    EXPECT_EQ (stored.size(), 2);
    EXPECT_EQ (stored["factory:Pads/Glass"], "1");
    EXPECT_EQ (stored["user:Keys"], "0") << "un-marking keeps the entry";
    EXPECT_TRUE (FavoriteStore (at.file).isFavorite ("factory:Pads/Glass"));
    EXPECT_FALSE (FavoriteStore (at.file).isFavorite ("user:Keys"));
}

TEST (FavoriteStore, WithoutAFileItOpensTheFavouritesFileOfTheEnvironment)
{
    test::PresetBrowserSettingsFolder folder;
    const auto expected = folder.product().getChildFile ("QuorvanePresetFavorites.settings");
    // The lock name is derived from the path, so the expected file has to be known before the
    // store is opened.
    const test::ScopedLockFile lockFile (FavoriteStore::lockNameFor (expected));
    FavoriteStore store;
    EXPECT_EQ (store.getFile(), expected);
    EXPECT_TRUE (store.setFavorite ("user:X", true));
    EXPECT_TRUE (expected.existsAsFile());
}

// Two browsers on one file, the second opened before the first one's change.
TEST (FavoriteStore, TwoStoresOnOneFileKeepEachOthersMarks)
{
    StoreFolder at;
    // Both open while the file is missing, so b does not know of a's mark. Its save has to merge
    // with what the file holds by then, or "user:X" would be lost.
    FavoriteStore a (at.file), b (at.file);
    EXPECT_TRUE (a.setFavorite ("user:X", true));
    EXPECT_TRUE (b.setFavorite ("user:Y", true));
    auto stored = storedValues (at.file);
    EXPECT_EQ (stored["user:X"], "1");
    EXPECT_EQ (stored["user:Y"], "1");

    // a still shows Y unmarked; its user marks Y: the caller's value, not the inverse of the file's.
    EXPECT_FALSE (a.isFavorite ("user:Y"));
    EXPECT_TRUE (a.setFavorite ("user:Y", true));
    EXPECT_TRUE (a.isFavorite ("user:X") && a.isFavorite ("user:Y"));
    EXPECT_EQ (storedValues (at.file)["user:Y"], "1");

    // Un-marking from the other store turns the entry to "0" and leaves b's own "user:Y" alone.
    EXPECT_TRUE (b.setFavorite ("user:X", false));
    EXPECT_TRUE (b.isFavorite ("user:Y") && ! b.isFavorite ("user:X"));
    stored = storedValues (at.file);
    EXPECT_EQ (stored["user:X"], "0");
    EXPECT_EQ (stored["user:Y"], "1");
}

TEST (FavoriteStore, ALockNotHadInTimeFailsTheMarkAndNothingIsWrittenLater)
{
    StoreFolder at;
    // Held by pointer so that it can be destroyed while the lock is still taken.
    auto store = std::make_unique<FavoriteStore> (at.file);
    ASSERT_TRUE (store->setFavorite ("user:X", true));
    const auto before = test::bytesOf (at.file);
    const auto lockName = FavoriteStore::lockNameFor (at.file);
    EXPECT_TRUE (lockName.startsWith ("QUORVANE-favorites-"));
    // The prefix has 19 characters, so 64 more follow it.
    EXPECT_EQ (lockName.length(), 19 + 64);

    // The mark below runs on this same thread, so the lock must keep out a second holder even
    // there.
    platform::NamedLock held (lockName);
    ASSERT_TRUE (held.enter (0));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE (store->setFavorite ("user:Y", true));
    // Only the lower bound is checked: giving up early would be wrong, while a slow machine may
    // take longer.
    EXPECT_GE (std::chrono::steady_clock::now() - started, std::chrono::milliseconds (FavoriteStore::kLockWaitMs));
    EXPECT_TRUE (store->isFavorite ("user:Y")) << "the value stays changed in memory";
    EXPECT_TRUE (test::bytesOf (at.file) == before);

    store.reset();
    EXPECT_TRUE (test::bytesOf (at.file) == before) << "closing the store saves nothing without the lock";

    held.exit();
    EXPECT_FALSE (FavoriteStore (at.file).isFavorite ("user:Y"));
}

TEST (FavoriteStore, AFailedSaveIsReportedAndNeverRetriedOnClose)
{
    StoreFolder at;
    const auto blocker = at.file.getParentDirectory();
    // A plain file where the folder must go makes the save fail.
    ASSERT_TRUE (blocker.replaceWithText ("not a folder"));
    auto store = std::make_unique<FavoriteStore> (at.file);
    EXPECT_FALSE (store->setFavorite ("user:X", true));
    EXPECT_TRUE (store->isFavorite ("user:X"));

    // With the folder possible again, only a new mark may write.
    ASSERT_TRUE (blocker.deleteFile() && blocker.createDirectory());
    // The obstacle is removed before the store closes, so a retry on closing would succeed and
    // leave a file for the next check to find.
    store.reset();
    EXPECT_FALSE (at.file.exists());
}

TEST (FavoriteStore, ConcurrencyOfTwoStoresOnTwoThreadsLosesNoMark)
{
    StoreFolder at;
    const test::ScopedWatchdog watchdog ("two threads marking favourites", 120000);
    constexpr int kEach = 200;
    const auto markAll = [&] (const juce::String& prefix, bool& allSaved) {
        FavoriteStore store (at.file);
        allSaved = true;
        // The mark stands to the left of &&, so the remaining marks are still tried after one has
        // failed.
        for (int i = 0; i < kEach; ++i)
            allSaved = markUntilSaved (store, identityOf (prefix, i)) && allSaved;
    };
    bool firstSaved = false, secondSaved = false;
    // std::thread copies its arguments, so the flags are passed through std::ref. They are read
    // only after both joins, when no thread writes them any more.
    std::thread first (markAll, "A", std::ref (firstSaved));
    std::thread second (markAll, "B", std::ref (secondSaved));
    first.join();
    second.join();
    EXPECT_TRUE (firstSaved && secondSaved);

    const auto stored = storedValues (at.file);
    // Two writers with 200 identities each must leave 400 entries; a save that overwrote the
    // other's work would leave fewer.
    EXPECT_EQ (stored.size(), 2 * kEach);
    for (const auto* prefix : { "A", "B" })
        for (int i = 0; i < kEach; ++i)
            ASSERT_EQ (stored[identityOf (prefix, i)], "1") << identityOf (prefix, i);
}

TEST (FavoriteStore, ConcurrencyOfTwoProcessesOnOneFileLosesNoMark)
{
    StoreFolder at;
    const test::ScopedWatchdog watchdog ("two processes marking favourites", 120000);
    constexpr int kEach = 100;
    FavoriteStore store (at.file); // opened before the other process's marks
    test::TestChildProcess other ("markFavorites", { at.file.getFullPathName(), "child", juce::String (kEach) });
    ASSERT_TRUE (other.started());
    ASSERT_TRUE (other.waitFor ("opened", 30000).has_value()) << other.output();
    for (int i = 0; i < kEach; ++i)
        ASSERT_TRUE (markUntilSaved (store, identityOf ("parent", i)));
    // Zero is the child's report that all its marks were saved. Waiting for it first also makes
    // sure that the file is complete when it is read below.
    EXPECT_EQ (other.waitForExit (60000), std::optional<juce::uint32> (0)) << other.output();

    const auto stored = storedValues (at.file);
    EXPECT_EQ (stored.size(), 2 * kEach);
    for (const auto* prefix : { "parent", "child" })
        for (int i = 0; i < kEach; ++i)
            ASSERT_EQ (stored[identityOf (prefix, i)], "1") << identityOf (prefix, i);
}
} // namespace tarvelo::ui

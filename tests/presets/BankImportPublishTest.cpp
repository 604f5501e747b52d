/*
 * Covers the way from staged presets to the published bank folder by changing something at a
 * chosen moment of the import. The cancel function serves as the clock: the import asks it
 * repeatedly, so a test can act as soon as a staging folder exists, or cancel at a given question.
 * The file move and the identity check are replaced through global hooks, which scoped objects
 * undo when they end. Where an import fails, the tests look for its exact message and check that
 * no bank was published.
 */
#include "content/FileIdentity.h"
#include "content/LibraryLock.h"
#include "platform/FileMoves.h"
#include "presets/BankImportTexts.h"
#include "presets/BankTexts.h"
#include "presets/PresetLibraryTexts.h"
#include "support/BankImportFixture.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace tarvelo::state
{
namespace
{
namespace text = bankImportText;
using test::BankImportFixture;

bool stagingExists (const juce::File& user)
{
    return user.findChildFiles (juce::File::findDirectories, false, ".bank-import-*").size() > 0;
}

// A cancel function that runs the action once, the first time it is asked while a staging folder exists.
test::BankImportFixture& onceStaged (BankImportFixture& fixture, std::function<void()> action)
{
    // Shared through a pointer because copying a std::function copies its captures: with a plain
    // bool each copy would have its own flag and could run the action again.
    auto done = std::make_shared<bool> (false);
    fixture.cancel = [user = fixture.user, action = std::move (action), done] {
        if (! *done && stagingExists (user))
        {
            *done = true;
            action();
        }
        // The answer stays no, so the import goes on and has to notice by itself what the action
        // changed.
        return false;
    };
    return fixture;
}

// The identity check of one scope: every file system counts as one without stable identities.
struct ScopedInvalidIdentities
{
    ScopedInvalidIdentities() { replaceIdentityFileSystemCheck ([] (const juce::File&) { return false; }); }
    // Passes null and not an earlier check, so these objects must not be nested: the inner one
    // would also end the outer one's replacement.
    ~ScopedInvalidIdentities() { replaceIdentityFileSystemCheck (nullptr); }
};

// Flips one bit in the middle of the file and puts the old modification time back, so neither size
// nor time gives the change away. The file must not be empty.
void rewriteInPlace (const juce::File& file)
{
    const auto modified = file.getLastModificationTime();
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    static_cast<char*> (bytes.getData())[bytes.getSize() / 2] ^= 1;
    {
        // A FileOutputStream on an existing file starts at its end, so without the move to 0 the
        // bytes would be appended. The inner scope closes the stream before the time is set back;
        // a later flush would renew the time.
        juce::FileOutputStream out (file);
        out.setPosition (0);
        out.write (bytes.getData(), bytes.getSize());
    }
    file.setLastModificationTime (modified);
}

TEST (BankImportPublish, AFileSourceThatChangedDuringTheImportPublishesNothing)
{
    struct Case
    {
        const char* name;
        // Runs the case with file identities counted as unstable, so that a change has to be
        // noticed without them.
        bool invalidIdentities;
        std::function<void (const juce::File&)> change;
        juce::String expectedError;
    };
    const std::vector<Case> cases {
        { "unchanged", false, [] (const juce::File&) {}, {} },
        { "unchanged, no identity", true, [] (const juce::File&) {}, {} },
        { "replaced by a new file", false,
          [] (const juce::File& f) {
              // The new file gets the same preset name and category and is moved over the source,
              // so the path stays the same while the file behind it is another one.
              const auto next = f.getSiblingFile ("next");
              test::writePreset (next, "Solo", "BASS");
              next.moveFileTo (f);
          },
          text::kFileChanged },
        { "touched", false, [] (const juce::File& f) { f.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::hours (1)); },
          text::kFileChanged },
        { "grown", true, [] (const juce::File& f) { f.appendText (" "); }, text::kFileChanged },
        { "rewritten in place with its time kept, no identity", true, rewriteInPlace, text::kFileChanged },
        { "deleted", false, [] (const juce::File& f) { f.deleteFile(); }, text::kFileChanged },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Lives for one round of the loop, so the next case starts with the normal check again.
        std::optional<ScopedInvalidIdentities> invalid;
        if (c.invalidIdentities)
            invalid.emplace();
        BankImportFixture fixture;
        const auto source = test::writePreset (fixture.sources.getChildFile ("Solo.quorvanepreset"), "Solo", "BASS");
        // The change happens inside the import call, at the first cancel question after the
        // staging folder has appeared.
        onceStaged (fixture, [&] { c.change (source); });
        const auto outcome = fixture.import (source);
        EXPECT_EQ (outcome.error, c.expectedError);
        EXPECT_EQ (fixture.stagingFolders(), 0);
        EXPECT_EQ (fixture.user.getChildFile ("Solo").isDirectory(), c.expectedError.isEmpty());
    }
}

TEST (BankImportPublish, AnExistingBankFolderInAnyLetterCaseStopsTheImportBeforeAnythingIsStaged)
{
    for (const juce::String existing : { "Pads", "pADS" })
    {
        SCOPED_TRACE (existing);
        BankImportFixture fixture;
        // With pADS a plain test for the path Pads would find nothing on a case-sensitive file
        // system, yet the import must still stop.
        fixture.user.getChildFile (existing).createDirectory();
        // A staging folder that was made and removed again would not show in a snapshot taken
        // afterwards, so the folder's identity is compared as well.
        const auto before = captureFileIdentity (fixture.user, true);
        const auto outcome = fixture.import (fixture.writeZip ("Pads.zip", { test::presetEntry ("a.quorvanepreset", "Warm") }));
        EXPECT_EQ (outcome.error, text::bankFolderExists ("Pads"));
        EXPECT_TRUE (before.valid);
        EXPECT_EQ (captureFileIdentity (fixture.user, true), before); // no staging folder came and went
        EXPECT_EQ (test::snapshotFolder (fixture.user), (test::FolderSnapshot { { existing, "folder" } }));
    }
}

// The no-replace move of one scope, with a hook that runs just before the real call.
struct ScopedMoveHook
{
    explicit ScopedMoveHook (std::function<void (const std::string& destination)> hook) : saved (platform::fileMoveCalls())
    {
        // The real call is copied into the lambda, which would otherwise call itself through the
        // table it replaces.
        platform::fileMoveCalls().renameNoReplace = [hook = std::move (hook), real = saved.renameNoReplace] (
                                                        const std::string& source, const std::string& destination) {
            hook (destination);
            return real (source, destination);
        };
    }
    ~ScopedMoveHook() { platform::fileMoveCalls() = saved; }
    // A copy of the whole table, taken before the constructor's body changes an entry; the
    // destructor puts it back.
    const platform::FileMoveCalls saved;
};

TEST (BankImportPublish, AFolderMadeBetweenTheCheckAndTheMoveIsNeverReplaced)
{
    BankImportFixture fixture;
    const auto late = fixture.user.getChildFile ("Pads");
    // The folder appears too late for any earlier look at the user folder, so only the no-replace
    // move itself can keep it from being overwritten.
    const ScopedMoveHook hook ([&late] (const std::string&) {
        late.createDirectory();
        late.getChildFile ("mine.txt").replaceWithText ("mine");
    });
    const auto outcome = fixture.import (fixture.writeZip ("Pads.zip", { test::presetEntry ("a.quorvanepreset", "Warm") }));
    EXPECT_EQ (outcome.error, text::kCannotPublish);
    EXPECT_TRUE (outcome.rows.empty());
    EXPECT_EQ (fixture.stagingFolders(), 0);
    // The text file must still have its own content, and nothing from the bank may have been mixed
    // into the folder.
    EXPECT_EQ (test::snapshotFolder (fixture.user),
               (test::FolderSnapshot { { "Pads", "folder" }, { "Pads/mine.txt", sha256HexOfText ("mine") } }));
}

TEST (BankImportPublish, APresetOfTheSameNameSavedDuringTheImportIsFoundByTheRescan)
{
    BankImportFixture fixture;
    // This preset reaches the disk after staging has begun and is not in the fixture's list, so
    // only a new look at the folder can find it. WARM and Warm count as the same name, and the
    // message uses the spelling on disk.
    onceStaged (fixture, [&fixture] { test::writePreset (fixture.user.getChildFile ("BASS/x.quorvanepreset"), "WARM", "BASS"); });
    const auto outcome = fixture.import (fixture.writeZip ("Pads.zip", { test::presetEntry ("a.quorvanepreset", "Warm") }));
    EXPECT_EQ (outcome.error, text::scannedPresetExists ("WARM"));
    EXPECT_EQ (fixture.stagingFolders(), 0);
    EXPECT_FALSE (fixture.user.getChildFile ("Pads").exists());
}

TEST (BankImportPublish, CancellingAtAnyTestLeavesTheUserFolderAsItWas)
{
    BankImportFixture fixture;
    fixture.user.getChildFile ("Other").createDirectory();
    const auto source = fixture.writeZip ("Pads.zip", { test::presetEntry ("a.quorvanepreset", "Warm"),
                                                        test::presetEntry ("b.quorvanepreset", "Cold") });
    const auto before = test::snapshotFolder (fixture.user);
    int tests = 0;
    // Each round cancels one question later than the round before, and the loop ends when an
    // import gets through. With five questions, rounds 1 to 5 are cancelled and round 6 publishes
    // with asked at 5.
    for (int stopAt = 1;; ++stopAt)
    {
        SCOPED_TRACE (stopAt);
        int asked = 0;
        // Once it has said yes it goes on saying yes, so a later question in the same import
        // cannot take the cancel back.
        fixture.cancel = [&asked, stopAt] { return ++asked >= stopAt; };
        const auto outcome = fixture.import (source);
        if (outcome.published)
        {
            tests = asked;
            break;
        }
        EXPECT_EQ (outcome.error, bankTexts::kImportCancelled);
        EXPECT_EQ (test::snapshotFolder (fixture.user), before);
    }
    EXPECT_GE (tests, 5); // the start, each preset, the rescan and just before the move
}

TEST (BankImportPublish, AnotherChangeOfTheLibraryRefusesTheImportAtOnce)
{
    BankImportFixture fixture;
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false, release = false;
    // The thread takes the library lock, reports it through held and then keeps it until release
    // is set. The lock is a local of the thread, so it is given up only when the thread ends.
    std::thread other ([&] {
        const LibraryLock lock (fixture.user.getFullPathName());
        std::unique_lock<std::mutex> guard (mutex);
        held = lock.isHeld;
        changed.notify_all();
        changed.wait (guard, [&] { return release; });
    });
    {
        std::unique_lock<std::mutex> guard (mutex);
        // The condition is tested before waiting, so it does not matter if the thread has set held
        // already.
        changed.wait (guard, [&] { return held; });
    }
    const auto outcome = fixture.import (fixture.writeZip ("Pads.zip", { test::presetEntry ("a.quorvanepreset", "Warm") }));
    {
        const std::lock_guard<std::mutex> guard (mutex);
        // Set only after the import has returned, so the lock was held for the whole of its run.
        release = true;
    }
    changed.notify_all();
    // The thread uses locals of this test by reference and has to end before they do.
    other.join();
    EXPECT_EQ (outcome.error, presetLibraryTexts::kLibraryBusy);
    EXPECT_TRUE (test::snapshotFolder (fixture.user).empty());
}
} // namespace
} // namespace tarvelo::state

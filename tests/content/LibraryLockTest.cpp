/*
 * Tests the two rules of LibraryLock: within a process one guard at a time, whatever its path, and
 * between processes one guard per path. Child processes take the other side, answering through a
 * mailbox and holding their lock until told to release it. A guard that is refused does not wait;
 * it reports isHeld as false.
 */
#include "content/LibraryLock.h"

#include "content/integrity/Sha256Digests.h"
#include "support/ScopedLockFile.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace tarvelo::state
{
namespace
{
using test::TestChildProcess;

// The child takes a library lock on the path and holds it until released.
const test::ChildRole holdLibraryLock { "holdLibraryLock", [] (const juce::StringArray& args, const test::Mailbox& mailbox) {
    LibraryLock guard (args[0]);
    // The guard lives until this call returns, so the lock is held for as long as the child waits
    // here.
    return test::reportAndHold (mailbox, guard.isHeld, -1);
} };

// A library path of this test run and the lock file its guards use.
struct TestLibrary
{
    // The random folder name keeps test runs from sharing a lock file.
    explicit TestLibrary (const juce::String& leaf)
        : path ("/tmp/quorvane-library-" + juce::Uuid().toDashedString() + "/" + leaf),
          lockFile (LibraryLock::lockNameFor (path))
    {
    }

    // Must stay declared before lockFile, whose initialiser reads it; members are initialised in
    // this order.
    const juce::String path;
    const test::ScopedLockFile lockFile;
};

// Gives "none" when the child has not answered within 30 seconds, so a silent child shows up as a
// plain mismatch.
juce::String answerOf (TestChildProcess& child)
{
    return child.waitFor ("entered", 30000).value_or ("none");
}
} // namespace

TEST (LibraryLock, InOneProcessASecondGuardIsRefusedForAnyPathAndTouchesNoLockFile)
{
    const TestLibrary a ("Presets"), b ("Other");
    {
        const LibraryLock first (a.path);
        ASSERT_TRUE (first.isHeld);
        {
            const LibraryLock same (a.path);
            EXPECT_FALSE (same.isHeld);
        }
        // Still refused after the guard "same" is gone, so destroying a refused guard does not
        // free the place that "first" holds.
        const LibraryLock other (b.path);
        EXPECT_FALSE (other.isHeld);
        EXPECT_FALSE (b.lockFile.file().exists());

        // Another process can take b meanwhile, which shows that the refusal above came from this
        // process and not from the path.
        TestChildProcess child ("holdLibraryLock", { b.path });
        EXPECT_EQ (answerOf (child), "held") << child.output();
    }
    const LibraryLock again (a.path);
    EXPECT_TRUE (again.isHeld);
}

TEST (LibraryLock, AGuardHeldByAnotherProcessRefusesItsPathAndAllowsAnotherUntilReleased)
{
    const TestLibrary a ("Presets"), b ("Other");
    TestChildProcess child ("holdLibraryLock", { a.path });
    ASSERT_EQ (answerOf (child), "held") << child.output();
    {
        const LibraryLock same (a.path);
        EXPECT_FALSE (same.isHeld);
    }
    {
        // The refused guard on a must not have used up this process's single place.
        const LibraryLock other (b.path);
        EXPECT_TRUE (other.isHeld);
    }

    child.mailbox().post ("release");
    // Waiting for the exit makes sure that the child's lock is gone before the path is taken
    // again.
    EXPECT_EQ (child.waitForExit (30000), std::optional<juce::uint32> (0));
    const LibraryLock retaken (a.path);
    EXPECT_TRUE (retaken.isHeld);
}

TEST (LibraryLock, TheNameHashesThePathTextExactlyAsPassed)
{
    const juce::String path ("/home/user/.config/Corvo Audio/QUORVANE/Presets");
    const auto name = LibraryLock::lockNameFor (path);
    EXPECT_EQ (name, "QUORVANE-bank-" + sha256HexOfText (path));
    EXPECT_TRUE (isSha256Digest (name.fromFirstOccurrenceOf ("QUORVANE-bank-", false, false)));

    // None of these spellings is normalised: letter case, a trailing or doubled slash and
    // backslashes each give another lock, so callers must pass the same text for the same library.
    for (const juce::String variant : { "/home/user/.config/corvo audio/QUORVANE/Presets",
                                        "/home/user/.config/Corvo Audio/QUORVANE/presets",
                                        "/home/user/.config/Corvo Audio/QUORVANE/Presets/",
                                        "/home/user/.config//Corvo Audio/QUORVANE/Presets",
                                        "\\home\\user\\.config\\Corvo Audio\\QUORVANE\\Presets" })
        EXPECT_NE (LibraryLock::lockNameFor (variant), name) << variant;
}

TEST (LibraryLockConcurrency, GuardsMadeAndDestroyedOnWorkerThreadsHoldOneAtATime)
{
    const TestLibrary a ("Presets"), b ("Other");
    std::atomic<int> holders { 0 }, mostHolders { 0 }, changes { 0 };
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back ([&, t] {
            for (int i = 0; i < 200; ++i)
            {
                // In round 0 workers 0 and 2 ask for a, and 1 and 3 for b; each worker then
                // alternates. Different paths must exclude each other too.
                const LibraryLock guard ((t + i) % 2 == 0 ? a.path : b.path);
                if (! guard.isHeld)
                    continue;
                const int now = ++holders;
                mostHolders = std::max (mostHolders.load(), now);
                ++changes;
                std::this_thread::yield();
                // Counted down while the guard is still held, so the next holder cannot be counted
                // together with this one.
                --holders;
            }
        });
    for (auto& worker : workers)
        worker.join();

    EXPECT_EQ (mostHolders.load(), 1);
    EXPECT_GT (changes.load(), 0);
    // A guard left behind by a worker would make this one fail.
    const LibraryLock after (a.path);
    EXPECT_TRUE (after.isHeld);
}
} // namespace tarvelo::state

/*
 * Checks on which thread a skin package dies, and that a process still ends when a static holds
 * the last package or a job is inside a load. The in-process tests take a ReleaseRecord, drop a
 * package's only reference and compare the recorded thread ids with their own. Exit needs a
 * process of its own, so a TestChildProcess is started by the name of a ChildRole, which sets the
 * scene and returns while the parent judges the end. The release pool and its running flag are
 * shared by the process, so a test that disturbs them puts them back.
 */
#include "content/ContentJobPool.h"
#include "content/integrity/ContentCancellation.h"
#include "content/integrity/Sha256Digests.h"
#include "presets/BankImportPool.h"
#include "skin/package/PackageLoader.h"
#include "skin/package/SharedPackageCache.h"

#include "support/HeldSkinLoad.h"
#include "support/PackageHookRecord.h"
#include "support/ScopedWatchdog.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace tarvelo::test
{
namespace
{
using skin::native::Package;

// Records the threads packages are destroyed on; can hold the destructor until released.
struct ReleaseRecord : PackageHookRecord
{
    ReleaseRecord() : PackageHookRecord (Event::destroyed) {}
    static std::vector<std::thread::id> destroyedOn() { return threadsSeen(); }
    static bool waitForDestroyed (std::size_t count) { return waitFor (count); }
};

TEST (PackageRelease, DroppingTheLastReferenceReturnsAtOnce)
{
    // If the package died on this thread, the held destructor would wait for a release that only
    // this thread can give; the watchdog is there for that deadlock.
    const ScopedWatchdog watchdog ("the package release", 20'000);
    skin::native::touchSkinCaches();
    const ReleaseRecord record;
    // Set before the package exists, so its destructor can't get past the hold before the list is
    // checked.
    ReleaseRecord::hold (true);
    {
        auto package = skin::native::makePackage();
    } // returns while the destructor is held on the release thread
    EXPECT_TRUE (ReleaseRecord::destroyedOn().empty());
    ReleaseRecord::hold (false);
    // An ASSERT, because front() on an empty vector is undefined.
    ASSERT_TRUE (ReleaseRecord::waitForDestroyed (1));
    EXPECT_NE (ReleaseRecord::destroyedOn().front(), std::this_thread::get_id());
}

TEST (PackageRelease, EveryDestructorOfAThousandRunsOnTheReleaseThread)
{
    const ScopedWatchdog watchdog ("the package releases", 30'000);
    skin::native::touchSkinCaches();
    const ReleaseRecord record;
    constexpr std::size_t kReleases = 1'200;
    // Each temporary is the package's only reference and ends with its statement, so every pass is
    // one release.
    for (std::size_t i = 0; i < kReleases; ++i)
        (void) skin::native::makePackage();
    ASSERT_TRUE (ReleaseRecord::waitForDestroyed (kReleases));
    const auto threads = ReleaseRecord::destroyedOn();
    for (const auto& thread : threads)
        ASSERT_NE (thread, std::this_thread::get_id());
    // Two threads sharing the work, say 700 and 500, would give a count of 700 or 500 instead of
    // 1200. The cast matches the signed type std::count returns.
    EXPECT_EQ (std::count (threads.begin(), threads.end(), threads.front()), std::ptrdiff_t (kReleases)); // one thread
}

TEST (PackageRelease, WithoutTheRunningPoolThePackageDiesOnTheReleasingThread)
{
    skin::native::touchSkinCaches();
    const ReleaseRecord record;
    skin::native::releasePoolRunning.store (false);
    (void) skin::native::makePackage();
    // The flag is process-wide, so it is set again before the ASSERT, which leaves the test when
    // it fails. No wait is needed either: without the pool the destructor has already run on this
    // thread.
    skin::native::releasePoolRunning.store (true);
    ASSERT_EQ (ReleaseRecord::destroyedOn().size(), 1u);
    EXPECT_EQ (ReleaseRecord::destroyedOn().front(), std::this_thread::get_id());
}

// A job that keeps the release thread busy until released.
class BlockingJob final : public juce::ThreadPoolJob
{
public:
    BlockingJob() : juce::ThreadPoolJob ("blocking") {}
    std::atomic<bool> started { false }, released { false };

    // Polls released alone and ignores the pool's request to stop, so whoever queues the job must
    // set released or the pool's thread stays taken.
    JobStatus runJob() override
    {
        started.store (true);
        while (! released.load())
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        return jobHasFinished;
    }
};

TEST (PackageRelease, AReleaseJobRemovedUnrunStillFreesItsPackage)
{
    const ScopedWatchdog watchdog ("the removed release job", 20'000);
    auto& pool = skin::native::sharedPackageCache().releasePool;
    const ReleaseRecord record;
    // The test owns the blocker, as addJob gets false for deletion. It must therefore stay alive
    // until the pool is done with it, which the wait at the end ensures.
    BlockingJob blocker;
    pool.addJob (&blocker, false);
    // Once the blocker runs, the pool's one thread is taken and the release job can't start.
    while (! blocker.started.load())
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    (void) skin::native::makePackage(); // queued behind the blocker
    EXPECT_TRUE (ReleaseRecord::destroyedOn().empty());
    struct OnlyReleases final : juce::ThreadPool::JobSelector
    {
        // Matches by job name, so the running blocker is left alone. If it matched too,
        // removeAllJobs would wait its 1000 ms for it and return false.
        bool isJobSuitable (juce::ThreadPoolJob* job) override { return job->getJobName() == "package release"; }
    } releases;
    EXPECT_TRUE (pool.removeAllJobs (false, 1000, &releases));
    // Removing the job deletes it on the calling thread, and the package goes with it, so the
    // result is there without waiting.
    ASSERT_EQ (ReleaseRecord::destroyedOn().size(), 1u);
    EXPECT_EQ (ReleaseRecord::destroyedOn().front(), std::this_thread::get_id());
    blocker.released.store (true);
    EXPECT_TRUE (pool.waitForJobToFinish (&blocker, 5000));
}

// Exit: a static holds the last package, made before or after the skin caches.
const ChildRole releaseFromAStaticAtExit { "releaseFromAStaticAtExit", [] (const juce::StringArray& arguments, const Mailbox&) {
    const bool holderFirst = arguments[0] == "holder-first";
    if (! holderFirst)
        skin::native::touchSkinCaches();
    // Statics are destroyed in the reverse of the order they were constructed. With "holder-first"
    // the package is thus released after any statics built by touchSkinCaches() are gone, with the
    // other order before them.
    static std::shared_ptr<const Package> held;
    if (holderFirst)
        skin::native::touchSkinCaches();
    held = skin::native::makePackage();
    return 0;
} };

TEST (PackageRelease, AProcessEndsCleanlyWhenAStaticReleasesTheLastPackage)
{
    // Covers two children of up to 30'000 each.
    const ScopedWatchdog watchdog ("the child processes", 60'000);
    for (const auto* order : { "holder-first", "caches-first" })
    {
        TestChildProcess child ("releaseFromAStaticAtExit", { order });
        ASSERT_TRUE (child.started());
        // An empty optional doesn't equal one holding 0, so a child without an exit code fails
        // here like one with a nonzero code.
        EXPECT_EQ (child.waitForExit (30'000), std::optional<juce::uint32> (0)) << order << child.output();
        EXPECT_FALSE (reportsASanitizerFault (child.output())) << order;
    }
}

// Exit order: a job held inside Package::load by the load hook when the process exits.
class LoadJob final : public juce::ThreadPoolJob
{
public:
    explicit LoadJob (juce::File manifestToLoad) : juce::ThreadPoolJob ("skin load"), manifest (std::move (manifestToLoad)) {}

    JobStatus runJob() override
    {
        // A load that is cancelled or refused ends by throwing. The job only has to finish, so the
        // exception is dropped.
        try
        {
            (void) Package::load (manifest, juce::String::repeatedString ("0", 64), [] { return state::cancelRequested ({}); });
        }
        catch (const std::exception&)
        {
        }
        return jobHasFinished;
    }

private:
    juce::File manifest;
};

const ChildRole exitDuringASkinLoad { "exitDuringASkinLoad", [] (const juce::StringArray& arguments, const Mailbox& mailbox) {
    // Set up before the job is queued, or the load could pass the hook before it holds anything.
    const auto& box = holdLoadsPostingTo (mailbox);
    auto job = std::make_unique<LoadJob> (mailbox.folder.getChildFile ("skin.json"));
    // Both branches hand the job over: the content pool takes the unique_ptr, the bank pool a raw
    // pointer that it deletes when the job is done. Exit code 3 means the job was refused, 4 that
    // no load reported holding in time.
    if (arguments[0] == "content")
    {
        if (! state::addContentJobUnlessClosing (std::move (job)))
            return 3;
    }
    else
        state::bankImportPool().addJob (job.release(), true);
    // Returns, and so exits, only once the job is inside the load.
    return box.waitFor ("holding", 20'000).has_value() ? 0 : 4;
} };

TEST (PackageExitOrder, AProcessExitsWithinTwoSecondsWhileAPoolJobIsInsideASkinLoad)
{
    const ScopedWatchdog watchdog ("the child processes", 60'000);
    for (const auto* pool : { "content", "bank-import" })
    {
        TestChildProcess child ("exitDuringASkinLoad", { pool });
        ASSERT_TRUE (child.started());
        expectCleanExitWithinTwoSeconds (child, pool);
    }
}
// The same, with the load run by a package loader: its job's check stops it too.
const ChildRole exitDuringALoaderLoad { "exitDuringALoaderLoad", [] (const juce::StringArray&, const Mailbox& mailbox) {
    const auto& box = holdLoadsPostingTo (mailbox);
    const auto manifest = mailbox.folder.getChildFile ("skin.json");
    // The file must exist before its digest is taken for loadAsync below.
    if (! manifest.replaceWithText ("{}"))
        return 3;
    // Static, so that the loader lives until process exit; a local one would be destroyed on
    // return, before the exit under test.
    static skin::native::PackageLoader loader;
    (void) loader.loadAsync (manifest, state::sha256HexOfFile (manifest), nullptr);
    // Returns, and so exits, only once the job is inside the load.
    return box.waitFor ("holding", 20'000).has_value() ? 0 : 4;
} };

TEST (PackageLoaderExit, AProcessExitsWithinTwoSecondsWhileALoaderJobIsInsideALoad)
{
    const ScopedWatchdog watchdog ("the child process", 60'000);
    TestChildProcess child ("exitDuringALoaderLoad", {});
    ASSERT_TRUE (child.started());
    expectCleanExitWithinTwoSeconds (child);
}
} // namespace
} // namespace tarvelo::test

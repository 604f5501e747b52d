/*
 * Checks how asynchronous skin package loads start, supersede one another, get cancelled, share
 * results and fail. Tests request a package through a loader, or through the shared cache beneath
 * it, and poll until a completion arrives or the loader is idle. Where timing matters, the load
 * hook is held first, the requests are made, the test waits until a load has reached the hook, and
 * only then releases it. The last groups cover cancellation inside the art decoder's workers and
 * two loaders driven from two threads.
 */
#include "content/ContentJobPool.h"
#include "content/integrity/ContentCancellation.h"
#include "skin/art/ArtPackage.h"
#include "skin/art/ArtTexts.h"
#include "skin/package/PackageLoader.h"
#include "skin/package/PackageTexts.h"
#include "skin/package/SharedPackageLoad.h"

#include "support/KitSkinPackage.h"
#include "support/PackageHookRecord.h"
#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace tarvelo::test
{
namespace
{
using skin::native::PackageLoader;
namespace text = skin::native::packageText;

// The completion of the loader's newest request, polled until it arrives.
std::shared_ptr<const PackageLoader::Completion> waitForCompletion (PackageLoader& loader)
{
    // Allows at least 20 seconds (20,000 sleeps of 1 ms). Null after that means no completion
    // came, so callers check the result before they read it.
    for (int i = 0; i < 20'000; ++i)
    {
        if (auto completion = loader.takeCompletion())
            return completion;
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    return nullptr;
}

std::shared_ptr<const PackageLoader::Completion> loadAndWait (PackageLoader& loader, const juce::File& manifest, const juce::String& digest,
                                                              std::shared_ptr<const skin::native::Package> current)
{
    (void) loader.loadAsync (manifest, digest, std::move (current));
    return waitForCompletion (loader);
}

// Waits on the job rather than on its result, because a cancelled load gives no completion to poll
// for.
bool waitUntilIdle (const PackageLoader& loader)
{
    for (int i = 0; i < 20'000 && loader.isRunning(); ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    return ! loader.isRunning();
}

// The shared cache's entries once released packages are gone (their release runs on its thread).
bool waitForNoLiveEntries()
{
    for (int i = 0; i < 5'000 && skin::native::liveSharedPackageEntries() > 0; ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    return skin::native::liveSharedPackageEntries() == 0;
}

struct WrittenKit : KitSkinPackage
{
    WrittenKit()
    {
        addStandardContents();
        write();
    }
};

// Generations rise by one per request: if the first load is 5, the second must be 6, and the one
// completion delivered carries 6.
TEST (PackageLoader, ANewerRequestSupersedesTheHeldLoadAndItsCompletionIsTakenOnce)
{
    const ScopedWatchdog watchdog ("the superseded load", 60'000);
    const WrittenKit kit;
    const PackageHookRecord hook (PackageHookRecord::Event::load);
    PackageHookRecord::hold (true);
    PackageLoader loader;
    const auto first = loader.loadAsync (kit.written.manifest, kit.currentSha256(), nullptr);
    // Without this wait the second request could overtake a job that has not reached the hook yet,
    // and the count of two at the end would not be certain.
    ASSERT_TRUE (PackageHookRecord::waitFor (1));
    const auto second = loader.loadAsync (kit.written.manifest, kit.currentSha256(), nullptr);
    EXPECT_EQ (second, first + 1);
    EXPECT_EQ (loader.takeCompletion(), nullptr);
    PackageHookRecord::hold (false);
    const auto completion = waitForCompletion (loader);
    ASSERT_NE (completion, nullptr);
    EXPECT_EQ (completion->generation, second);
    EXPECT_EQ (completion->error, "");
    EXPECT_NE (completion->package, nullptr);
    EXPECT_EQ (loader.takeCompletion(), nullptr);
    EXPECT_TRUE (waitUntilIdle (loader));
    EXPECT_EQ (loader.takeCompletion(), nullptr);
    EXPECT_EQ (PackageHookRecord::count(), 2u); // the first ended at its cancel point after the hook
}

TEST (PackageLoader, CancelDuringALoadPublishesNothingAndEndsTheJob)
{
    const ScopedWatchdog watchdog ("the cancelled load", 60'000);
    const WrittenKit kit;
    const PackageHookRecord hook (PackageHookRecord::Event::load);
    PackageHookRecord::hold (true);
    PackageLoader loader;
    (void) loader.loadAsync (kit.written.manifest, kit.currentSha256(), nullptr);
    ASSERT_TRUE (PackageHookRecord::waitFor (1));
    loader.cancel();
    PackageHookRecord::hold (false);
    EXPECT_TRUE (waitUntilIdle (loader));
    EXPECT_EQ (loader.takeCompletion(), nullptr);
    EXPECT_EQ (skin::native::liveSharedPackageEntries(), 0u);
}

TEST (PackageLoader, TheShownPackageComesBackAfterOneHashUnlessTheFileChanged)
{
    const ScopedWatchdog watchdog ("the reuse path", 60'000);
    const WrittenKit kit;
    PackageLoader loader;
    const auto loaded = loadAndWait (loader, kit.written.manifest, kit.currentSha256(), nullptr);
    ASSERT_NE (loaded, nullptr);
    ASSERT_NE (loaded->package, nullptr) << loaded->error;

    // Installed after the first load, so it counts only what follows; zero shows that the reuse
    // did not run a load.
    const PackageHookRecord hook (PackageHookRecord::Event::load);
    const auto reused = loadAndWait (loader, kit.written.manifest, kit.currentSha256(), loaded->package);
    ASSERT_NE (reused, nullptr);
    EXPECT_EQ (reused->package, loaded->package);
    EXPECT_EQ (PackageHookRecord::count(), 0u);

    // Taken before the append, so the request names the old bytes while the file has grown by one.
    // A trailing space is still valid JSON, which leaves the changed content as the ground for
    // refusal.
    const auto digest = kit.currentSha256();
    ASSERT_TRUE (kit.written.manifest.appendText (" "));
    const auto changed = loadAndWait (loader, kit.written.manifest, digest, loaded->package);
    ASSERT_NE (changed, nullptr);
    EXPECT_EQ (changed->package, nullptr);
    EXPECT_EQ (changed->error, text::kCachedManifestChanged);
}

TEST (PackageLoader, AManifestOverTheReuseLimitLoadsOnceAndThenFailsTheReuseCheck)
{
    const ScopedWatchdog watchdog ("the large manifest", 60'000);
    WrittenKit kit;
    const auto manifest = kit.written.manifest;
    // Brings the file to one byte over the limit: a limit of 10,000 and a file of 3,000 bytes
    // would give 7,001 spaces. The digest is asked for only after the padding, so that it matches
    // the new content.
    const auto padding = juce::int64 (skin::native::kMaxReusedManifestBytes) + 1 - manifest.getSize();
    ASSERT_TRUE (manifest.appendText (juce::String::repeatedString (" ", int (padding))));
    ASSERT_EQ (manifest.getSize(), juce::int64 (skin::native::kMaxReusedManifestBytes) + 1);

    PackageLoader loader;
    const auto loaded = loadAndWait (loader, manifest, kit.currentSha256(), nullptr);
    ASSERT_NE (loaded, nullptr);
    ASSERT_NE (loaded->package, nullptr) << loaded->error;
    const auto reused = loadAndWait (loader, manifest, kit.currentSha256(), loaded->package);
    ASSERT_NE (reused, nullptr);
    EXPECT_EQ (reused->package, nullptr);
    EXPECT_EQ (reused->error, text::kCachedManifestMissing);
}

TEST (PackageLoader, MissingAndEmptyManifestsFailWithTheirTextsAndLeaveNoLiveEntry)
{
    const ScopedWatchdog watchdog ("the failed loads", 60'000);
    const ScopedTempFolder folder;
    const auto empty = folder.file ("skin.json");
    ASSERT_TRUE (empty.create());
    const struct
    {
        juce::File manifest;
        const char* error;
    } cases[] = {
        { folder.file ("missing.json"), text::kManifestMissing },
        { empty, text::kManifestChanged },
    };
    // One loader serves both cases, so the second also shows that a failed load leaves it able to
    // take another request.
    PackageLoader loader;
    for (const auto& c : cases)
    {
        const auto completion = loadAndWait (loader, c.manifest, juce::String::repeatedString ("0", 64), nullptr);
        ASSERT_NE (completion, nullptr) << c.error;
        EXPECT_EQ (completion->package, nullptr);
        EXPECT_EQ (completion->error, c.error);
    }
    EXPECT_TRUE (waitUntilIdle (loader));
    EXPECT_EQ (skin::native::liveSharedPackageEntries(), 0u);
}

TEST (PackageLoader, TwoLoadersOfOneManifestShareOnePackageFromOneLoad)
{
    const ScopedWatchdog watchdog ("the shared load", 60'000);
    const WrittenKit kit;
    const PackageHookRecord hook (PackageHookRecord::Event::load);
    // Both requests are made while the hook is held, so the first load can't be over before the
    // second loader asks.
    PackageHookRecord::hold (true);
    PackageLoader a, b;
    (void) a.loadAsync (kit.written.manifest, kit.currentSha256(), nullptr);
    (void) b.loadAsync (kit.written.manifest, kit.currentSha256(), nullptr);
    ASSERT_TRUE (PackageHookRecord::waitFor (1));
    PackageHookRecord::hold (false);
    const auto first = waitForCompletion (a);
    const auto second = waitForCompletion (b);
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    ASSERT_NE (first->package, nullptr) << first->error;
    EXPECT_EQ (first->package, second->package);
    EXPECT_EQ (PackageHookRecord::count(), 1u);
    // Both completions still hold the package here, which keeps its single entry alive.
    EXPECT_EQ (skin::native::liveSharedPackageEntries(), 1u);
}

TEST (PackageLoader, NoLoadRunsOnTheCallingThread)
{
    const ScopedWatchdog watchdog ("the load threads", 60'000);
    const WrittenKit kit;
    const PackageHookRecord hook (PackageHookRecord::Event::load);
    PackageLoader loader;
    (void) loader.loadAsync (kit.written.manifest, kit.currentSha256(), nullptr);
    ASSERT_NE (waitForCompletion (loader), nullptr);
    ASSERT_EQ (PackageHookRecord::count(), 1u);
    EXPECT_NE (PackageHookRecord::threadsSeen().front(), std::this_thread::get_id());
}

// Runs the load twice. The first run only counts how often the cancel check is asked; the second
// answers true at exactly that last call. With 7 calls in the first run, calls 1 to 6 of the
// second return false and call 7 makes the finished load obsolete.
TEST (SharedPackageLoad, ALoadThatBecameObsoleteWhileRunningIsDroppedWithTheEntryUnchanged)
{
    const WrittenKit kit;
    int calls = 0;
    const auto counted = [&calls] { return ++calls < 0; };
    (void) skin::native::loadSharedPackage (kit.written.manifest, kit.currentSha256(), counted);
    const auto lastCheck = calls; // the check after the load
    // The first package has to be gone, or the second call could be served from its entry and ask
    // the check fewer times.
    ASSERT_TRUE (waitForNoLiveEntries());

    calls = 0;
    const auto failure = failureOf ([&] {
        (void) skin::native::loadSharedPackage (kit.written.manifest, kit.currentSha256(), [&] { return ++calls == lastCheck; });
    });
    EXPECT_EQ (failure, skin::native::artText::kObsoleteSkinLoad);
    EXPECT_EQ (calls, lastCheck);
    EXPECT_TRUE (waitForNoLiveEntries());
}

// A load on the content job pool whose check asks only the calling thread's job: the art decoder's
// workers stop too once the pool asks the job to exit, each within the chunk it is at.
namespace exitingDecode
{
std::atomic<juce::ThreadPoolJob*> job { nullptr };
std::atomic<bool> exitSeen { false };
std::atomic<int> calls { 0 }, callsAfterExit { 0 };
std::string failure; // written by the job before it ends

// Every decode waits here until the job is asked to exit.
void holdUntilExit (std::size_t)
{
    ++calls;
    if (exitSeen.load())
    {
        ++callsAfterExit;
        return;
    }
    // Whichever thread first sees the request sets the shared flag, which frees the others as
    // well.
    while (! exitSeen.load())
    {
        if (job.load()->shouldExit())
            exitSeen.store (true);
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
}

class LoadJob final : public juce::ThreadPoolJob
{
public:
    explicit LoadJob (const KitSkinPackage& toLoad) : juce::ThreadPoolJob ("many-chunk skin load"), kit (toLoad) {}

    JobStatus runJob() override
    {
        // Must precede the load, since the decode hook calls through this pointer as soon as it
        // runs.
        job.store (this);
        failure = kit.loadFailure ([] { return state::cancelRequested ({}); });
        return jobHasFinished;
    }

private:
    const KitSkinPackage& kit;
};
} // namespace exitingDecode

TEST (PackageLoadExit, AManyChunkLoadOnTheContentPoolStopsWithinAChunkPerWorker)
{
    const ScopedWatchdog watchdog ("the many-chunk load", 60'000);
    KitSkinPackage kit;
    // Twelve controls of nine frames make 108 frames. Left edges run from 100 to 1310 in steps of
    // 110, so controls 100 wide stay 10 apart and don't overlap.
    for (int i = 0; i < 12; ++i)
        kit.writer.addControl ("BU-" + juce::String (300 + i), { 100 + i * 110, 100, 100, 100 }, 9);
    kit.writer.useArtPackage();
    kit.write();

    using namespace exitingDecode;
    skin::native::ArtPackage::decodeHook.store (&holdUntilExit);
    ASSERT_TRUE (state::addContentJobUnlessClosing (std::make_unique<LoadJob> (kit)));
    // A job removed while still queued would never run, and exitSeen would stay false, so wait
    // until a decode has begun.
    while (calls.load() == 0)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    // Only this job: the pool's own exit asks every job the same way.
    struct OnlyThisLoad final : juce::ThreadPool::JobSelector
    {
        bool isJobSuitable (juce::ThreadPoolJob* candidate) override { return candidate->getJobName() == "many-chunk skin load"; }
    } selector;
    // The first argument asks a running job to exit, which the held decodes are waiting for; the
    // call then waits up to 30 seconds for the job to end.
    EXPECT_TRUE (state::contentJobPool().removeAllJobs (true, 30'000, &selector));
    skin::native::ArtPackage::decodeHook.store (nullptr);
    EXPECT_TRUE (exitSeen.load());
    // A worker may pass its own check just before the exit is seen and start one more decode,
    // hence a small bound and not zero.
    EXPECT_LE (callsAfterExit.load(), 4);
    EXPECT_LT (calls.load(), 12 * 9);
    EXPECT_NE (failure, "");
}

// Concurrency: two loaders supersede and cancel each other's requests of two skins.
TEST (PackageLoaderConcurrency, TwoLoadersWithCancelsAndNewRequestsEndConsistently)
{
    const ScopedWatchdog watchdog ("the concurrent loaders", 120'000);
    // For equal i the two threads ask for different skins: at i = 0 a takes one and b takes two,
    // at i = 1 the reverse.
    const WrittenKit one, two;
    PackageLoader a, b;
    std::thread other ([&] {
        for (int i = 0; i < 20; ++i)
        {
            (void) b.loadAsync ((i % 2 ? one : two).written.manifest, (i % 2 ? one : two).currentSha256(), nullptr);
            if (i % 3 == 0)
                b.cancel();
            (void) b.takeCompletion();
        }
    });
    std::uint64_t last = 0;
    for (int i = 0; i < 20; ++i)
    {
        last = a.loadAsync ((i % 2 ? two : one).written.manifest, (i % 2 ? two : one).currentSha256(), nullptr);
        if (i % 4 == 0)
            a.cancel();
        (void) a.takeCompletion();
    }
    last = a.loadAsync (one.written.manifest, one.currentSha256(), nullptr);
    // Joined before the first ASSERT, which returns on failure: destroying a thread that is still
    // joinable ends the process. It also leaves b to this thread alone.
    other.join();
    const auto completion = waitForCompletion (a);
    ASSERT_NE (completion, nullptr);
    EXPECT_EQ (completion->generation, last);
    EXPECT_NE (completion->package, nullptr) << completion->error;
    EXPECT_TRUE (waitUntilIdle (a));
    // The last round of the other thread, i = 19, does not cancel (19 % 3 is 1), so b may still be
    // loading.
    b.cancel();
    EXPECT_TRUE (waitUntilIdle (b));
}
} // namespace
} // namespace tarvelo::test

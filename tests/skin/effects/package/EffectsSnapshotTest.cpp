/*
 * Checks how makeSnapshot copies an effects package and on which thread the copy is destroyed.
 * Dropping the last reference queues a job on the registry's one-thread release pool;
 * DestroyedRecord collects thread ids through a process-wide hook, while BlockingJob either
 * reports that thread or occupies it. If the pool is marked as not running, or the queued job is
 * removed, the calling thread destroys the package itself. The exit tests run roles in child
 * processes, because what they check happens while a process ends.
 */
#include "content/ContentJobPool.h"
#include "content/integrity/ContentCancellation.h"
#include "skin/effects/package/EffectsSnapshot.h"
#include "skin/effects/package/SharedEffectsRegistry.h"
#include "skin/package/SharedPackageCache.h"

#include "support/HeldSkinLoad.h"
#include "support/ScopedWatchdog.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace tarvelo::test
{
namespace
{
using skin::native::EffectsSkinPackage;
using skin::native::makeSnapshot;

// Records the threads effects packages are destroyed on, for its scope.
class DestroyedRecord
{
public:
    DestroyedRecord()
    {
        // The list is static and still holds ids from an earlier record, so it is emptied before
        // the hook goes in. The lock covers both steps, so a package destroyed at that moment
        // waits and is then counted.
        const std::lock_guard<std::mutex> lock (mutex());
        threads().clear();
        EffectsSkinPackage::destroyedHook.store (&record);
    }
    ~DestroyedRecord() { EffectsSkinPackage::destroyedHook.store (nullptr); }
    DestroyedRecord (const DestroyedRecord&) = delete;
    DestroyedRecord& operator= (const DestroyedRecord&) = delete;

    // Returns a copy made under the lock, so a caller can walk the ids while the release thread
    // appends more.
    static std::vector<std::thread::id> seen()
    {
        const std::lock_guard<std::mutex> lock (mutex());
        return threads();
    }

    // Sleeps up to 10,000 times for a millisecond, so it gives up after ten seconds or somewhat
    // more. The list is read once more at the end, so an arrival during the last sleep still
    // counts.
    static bool waitFor (std::size_t wanted)
    {
        for (int i = 0; i < 10'000 && seen().size() < wanted; ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        return seen().size() >= wanted;
    }

private:
    // The hook is a plain function pointer and carries no object, so the mutex and the list are
    // function statics. They also outlive the record, which matters if a hook call is still
    // running when the record goes.
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::vector<std::thread::id>& threads()
    {
        static std::vector<std::thread::id> t;
        return t;
    }
    static void record (std::thread::id thread)
    {
        const std::lock_guard<std::mutex> lock (mutex());
        threads().push_back (thread);
    }
};

// A job that keeps a pool's thread busy until released, reporting the thread it runs on.
class BlockingJob final : public juce::ThreadPoolJob
{
public:
    BlockingJob() : juce::ThreadPoolJob ("blocking") {}
    // The id is written before started is set, so a thread that has seen started as true can read
    // it without a race.
    std::atomic<bool> started { false }, released { false };
    std::thread::id thread;

    // The loop looks at released alone and ignores the pool's request to exit. Whoever queues the
    // job must set released before waiting for it, or the wait runs into its time limit.
    JobStatus runJob() override
    {
        thread = std::this_thread::get_id();
        started.store (true);
        while (! released.load())
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        return jobHasFinished;
    }

    void waitUntilStarted() const
    {
        while (! started.load())
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
};

// The effects release thread's id, found by a job that runs on it.
std::thread::id effectsReleaseThread()
{
    BlockingJob probe;
    // Released in advance, so the probe reports its thread and ends at once instead of holding up
    // the releases behind it.
    probe.released.store (true);
    auto& pool = skin::native::sharedEffectsRegistry().releasePool;
    pool.addJob (&probe, false);
    // The probe lives on this stack and the pool does not own it, so it has to leave the pool
    // before the function returns. The finished wait also makes its thread id readable here.
    EXPECT_TRUE (pool.waitForJobToFinish (&probe, 10'000));
    return probe.thread;
}

// Fills shared artwork, parsed projections, images and plain values, so the copy test can tell
// what is shared from what is duplicated. The order archive stays unset.
EffectsSkinPackage filledPackage()
{
    EffectsSkinPackage package;
    package.id = "silver-console-fx";
    package.proofOnly = false;
    package.usesDestinationViews = true;
    package.presentation = skin::native::ReorderPresentation::groundedMarker;
    package.canvasWidth = 1300;
    package.canvasHeight = 400;
    package.chassis = skin::native::makePackage();
    package.chassisProjection = juce::JSON::parse (R"({"controls":[{"id":"BU-300"}]})");
    for (std::size_t e = 0; e < skin::native::kPedalCount; ++e)
    {
        auto& slot = package.pedals[e];
        slot.engineIndex = int (e);
        slot.nativeOriginX = skin::native::kDefaultPedalPlacement[e];
        slot.package = skin::native::makePackage();
        slot.projection = juce::JSON::parse (R"({"controls":[]})");
        // A juce::Image is a counted handle to its pixels, so copying this shadow entry shares the
        // 3 by 4 mask instead of duplicating it.
        slot.receiverShadows.push_back ({ slot.nativeOriginX, 1, 2, 3, 4, juce::Image (juce::Image::SingleChannel, 3, 4, true) });
        package.destinationViews[e].push_back ({});
    }
    package.orderBaselines.push_back ({ { 3, 4, 0, 1, 2 }, 7, juce::File(), "" });
    package.orderBackground = juce::Image (juce::Image::RGB, 13, 4, true);
    package.decodedBytes = 1234;
    return package;
}

TEST (EffectsSnapshot, AnEmptySnapshotIsAProofWithNothingLoaded)
{
    // A null source gives a package in its default state, not a null pointer.
    const auto empty = makeSnapshot (nullptr);
    ASSERT_NE (empty, nullptr);
    EXPECT_TRUE (empty->id.isEmpty());
    EXPECT_TRUE (empty->proofOnly);
    EXPECT_EQ (empty->presentation, skin::native::ReorderPresentation::translatedPedals);
    for (std::size_t e = 0; e < skin::native::kPedalCount; ++e)
    {
        EXPECT_TRUE (empty->destinationViews[e].empty()) << e;
        EXPECT_EQ (empty->pedals[e].package, nullptr) << e;
    }
    EXPECT_TRUE (empty->orderBaselines.empty());
    EXPECT_EQ (empty->orderArchive, nullptr);
}

TEST (EffectsSnapshot, ACopySharesArtworkAndProjectionsAndOwnsItsSlots)
{
    const auto source = makeSnapshot (nullptr);
    *source = filledPackage();
    // filledPackage leaves the archive null, so without this line the comparison of the two
    // archives below would match null with null.
    source->orderArchive = std::make_shared<skin::native::LosslessOrderArchive>();

    const auto copy = makeSnapshot (source.get());
    EXPECT_EQ (copy->id, source->id);
    EXPECT_FALSE (copy->proofOnly);
    EXPECT_EQ (copy->chassis, source->chassis);
    EXPECT_EQ (copy->orderArchive, source->orderArchive);
    // Compares object addresses, not contents: a deep clone of the projection would read the same
    // and still fail here. The pixel data checks work the same way.
    EXPECT_EQ (copy->chassisProjection.getDynamicObject(), source->chassisProjection.getDynamicObject());
    EXPECT_EQ (copy->orderBackground.getPixelData(), source->orderBackground.getPixelData());
    for (std::size_t e = 0; e < skin::native::kPedalCount; ++e)
    {
        EXPECT_EQ (copy->pedals[e].package, source->pedals[e].package) << e;
        EXPECT_EQ (copy->pedals[e].projection.getDynamicObject(), source->pedals[e].projection.getDynamicObject()) << e;
        EXPECT_EQ (copy->pedals[e].receiverShadows[0].alpha.getPixelData(), source->pedals[e].receiverShadows[0].alpha.getPixelData());
    }
    EXPECT_EQ (copy->orderBaselines[0].engineOrder, (std::array<int, 5> { 3, 4, 0, 1, 2 }));

    // From here the copy is changed and the source is read back. The pointer is saved first so
    // that a source slot cleared along with the copy's would show.
    const auto sourcePedal = source->pedals[2].package;
    copy->pedals[2].package = nullptr;
    copy->pedals[2].nativeOriginX = 128;
    copy->pedals[2].receiverShadows.clear();
    copy->orderBaselines.clear();
    EXPECT_EQ (source->pedals[2].package, sourcePedal);
    EXPECT_EQ (source->pedals[2].nativeOriginX, skin::native::kDefaultPedalPlacement[2]);
    EXPECT_EQ (source->pedals[2].receiverShadows.size(), 1u);
    EXPECT_EQ (source->orderBaselines.size(), 1u);
}

TEST (EffectsSnapshotRelease, EverySnapshotDroppedOnTheMessageThreadDiesOnTheEffectsReleaseThread)
{
    const ScopedWatchdog watchdog ("the effects package releases", 30'000);
    // The probe queues behind releases left by earlier tests, and one thread runs them in order,
    // so those are finished before the record starts counting.
    const auto releaseThread = effectsReleaseThread();
    ASSERT_NE (releaseThread, std::this_thread::get_id());
    const DestroyedRecord record;
    constexpr std::size_t kReleases = 1'200;
    const auto source = filledPackage();
    // Even turns start from nothing and odd ones from the filled source, 600 of each. The unnamed
    // snapshot dies at the end of its statement, so its last reference is dropped on this thread.
    for (std::size_t i = 0; i < kReleases; ++i)
        (void) makeSnapshot (i % 2 == 0 ? nullptr : &source);
    ASSERT_TRUE (DestroyedRecord::waitFor (kReleases));
    const auto threads = DestroyedRecord::seen();
    // The source is still alive when the ids are read, so its own destruction on this thread
    // cannot enter either count.
    EXPECT_EQ (std::count (threads.begin(), threads.end(), releaseThread), std::ptrdiff_t (kReleases));
    EXPECT_EQ (std::count (threads.begin(), threads.end(), std::this_thread::get_id()), 0);
}

TEST (EffectsSnapshotRelease, AReleaseJobRemovedUnrunStillFreesItsSnapshot)
{
    const ScopedWatchdog watchdog ("the removed release job", 20'000);
    auto& pool = skin::native::sharedEffectsRegistry().releasePool;
    BlockingJob blocker;
    pool.addJob (&blocker, false);
    // Once the blocker runs, the pool's single thread is taken and earlier releases are done, so
    // the record below starts without stragglers.
    blocker.waitUntilStarted();
    const DestroyedRecord record;
    (void) makeSnapshot (nullptr); // queued behind the blocker
    EXPECT_TRUE (DestroyedRecord::seen().empty());
    // Picks jobs by name so that the running blocker is left out. Without the selector, removal
    // would wait for the blocker and fail after its 1,000 ms.
    struct OnlyReleases final : juce::ThreadPool::JobSelector
    {
        bool isJobSuitable (juce::ThreadPoolJob* job) override { return job->getJobName() == "effects package release"; }
    } releases;
    // The job is deleted on the calling thread without having run, so its snapshot has to be freed
    // by the job's own cleanup, here and now.
    EXPECT_TRUE (pool.removeAllJobs (false, 1000, &releases));
    ASSERT_EQ (DestroyedRecord::seen().size(), 1u);
    EXPECT_EQ (DestroyedRecord::seen().front(), std::this_thread::get_id());
    // The blocker is a local the pool still points to, so it must be let go and waited for before
    // the scope ends.
    blocker.released.store (true);
    EXPECT_TRUE (pool.waitForJobToFinish (&blocker, 5000));
}

TEST (EffectsSnapshotRelease, WithoutTheRunningPoolTheSnapshotDiesOnTheReleasingThread)
{
    // Makes the registry first, so that clearing and restoring the flag below acts on a pool that
    // already exists.
    skin::native::sharedEffectsRegistry();
    const DestroyedRecord record;
    skin::native::effectsReleasePoolRunning.store (false);
    (void) makeSnapshot (nullptr);
    // Restored before the assertions, because a failed ASSERT returns at once and would leave
    // later tests without the release pool.
    skin::native::effectsReleasePoolRunning.store (true);
    // No waiting is needed: with the flag cleared, the destruction happened inside the statement
    // that dropped the snapshot.
    ASSERT_EQ (DestroyedRecord::seen().size(), 1u);
    EXPECT_EQ (DestroyedRecord::seen().front(), std::this_thread::get_id());
}

TEST (SharedEffectsRegistry, TheLoadPoolIsTheRegistrysTwoThreadPool)
{
    EXPECT_EQ (&skin::native::effectsLoadPool(), &skin::native::sharedEffectsRegistry().loadPool);
    EXPECT_EQ (skin::native::effectsLoadPool().getNumThreads(), 2);
    // A single thread is what lets one probe job speak for the thread of every release job.
    EXPECT_EQ (skin::native::sharedEffectsRegistry().releasePool.getNumThreads(), 1);
}

// Exit: a static holds the last snapshot, declared before or after the registry is made.
const ChildRole snapshotInAStaticAtExit { "snapshotInAStaticAtExit", [] (const juce::StringArray& arguments, const Mailbox&) {
    const bool holderFirst = arguments[0] == "holder-first";
    // Statics are destroyed in reverse order of construction. A registry made here outlives the
    // holder below; otherwise this role has not made it by the time the holder is constructed.
    if (! holderFirst)
        skin::native::sharedEffectsRegistry();
    static std::shared_ptr<const EffectsSkinPackage> held;
    auto source = filledPackage();
    held = makeSnapshot (&source);
    return 0;
} };

TEST (EffectsSnapshotExit, AProcessEndsCleanlyWhenAStaticHoldsTheLastSnapshot)
{
    const ScopedWatchdog watchdog ("the child processes", 60'000);
    // A process can construct its statics in one order only, so each order gets a child of its
    // own.
    for (const auto* order : { "holder-first", "registry-first" })
    {
        TestChildProcess child ("snapshotInAStaticAtExit", { order });
        ASSERT_TRUE (child.started());
        // Comparing with an optional makes a wait that yields no exit code fail just like a
        // nonzero code.
        EXPECT_EQ (child.waitForExit (30'000), std::optional<juce::uint32> (0)) << order << child.output();
        EXPECT_FALSE (reportsASanitizerFault (child.output())) << order;
    }
}

// Exit during a load: a content job holds an effects package while the load hook keeps it inside
// Package::load until its own cancel check answers stop.
class EffectsLoadJob final : public juce::ThreadPoolJob
{
public:
    explicit EffectsLoadJob (juce::File manifestToLoad) : juce::ThreadPoolJob ("effects load"), manifest (std::move (manifestToLoad)) {}

    JobStatus runJob() override
    {
        // Locals die in reverse order, so the snapshot goes before its source. A load that throws
        // ends in the empty handler and reaches the same return as one that succeeds.
        auto source = filledPackage();
        auto package = makeSnapshot (&source);
        try
        {
            package->chassis = skin::native::Package::load (manifest, juce::String::repeatedString ("0", 64),
                                                            [] { return state::cancelRequested ({}); });
        }
        catch (const std::exception&)
        {
        }
        return jobHasFinished; // the package is dropped here, on the content pool's thread
    }

private:
    juce::File manifest;
};

// The exit code tells which step failed: 5 for no running release pool, 3 for a refused job, 4
// when no "holding" arrives within 20 seconds.
const ChildRole exitDuringAnEffectsLoad { "exitDuringAnEffectsLoad", [] (const juce::StringArray&, const Mailbox& mailbox) {
    // The hold is installed before the job is queued, so the load cannot run past it.
    const auto& box = holdLoadsPostingTo (mailbox);
    (void) state::contentJobPool();
    if (! skin::native::effectsReleasePoolRunning.load())
        return 5; // the content pool did not make the effects registry first
    if (! state::addContentJobUnlessClosing (std::make_unique<EffectsLoadJob> (mailbox.folder.getChildFile ("effects.json"))))
        return 3;
    // Returns, and so exits, only once the job is inside the load.
    return box.waitFor ("holding", 20'000).has_value() ? 0 : 4;
} };

TEST (EffectsSnapshotExit, AProcessExitsWithinTwoSecondsWhileAContentJobHoldsAnEffectsLoad)
{
    // The 60 second limit lies above the 20 seconds the child allows itself for reaching the load.
    const ScopedWatchdog watchdog ("the child process", 60'000);
    TestChildProcess child ("exitDuringAnEffectsLoad", {});
    ASSERT_TRUE (child.started());
    expectCleanExitWithinTwoSeconds (child);
}
} // namespace
} // namespace tarvelo::test

/*
 * Tests how OneShotState hands bundles from the publishing thread to the audio reader and frees
 * them afterwards. A published bundle is acquired, then committed; the commit retires the previous
 * one, and that must be released before another can be acquired. Bundles that the reader has let
 * go of and nobody else owns are collected by the timer call and freed on the worker pool. Samples
 * carry a counter in their deleter, so the tests can see when and on which thread the audio was
 * freed. The last test runs both sides on real threads.
 */
#include "presets/OneShotState.h"

#include "presets/format/OneShotBundleBuilder.h"
#include "support/OneShotJobSupport.h"
#include "support/OneShotWavFiles.h"
#include "support/RealtimeGuard.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace tarvelo::state
{
namespace
{
// Audio whose buffer records, when freed, whether that happened on the test's own thread; the
// deleters share the watch, so a late pool job never writes to a finished test.
struct FreeWatch
{
    std::atomic<int> freed { 0 };
    std::atomic<int> freedOnTestThread { 0 };
    std::thread::id testThread = std::this_thread::get_id();
};

using Watch = std::shared_ptr<FreeWatch>;

SharedSample makeSample (float level, Watch watch = nullptr)
{
    auto* data = new dsp::oneshot::AudioData();
    data->left.assign (64, level);
    // The deleter belongs to the audio buffer, not to the sample or bundle around it, so the count
    // rises only when the last owner of the audio itself is gone.
    std::shared_ptr<const dsp::oneshot::AudioData> audio (data, [watch = std::move (watch)] (const dsp::oneshot::AudioData* d)
    {
        if (watch != nullptr)
        {
            // This count goes up before freed does. A test that has seen freed reach its target
            // can then read the thread count without missing the last buffer.
            watch->freedOnTestThread += std::this_thread::get_id() == watch->testThread ? 1 : 0;
            ++watch->freed;
        }
        delete d;
    });
    auto sample = std::make_shared<dsp::oneshot::Sample>();
    sample->audio = std::move (audio);
    return sample;
}

SharedOneShotBundle bundleWith (SharedSample head)
{
    auto bundle = std::make_shared<OneShotBundle>();
    bundle->lanes[0].head.sample = std::move (head);
    return bundle;
}

// Publishes a bundle of a watched sample that only the state owns.
std::weak_ptr<const OneShotBundle> replaceWithOwnedBundle (OneShotState& state, float level, const Watch& watch)
{
    // The bundle is moved into the state and only a weak pointer is kept, since any strong one
    // left here would stop the state from ever collecting it.
    auto bundle = bundleWith (makeSample (level, watch));
    std::weak_ptr<const OneShotBundle> weak = bundle;
    state.replaceBundle (std::move (bundle));
    return weak;
}

// Runs the timer until the predicate holds or a few seconds pass (pool jobs free asynchronously).
template <typename Predicate>
bool collectUntil (OneShotState& state, Predicate done)
{
    // The collect call is repeated because one round may only start the freeing, which ends later
    // on a pool thread. The predicate is asked once more after the loop, so success in the last
    // round still counts.
    for (int i = 0; i < 500 && ! done(); ++i)
    {
        state.collectRetiredAsync();
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    return done();
}

// One audio block of the protocol: take a pending release, then a new bundle.
const OneShotBundle* audioBlock (OneShotState::AudioReader& reader)
{
    // The release has to come first: while a retired bundle is pending, tryAcquire gives null. A
    // bundle retired by this block's commit therefore stays pending until the next block.
    if (reader.pendingRetired() != nullptr)
        reader.releaseRetired();
    const auto* bundle = reader.tryAcquire();
    // Committing after a null acquire changes nothing, so no check is needed here.
    reader.commit();
    return bundle;
}
} // namespace

TEST (OneShotState, FirstBlockCommitsTheEmptyBundleWithoutRetiring)
{
    OneShotState state (OneShotState::Kind::oneShots);
    auto& reader = state.audioReader();
    const auto* first = reader.tryAcquire();
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first, state.getBundle().get());
    EXPECT_TRUE (first->isEmpty());
    // There was no current bundle before this commit, so there is nothing to retire.
    reader.commit();
    EXPECT_EQ (reader.pendingRetired(), nullptr);
    EXPECT_EQ (reader.tryAcquire(), nullptr); // nothing new
}

TEST (OneShotState, NullReplacementChangesNothing)
{
    OneShotState state (OneShotState::Kind::wavetables);
    const auto before = state.getBundle();
    state.replaceBundle (nullptr);
    EXPECT_EQ (state.getBundle(), before);
}

TEST (OneShotState, TwoReplacementsBeforeABlockAcquireOnlyTheSecond)
{
    auto watch = std::make_shared<FreeWatch>();
    OneShotState state (OneShotState::Kind::oneShots);
    auto& reader = state.audioReader();
    audioBlock (reader);

    // Both replacements happen between two blocks, so the second overwrites the first before the
    // reader can see it.
    const auto first = replaceWithOwnedBundle (state, 0.1f, watch);
    const auto second = bundleWith (makeSample (0.2f));
    state.replaceBundle (second);

    EXPECT_EQ (audioBlock (reader), second.get());
    // The first was never reached by the audio thread: the timer frees it on the worker pool.
    EXPECT_TRUE (collectUntil (state, [&] { return watch->freed.load() == 1; }));
    EXPECT_TRUE (first.expired());
    EXPECT_EQ (watch->freedOnTestThread.load(), 0);
}

TEST (OneShotState, ARetiredBundleHoldsBackNewOnesUntilReleased)
{
    OneShotState state (OneShotState::Kind::oneShots);
    auto& reader = state.audioReader();
    audioBlock (reader);

    const auto a = bundleWith (makeSample (0.1f));
    state.replaceBundle (a);
    ASSERT_EQ (reader.tryAcquire(), a.get());
    // The commit makes a the current bundle and turns the empty one into the retired one.
    reader.commit();
    const auto* empty = reader.pendingRetired();
    ASSERT_NE (empty, nullptr);

    // A voice still plays from the retired bundle: later bundles wait.
    const auto b = bundleWith (makeSample (0.2f));
    state.replaceBundle (b);
    EXPECT_EQ (reader.tryAcquire(), nullptr);
    EXPECT_EQ (reader.releaseRetired(), empty);
    EXPECT_EQ (reader.tryAcquire(), b.get());
    reader.commit();
    // Acquiring b was possible only after the release above, and its commit now retires a in turn.
    EXPECT_EQ (reader.pendingRetired(), a.get());
}

TEST (OneShotState, BundlesInAudioUseOrHeldElsewhereAreNotCollected)
{
    auto watch = std::make_shared<FreeWatch>();
    OneShotState state (OneShotState::Kind::oneShots);
    auto& reader = state.audioReader();
    audioBlock (reader);

    const auto a = replaceWithOwnedBundle (state, 0.1f, watch);
    audioBlock (reader); // a is the audio bundle
    state.replaceBundle (bundleWith (makeSample (0.2f)));
    audioBlock (reader); // the empty one is released, then b acquired: a is retired
    ASSERT_EQ (reader.pendingRetired(), a.lock().get());

    // This strong pointer plays the part of an undo record: the audio side is finished with the
    // bundle, but the state is no longer its only owner.
    auto heldByUndo = a.lock();
    reader.releaseRetired();
    for (int i = 0; i < 5; ++i)
        state.collectRetiredAsync();
    // The pause gives a pool job time to run, so a wrongly collected bundle would show up in the
    // count below.
    std::this_thread::sleep_for (std::chrono::milliseconds (20));
    EXPECT_EQ (watch->freed.load(), 0); // the extra owner keeps it

    heldByUndo.reset();
    EXPECT_TRUE (collectUntil (state, [&] { return watch->freed.load() == 1; }));
    EXPECT_EQ (watch->freedOnTestThread.load(), 0);
}

TEST (OneShotState, DestructionFreesRetainedAudioOnThePool)
{
    auto watch = std::make_shared<FreeWatch>();
    {
        OneShotState state (OneShotState::Kind::oneShots);
        auto& reader = state.audioReader();
        audioBlock (reader);
        state.replaceBundle (bundleWith (makeSample (0.1f, watch)));
        audioBlock (reader);
        state.replaceBundle (bundleWith (makeSample (0.2f, watch)));
        // At this point the second bundle is current and the first is still retired and
        // unreleased, so the destructor has to deal with one of each.
        audioBlock (reader);
    }
    // The state is gone and there is no timer left to call; the test can only wait for the pool to
    // finish.
    for (int i = 0; i < 500 && watch->freed.load() < 2; ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    EXPECT_EQ (watch->freed.load(), 2);
    EXPECT_EQ (watch->freedOnTestThread.load(), 0);
}

TEST (OneShotState, AudioSideNeitherAllocatesNorLocks)
{
    OneShotState state (OneShotState::Kind::oneShots);
    auto& reader = state.audioReader();
    audioBlock (reader);
    state.replaceBundle (bundleWith (makeSample (0.3f)));

    dsp::BundleLanes lanes;
    // The guard starts after the setup, which allocates freely. The two results are kept in
    // variables so that the test macros run after the guarded calls.
    test::RealtimeGuard guard;
    const bool acquired = reader.tryAcquire (lanes);
    reader.commit();
    const bool pending = reader.pendingRetired (lanes);
    reader.takeRetired();
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
    EXPECT_TRUE (acquired);
    EXPECT_TRUE (pending);
}

TEST (OneShotState, ReaderLanesMirrorTheBundle)
{
    OneShotState state (OneShotState::Kind::oneShots);
    auto bundle = std::make_shared<OneShotBundle>();
    bundle->lanes[1].head.sample = makeSample (0.1f);
    // With the head, two round robins make the three samples expected below.
    for (int r = 0; r < 2; ++r)
        bundle->lanes[1].roundRobin.push_back ({ makeSample (0.2f) });
    bundle->lanes[2].wavetable = std::make_shared<dsp::CustomWavetable>();
    state.replaceBundle (bundle);

    dsp::BundleLanes lanes;
    ASSERT_TRUE (state.audioReader().tryAcquire (lanes));
    EXPECT_EQ (lanes.lanes[0].sampleCount(), 0u);
    EXPECT_EQ (lanes.lanes[1].head, bundle->lanes[1].head.sample.get());
    EXPECT_EQ (lanes.lanes[1].sampleCount(), 3u);
    EXPECT_EQ (lanes.lanes[1].roundRobin[1], bundle->lanes[1].roundRobin[1].sample.get());
    // Index 2 lies past the two round robins and must read as null, not as a leftover pointer.
    EXPECT_EQ (lanes.lanes[1].roundRobin[2], nullptr);
    EXPECT_EQ (lanes.lanes[2].wavetable, bundle->lanes[2].wavetable.get());
    state.audioReader().commit();
}

TEST (OneShotState, APublishInsideTheAcquireWindowIsTakenOneBlockLater)
{
    auto watch = std::make_shared<FreeWatch>();
    OneShotState state (OneShotState::Kind::oneShots);
    auto& reader = state.audioReader();
    audioBlock (reader);
    const auto first = replaceWithOwnedBundle (state, 0.1f, watch);
    const auto second = bundleWith (makeSample (0.2f));
    // The callback publishes while the acquire is under way. The first bundle has then been
    // replaced, so the call gives null instead of handing it out.
    EXPECT_EQ (reader.acquireWith ([&] { state.replaceBundle (second); }), nullptr);
    reader.commit(); // nothing acquired: nothing changes
    EXPECT_EQ (reader.pendingRetired(), nullptr);
    // The mark was cleared: the bundle taken in the window is collected.
    EXPECT_TRUE (collectUntil (state, [&] { return watch->freed.load() == 1; }));
    EXPECT_TRUE (first.expired());
    EXPECT_EQ (audioBlock (reader), second.get());
}

TEST (OneShotState, APublishRefreshesTheIdlePreviewsAndKeepsABusyOne)
{
    test::ScopedTempFolder folder;
    OneShotState state (OneShotState::Kind::oneShots);
    auto gate = std::make_shared<test::JobGate>();
    // Only lane 0 stops at the gate; the job for lane 1 runs through and publishes. The hook owns
    // a share of the gate, so the gate lives as long as the hook does.
    state.setWorkHookForTesting ([gate] (int lane) { if (lane == 0) gate->arrive(); });
    state.loadSample (0, test::writeOneShotWav (folder.file ("held.wav"), 1, 4096), {}, {}, {}, -1, {});
    // Waiting for the arrival makes sure that the lane 0 job is really held before its busy
    // preview is noted.
    ASSERT_TRUE (gate->awaitArrivals (1));
    const auto busy = state.getPreview (0);
    state.loadSample (1, test::writeOneShotWav (folder.file ("loaded.wav"), 1, 4096), {}, {}, {}, -1, {});
    for (int i = 0; i < 5000 && state.getBundle()->lanes[1].head.sample == nullptr; ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));

    const auto bundle = state.getBundle();
    ASSERT_NE (bundle->lanes[1].head.sample, nullptr);
    // The publish for lane 1 installs a whole new bundle, yet lane 0 still has a job pending, so
    // its busy preview must not be replaced by the bundle's idle one.
    EXPECT_EQ (state.getPreview (0), busy);
    EXPECT_EQ (state.getPreview (1), bundle->lanes[1].head.preview);
    EXPECT_EQ (state.getPreview (2), bundle->lanes[2].head.preview);
    gate->release();
    EXPECT_TRUE (test::waitForOneShotJobs());
}

TEST (OneShotState, ABundleHeldByAnUndoRecordIsCollectedOnlyAfterTheRecordDies)
{
    test::ScopedTempFolder folder;
    OneShotState state (OneShotState::Kind::oneShots);
    auto& reader = state.audioReader();
    audioBlock (reader);
    state.loadSample (0, test::writeOneShotWav (folder.file ("a.wav"), 1, 4096), {}, {}, {}, -1, {});
    // The actions are the undo records. Keeping them here keeps alive the bundles they refer to.
    auto records = test::settle (state).actions;
    std::weak_ptr<const OneShotBundle> loaded = state.getBundle();
    audioBlock (reader);
    state.loadSample (0, test::writeOneShotWav (folder.file ("b.wav"), 1, 8192), {}, {}, {}, -1, {});
    for (auto& record : test::settle (state).actions)
        records.push_back (std::move (record));
    audioBlock (reader); // the loaded bundle retires
    audioBlock (reader); // and is released

    for (int i = 0; i < 5; ++i)
        state.collectRetiredAsync();
    // Any freeing that had been started is finished after this wait, so the check that follows
    // cannot pass merely by being early.
    EXPECT_TRUE (test::waitForOneShotJobs());
    EXPECT_FALSE (loaded.expired());
    // Dropping the records leaves the state as the last owner, and the next collect calls can then
    // free the bundle.
    records.clear();
    EXPECT_TRUE (collectUntil (state, [&] { return loaded.expired(); }));
}

// The message thread publishes and collects while the audio thread acquires, reads and
// releases; a bundle freed while the audio thread can reach it shows under the sanitizers.
TEST (OneShotStateConcurrency, PublishWhileTheAudioThreadAcquires)
{
    constexpr int kBundles = 400;
    auto watch = std::make_shared<FreeWatch>();
    OneShotState state (OneShotState::Kind::oneShots);
    std::atomic<bool> done { false };
    std::atomic<int> mismatches { 0 }, acquired { 0 };
    // The audio thread reports the newest level it has read, which lets the publishing thread wait
    // for the last bundle to arrive.
    std::atomic<float> newest { 0.0f };

    std::thread audio ([&]
    {
        auto& reader = state.audioReader();
        dsp::BundleLanes lanes, retired;
        float last = -1.0f;
        while (! done.load())
        {
            if (reader.pendingRetired (retired))
                reader.takeRetired();
            if (reader.tryAcquire (lanes))
            {
                reader.commit();
                ++acquired;
            }
            // The current lanes are read in every round, also when nothing new came, so the audio
            // is touched for as long as the bundle is in use.
            const auto* head = lanes.lanes[0].head;
            if (head != nullptr)
            {
                const float level = head->audio->left.back();
                // The level is the publication number. Going from 3 to 7 is fine, since bundles
                // may be skipped, but going from 7 to 5 counts as a mismatch.
                mismatches += level < last ? 1 : 0; // bundles arrive in publication order
                last = level;
                newest.store (level);
            }
        }
    });

    for (int i = 1; i <= kBundles; ++i)
    {
        state.replaceBundle (bundleWith (makeSample (static_cast<float> (i), watch)));
        // Collecting only on every third publish lets several bundles pile up and mixes collecting
        // with the reader's releases.
        if (i % 3 == 0)
            state.collectRetiredAsync();
        if (i % 16 == 0)
            std::this_thread::sleep_for (std::chrono::microseconds (200));
    }
    // Stopping before the last bundle has been read would leave a different one current and spoil
    // the count of freed bundles below.
    for (int i = 0; i < 5000 && newest.load() < static_cast<float> (kBundles); ++i)
        std::this_thread::sleep_for (std::chrono::microseconds (200));
    done.store (true);
    audio.join();
    state.audioReader().takeRetired(); // the audio thread is gone: nothing plays the last retired bundle
    // Of the 400 bundles the last is still current, so 399 can be freed.
    EXPECT_TRUE (collectUntil (state, [&] { return watch->freed.load() == kBundles - 1; }));

    EXPECT_EQ (mismatches.load(), 0);
    EXPECT_GT (acquired.load(), 0);
}
} // namespace tarvelo::state

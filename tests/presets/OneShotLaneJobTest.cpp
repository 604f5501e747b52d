/*
 * Runs requests against a OneShotState and checks what its background jobs leave in the bundle,
 * the lane previews and the taken results. A request shows in the lane's preview at once, while
 * the bundle changes only when a job commits; settle lets the jobs end and hands over the results.
 * Tests that depend on timing hold the jobs at a gate, send further requests and then release it,
 * so the order of events is fixed. Bundles and previews are often compared as pointers: an equal
 * pointer proves that nothing new was published, which equal contents would not.
 */
#include "presets/OneShotState.h"

#include "content/integrity/Sha256Digests.h"
#include "presets/format/OneShotBundleBuilder.h"
#include "support/OneShotContentSupport.h"
#include "support/OneShotJobSupport.h"
#include "support/OneShotWavFiles.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <new>
#include <set>

namespace tarvelo::state
{
namespace
{
using test::settle;

// These texts are compared word for word with the message in a lane's preview, so a change of
// wording in the state has to be made here too.
const juce::String kAssetChanged = "The installed sound asset changed or is unreadable. Import its original library again.";
const juce::String kStereoTable = "Wavetables must be mono, with complete 2048-sample frames.";
const juce::String kSetNotPrepared = "The One-Shot set could not be prepared. Use up to four samples per oscillator and at "
                                    "most 48 MiB decoded audio across all oscillators.";
const juce::String kNoMemory = "There was not enough memory to prepare this One-Shot.";
// The dash is outside ASCII, so the literal goes through fromUTF8. The escape takes exactly four
// hex digits, which leaves the 256 behind it as plain text.
const juce::String kBadFrames = juce::String::fromUTF8 ("Use 1\u2013256 complete mono frames of 2048 samples containing a finite, non-silent waveform.");

// Members are destroyed in reverse order, so both states are gone before the folder that holds
// their files.
struct OneShotLaneJob : ::testing::Test
{
    test::ScopedTempFolder folder;
    OneShotState oneShots { OneShotState::Kind::oneShots };
    OneShotState tables { OneShotState::Kind::wavetables };

    // The default of 4096 frames is two complete wavetable frames of 2048, so the same file suits
    // both kinds of state. A unity note of -1 gives the file no root of its own, and a name used
    // twice overwrites the earlier file.
    juce::File wav (const juce::String& name, int unityNote = -1, int channels = 1, int frames = 4096)
    {
        return test::writeOneShotWav (folder.file (name), channels, frames, 48000.0, 0.0, unityNote);
    }

    // With no name given, the lane shows the file's name, which several tests use to tell which
    // load won.
    static void load (OneShotState& state, int lane, const juce::File& file)
    {
        state.loadSample (lane, file, {}, {}, {}, -1, {});
    }

    // Slots count from 1 and the walk stops at the first null one, so a lane without samples gives
    // an empty list.
    static std::vector<int> rootsOf (const OneShotBundle& bundle, int lane)
    {
        std::vector<int> roots;
        for (int n = 1; const auto* slot = bundle.sampleSlot (lane, n); ++n)
            roots.push_back (slot->sample->root);
        return roots;
    }
};
} // namespace

TEST_F (OneShotLaneJob, ARootNoteSetWhileALoadIsPendingReachesTheLoadedSample)
{
    // Without the gate the load could commit before the root request, which would then make a
    // second record. Held back, both end in one record, and the requested 40 wins over the 50
    // stored in the file.
    const auto gate = test::holdJobs (oneShots);
    load (oneShots, 0, wav ("kick.wav", 50));
    oneShots.setRootNote (0, 40);
    const auto busy = oneShots.getPreview (0);
    EXPECT_TRUE (busy->busy);
    EXPECT_EQ (busy->rootNote, 40); // shown at once

    gate->release();
    const auto results = settle (oneShots);
    EXPECT_EQ (rootsOf (*oneShots.getBundle(), 0), std::vector<int> { 40 });
    EXPECT_EQ (results.actions.size(), 1u);
    // One bit per lane: lane 0 is bit 0.
    EXPECT_EQ (results.modeSwitchMask, 0b001u);
    EXPECT_FALSE (results.inFlight);
    const auto shown = oneShots.getPreview (0);
    EXPECT_FALSE (shown->busy);
    EXPECT_EQ (shown->rootNote, 40);
    EXPECT_EQ (shown->name, "kick.wav");
}

TEST_F (OneShotLaneJob, ARootNoteSetWhileAClearIsPendingChangesNothing)
{
    load (oneShots, 0, wav ("kick.wav"));
    settle (oneShots);
    const auto gate = test::holdJobs (oneShots);
    oneShots.clearLane (0, -1);
    const auto clearing = oneShots.getPreview (0);
    oneShots.setRootNote (0, 30);
    // The same pointer as before: the request was dropped without publishing a new preview.
    EXPECT_EQ (oneShots.getPreview (0), clearing);

    ASSERT_TRUE (gate->awaitArrivals (1));
    gate->release();
    const auto results = settle (oneShots);
    // The clear committed on its first round: the dropped request left its ticket valid.
    EXPECT_EQ (gate->arrived, 1);
    EXPECT_EQ (results.actions.size(), 1u);
    // Clearing the last sample leads back to the shared empty bundle itself, not to an equal copy.
    EXPECT_EQ (oneShots.getBundle(), emptyOneShotBundle());
}

TEST_F (OneShotLaneJob, ThreeQuickLoadsOnOneLaneDropTheFirstResult)
{
    const auto gate = test::holdJobs (oneShots);
    load (oneShots, 1, wav ("a.wav"));
    // The first load must already be in its round here. Otherwise it could merge with the later
    // two, and the gate would count one arrival instead of two.
    ASSERT_TRUE (gate->awaitArrivals (1)); // the first is decoding
    load (oneShots, 1, wav ("b.wav"));
    load (oneShots, 1, wav ("c.wav"));
    gate->release();

    const auto results = settle (oneShots);
    EXPECT_EQ (results.actions.size(), 1u);
    EXPECT_EQ (oneShots.getBundle()->lanes[1].head.name, "c.wav");
    EXPECT_EQ (gate->arrived, 2); // the second and third merged into one round
}

TEST_F (OneShotLaneJob, LoadsOnTwoLanesFinishingTogetherBothEndInTheSet)
{
    const auto gate = test::holdJobs (oneShots);
    load (oneShots, 0, wav ("a.wav"));
    load (oneShots, 1, wav ("b.wav"));
    // Both jobs stand at the gate before either can commit, so the later commit has to keep the
    // lane that the earlier one wrote.
    ASSERT_TRUE (gate->awaitArrivals (2));
    gate->release();

    const auto results = settle (oneShots);
    const auto bundle = oneShots.getBundle();
    EXPECT_EQ (bundle->lanes[0].head.name, "a.wav");
    EXPECT_EQ (bundle->lanes[1].head.name, "b.wav");
    ASSERT_EQ (results.actions.size(), 2u);
    EXPECT_EQ (results.modeSwitchMask, 0b011u);
    // Either job may commit first, so the lanes of the two records are compared as a set.
    const std::set<int> lanes { OneShotState::modeSwitchLaneOf (*results.actions[0]),
                                OneShotState::modeSwitchLaneOf (*results.actions[1]) };
    EXPECT_EQ (lanes, (std::set<int> { 0, 1 }));
}

// Clearing an empty lane reports a change but makes no record, unless the clear also selects a
// wavetable. Then the record carries only that selection: lane 1 and table 3, with no mode switch
// and no new bundle.
TEST_F (OneShotLaneJob, ClearsRecordOnlyWhatTheyChangeOrSelect)
{
    const auto empty = oneShots.getBundle();
    oneShots.clearLane (0, -1);
    auto results = settle (oneShots);
    EXPECT_TRUE (results.changed);
    EXPECT_TRUE (results.actions.empty());
    EXPECT_EQ (oneShots.getBundle(), empty);

    tables.clearLane (1, 3);
    results = settle (tables);
    ASSERT_EQ (results.actions.size(), 1u);
    const auto selection = OneShotState::wavetableSelectionOf (*results.actions[0]);
    EXPECT_EQ (selection.lane, 1);
    EXPECT_EQ (selection.table, 3);
    EXPECT_EQ (OneShotState::modeSwitchLaneOf (*results.actions[0]), -1);
    EXPECT_FALSE (OneShotState::changesBundle (*results.actions[0]));
    EXPECT_EQ (results.modeSwitchMask, 0u);
}

// The second load leaves the bundle's identity as it was, yet it is recorded because it still
// switches lane 2's mode. A selection lane of -1 means that the record selects no wavetable.
TEST_F (OneShotLaneJob, ReloadingTheSameFileRecordsWithoutChangingTheIdentity)
{
    const auto file = wav ("kick.wav");
    load (oneShots, 2, file);
    const auto first = settle (oneShots);
    load (oneShots, 2, file);
    const auto second = settle (oneShots);
    ASSERT_EQ (first.actions.size(), 1u);
    ASSERT_EQ (second.actions.size(), 1u);
    EXPECT_TRUE (OneShotState::changesBundle (*first.actions[0]));
    EXPECT_FALSE (OneShotState::changesBundle (*second.actions[0]));
    EXPECT_EQ (OneShotState::modeSwitchLaneOf (*second.actions[0]), 2);
    EXPECT_EQ (OneShotState::wavetableSelectionOf (*second.actions[0]).lane, -1);
}

TEST_F (OneShotLaneJob, SampleSetsTakeTheFirstRootUnlessTheirOwnMetadataNamesOne)
{
    const std::vector<juce::File> four { wav ("a.wav", 50), wav ("b.wav"), wav ("c.wav", 70), wav ("d.wav") };
    auto five = four;
    five.push_back (wav ("e.wav"));
    // Neither request below is accepted: five files are more than a lane takes, and the wavetable
    // state takes no sample sets. The idle preview must stay the same object, with no busy state
    // in between.
    const auto idle = oneShots.getPreview (0);
    oneShots.loadSampleSet (0, five, {});
    tables.loadSampleSet (0, { four[0] }, {});
    EXPECT_EQ (oneShots.getPreview (0), idle);
    EXPECT_FALSE (oneShots.takeResults().changed);
    EXPECT_FALSE (tables.takeResults().changed);

    oneShots.loadSampleSet (0, four, {});
    EXPECT_EQ (settle (oneShots).actions.size(), 1u);
    // The files name 50, none, 70 and none; the two without a root take the first file's 50.
    EXPECT_EQ (rootsOf (*oneShots.getBundle(), 0), (std::vector<int> { 50, 50, 70, 50 }));
    EXPECT_EQ (oneShots.getPreview (0)->sampleCount, 4);

    // A later root or playback change applies to every sample of the set.
    dsp::oneshot::PlaybackSettings reversed;
    reversed.reverse = true;
    const auto gate = test::holdJobs (oneShots); // both changes reach one job
    oneShots.setRootNote (0, 45);
    oneShots.setPlaybackSettings (0, reversed);
    gate->release();
    EXPECT_EQ (settle (oneShots).actions.size(), 1u);
    const auto bundle = oneShots.getBundle();
    // The parentheses matter: they build four elements of 45, where braces would build the two
    // elements 4 and 45.
    EXPECT_EQ (rootsOf (*bundle, 0), (std::vector<int> (4, 45)));
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE (bundle->sampleSlot (0, n)->sample->playback.reverse) << n;
}

TEST_F (OneShotLaneJob, InstalledFilesAreCheckedAgainstTheirDigest)
{
    const auto intact = wav ("intact.wav");
    const auto changed = wav ("changed.wav");
    // The digest has to be read before the next line but one rewrites the file, or it would match
    // the new content.
    const auto changedDigest = sha256HexOfFile (changed);
    wav ("changed.wav", -1, 1, 5000); // rewritten after installation
    struct Case
    {
        juce::File file;
        juce::String digest, message;
    };
    // An upper-case digest is accepted, and a missing file gives the same message as a changed
    // one.
    const Case cases[] = {
        { intact, sha256HexOfFile (intact).toUpperCase(), {} },
        { changed, changedDigest, kAssetChanged },
        { folder.file ("missing.wav"), changedDigest, kAssetChanged },
    };
    for (const auto& c : cases)
    {
        // Read anew for each case: the first one succeeds, so the two failures after it must leave
        // the "Snap" set in place.
        const auto before = oneShots.getBundle();
        const auto busy = oneShots.getPreview (0);
        oneShots.loadSample (0, c.file, "Snap", "snap@" + c.digest, c.digest, -1, {});
        const auto results = settle (oneShots);
        const auto shown = oneShots.getPreview (0);
        EXPECT_EQ (juce::String (shown->message), c.message) << c.file.getFileName();
        if (c.message.isEmpty())
        {
            EXPECT_EQ (oneShots.getBundle()->lanes[0].head.name, "Snap");
            EXPECT_EQ (oneShots.getBundle()->lanes[0].head.factoryId, "snap@" + c.digest);
            continue;
        }
        EXPECT_EQ (oneShots.getBundle(), before) << c.file.getFileName();
        EXPECT_TRUE (results.actions.empty());
        EXPECT_FALSE (shown->busy);
        EXPECT_GT (shown->serial, busy->serial); // a failure always shows as a new record
    }
}

TEST_F (OneShotLaneJob, AFailureMessageOutlivesAnotherLanesCommit)
{
    auto gate = std::make_shared<test::JobGate>();
    // Only lane 1 stops at the gate, so lane 0 can fail while lane 1 is still at work. The hook
    // shares ownership of the gate and keeps it alive for as long as the hook exists.
    oneShots.setWorkHookForTesting ([gate] (int lane) { if (lane == 1) gate->arrive(); });
    load (oneShots, 1, wav ("b.wav"));
    ASSERT_TRUE (gate->awaitArrivals (1));
    load (oneShots, 0, folder.file ("missing.wav"));
    // Settling is no option here, because lane 1's job cannot end until the gate opens. The loop
    // polls lane 0 alone and gives up after 5000 waits of a millisecond.
    for (int i = 0; i < 5000 && oneShots.getPreview (0)->busy; ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    const auto failed = oneShots.getPreview (0);
    ASSERT_FALSE (failed->message.empty());

    gate->release();
    EXPECT_EQ (settle (oneShots).actions.size(), 1u);
    EXPECT_NE (oneShots.getBundle()->lanes[1].head.sample, nullptr);
    EXPECT_EQ (oneShots.getPreview (0), failed);
    load (oneShots, 0, wav ("a.wav")); // the lane's next request replaces it
    settle (oneShots);
    EXPECT_TRUE (oneShots.getPreview (0)->message.empty());
}

TEST_F (OneShotLaneJob, WavetableLoadsNeedCompleteMonoFrames)
{
    struct Case
    {
        int channels, frames;
        juce::String message;
    };
    // 4096 mono samples make two frames. The stereo file fails on its channels, and 3000 samples
    // leave 952 over after one frame of 2048.
    const Case cases[] = { { 1, 4096, {} }, { 2, 4096, kStereoTable }, { 1, 3000, kBadFrames } };
    for (const auto& c : cases)
    {
        load (tables, 2, wav ("table.wav", -1, c.channels, c.frames));
        const auto results = settle (tables);
        EXPECT_EQ (juce::String (tables.getPreview (2)->message), c.message) << c.channels << " " << c.frames;
        EXPECT_EQ (results.actions.size(), c.message.isEmpty() ? 1u : 0u);
    }
    const auto table = tables.getBundle()->lanes[2].wavetable;
    ASSERT_NE (table, nullptr); // the first load stays
    EXPECT_EQ (table->frameCount, 2);
}

TEST_F (OneShotLaneJob, ReplacingTheSetDuringADecodeEndsTheJobWithoutACommit)
{
    const auto gate = test::holdJobs (oneShots);
    load (oneShots, 0, wav ("a.wav"));
    ASSERT_TRUE (gate->awaitArrivals (1));
    OneShotLanes lanes;
    // The preset fills lane 1 while the pending load is for lane 0, so a late commit would show up
    // as a second filled lane.
    lanes[1].head = test::makeNamedSlot (test::makeOneShotSample (test::makeOneShotAudio (512, false, 3)), "Preset");
    const auto replaced = buildOneShotBundle (lanes);
    oneShots.replaceBundle (replaced);
    gate->release();

    const auto results = settle (oneShots);
    EXPECT_TRUE (results.actions.empty());
    EXPECT_EQ (oneShots.getBundle(), replaced);
    // Each lane must show the preview held by the new bundle, including lane 0, whose busy preview
    // has to go although its job never commits.
    for (int lane = 0; lane < OneShotState::kLanes; ++lane)
        EXPECT_EQ (oneShots.getPreview (lane), replaced->lanes[size_t (lane)].head.preview) << lane;
    EXPECT_EQ (oneShots.getIdentity(), replaced->identity);
}

// A failed load shows its message in the lane's preview and leaves the set, the records and the
// other lanes' previews as they were.
TEST_F (OneShotLaneJob, AFailedLoadLeavesTheSetItsRecordsAndPreviews)
{
    // Three lanes of 16 MiB; their frame counts differ, so no two share their audio.
    std::vector<juce::File> full;
    for (int lane = 0; lane < OneShotState::kLanes; ++lane)
    {
        // 2097152 frames of two 4-byte samples are 16 MiB. With one and two frames less on the
        // other lanes, the set stays 24 bytes below the 48 MiB limit.
        full.push_back (test::writeSilentStereoWav (folder.file ("full" + juce::String (lane) + ".wav"), 2097152 - lane));
        load (oneShots, lane, full.back());
    }
    ASSERT_EQ (settle (oneShots).actions.size(), 3u);
    // Its length differs from the other three as well, so its audio cannot be shared and counts in
    // full, taking the set to about 64 MiB.
    const auto fourth = test::writeSilentStereoWav (folder.file ("fourth.wav"), 2097149);

    struct Case
    {
        const char* what;
        std::function<void()> request;
        juce::String message;
    };
    const Case cases[] = {
        { "a fourth 16 MiB sample", [&] { oneShots.loadSampleSet (0, { full[0], fourth }, {}); }, kSetNotPrepared },
        { "no memory", [&] {
             oneShots.setWorkHookForTesting ([] (int) { throw std::bad_alloc(); });
             load (oneShots, 1, wav ("small.wav"));
         }, kNoMemory },
    };
    for (const auto& c : cases)
    {
        const auto before = oneShots.getBundle();
        std::array<preview::SharedOneShotPreview, OneShotState::kLanes> previews;
        for (int lane = 0; lane < OneShotState::kLanes; ++lane)
            previews[size_t (lane)] = oneShots.getPreview (lane);
        c.request();
        const auto results = settle (oneShots);
        // Removed only after the jobs have ended; left in place, the throwing hook would fail the
        // loads of later cases too.
        oneShots.setWorkHookForTesting ({});
        EXPECT_TRUE (results.actions.empty()) << c.what;
        EXPECT_EQ (results.modeSwitchMask, 0u) << c.what;
        EXPECT_EQ (oneShots.getBundle(), before) << c.what;
        int failedLanes = 0;
        for (int lane = 0; lane < OneShotState::kLanes; ++lane)
        {
            const auto& was = *previews[size_t (lane)];
            const auto now = oneShots.getPreview (lane);
            // An unchanged pointer means an untouched lane. The lane that failed has a new
            // preview, which must still describe the old sample next to the message.
            if (now == previews[size_t (lane)])
                continue;
            ++failedLanes;
            EXPECT_EQ (juce::String (now->message), c.message) << c.what;
            EXPECT_EQ (now->name, was.name) << c.what;
            EXPECT_EQ (now->hasSample, was.hasSample) << c.what;
            EXPECT_EQ (now->sampleCount, was.sampleCount) << c.what;
            EXPECT_FALSE (now->busy) << c.what;
        }
        EXPECT_EQ (failedLanes, 1) << c.what;
    }
}

TEST_F (OneShotLaneJob, ResultsAreTakenOnce)
{
    load (oneShots, 0, wav ("a.wav"));
    EXPECT_TRUE (settle (oneShots).changed);
    EXPECT_FALSE (oneShots.takeResults().changed);
}

TEST_F (OneShotLaneJob, WaitingResultsAreTrimmedToEightRecords)
{
    const auto file = wav ("a.wav");
    for (int i = 0; i < 9; ++i)
    {
        // Waiting after each load keeps requests from merging, and not taking the results lets
        // nine records pile up. The ninth pushes out one, and clearHistory reports the loss once.
        load (oneShots, i % 3, file);
        ASSERT_TRUE (test::waitForOneShotJobs());
    }
    const auto results = oneShots.takeResults();
    EXPECT_EQ (results.actions.size(), 8u);
    EXPECT_TRUE (results.clearHistory);
    EXPECT_FALSE (oneShots.takeResults().clearHistory);
}

TEST_F (OneShotLaneJob, DestroyingTheStateWhileAJobDecodesLetsTheJobEnd)
{
    auto state = std::make_unique<OneShotState> (OneShotState::Kind::oneShots);
    const auto gate = test::holdJobs (*state);
    load (*state, 0, wav ("a.wav"));
    ASSERT_TRUE (gate->awaitArrivals (1));
    // The destructor has to return while the job is still held, since the gate opens only
    // afterwards. The job then ends without its state.
    state.reset();
    gate->release();
    EXPECT_TRUE (test::waitForOneShotJobs());
}
} // namespace tarvelo::state

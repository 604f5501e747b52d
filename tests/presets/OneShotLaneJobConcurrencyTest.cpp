#include "presets/OneShotState.h"

#include "presets/format/OneShotBundleBuilder.h"
#include "support/OneShotContentSupport.h"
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
// One simulated audio block: voices end at once, so a retired bundle is released right away;
// then every sample of the played bundle is read.
float audioBlock (OneShotState::AudioReader& reader, dsp::BundleLanes& lanes)
{
    dsp::BundleLanes retired;
    if (reader.pendingRetired (retired))
        reader.takeRetired();
    if (reader.tryAcquire (lanes))
        reader.commit();
    float sum = 0.0f;
    for (const auto& lane : lanes.lanes)
    {
        if (lane.head == nullptr)
            continue;
        sum += lane.head->audio->left[lane.head->audio->left.size() / 2];
        for (std::size_t r = 0; r < lane.roundRobinCount; ++r)
            sum += lane.roundRobin[r]->audio->left.back();
    }
    return sum;
}
} // namespace

// Lane jobs, undo, redo and whole-set replacements on the message thread while the audio thread
// acquires, reads and releases: a bundle freed too early shows under the sanitizers, and the
// audio side neither allocates nor locks.
TEST (OneShotLaneJobConcurrency, JobsUndoRedoAndReplacementsAgainstTheAudioThread)
{
    test::ScopedTempFolder folder;
    std::vector<juce::File> files;
    for (int i = 0; i < 4; ++i)
        files.push_back (test::writeOneShotWav (folder.file ("s" + juce::String (i) + ".wav"), 1 + i % 2, 2048 * (i + 1)));
    OneShotLanes presetLanes;
    presetLanes[2].head = test::makeNamedSlot (test::makeOneShotSample (test::makeOneShotAudio (4096, true, 9)), "Preset");
    const auto preset = buildOneShotBundle (presetLanes);

    OneShotState state (OneShotState::Kind::oneShots);
    std::atomic<bool> done { false };
    std::atomic<long> blocks { 0 };
    test::RealtimeCounts audioCounts;
    std::thread audio ([&]
    {
        auto& reader = state.audioReader();
        dsp::BundleLanes lanes;
        float sink = 0.0f;
        test::RealtimeGuard guard;
        while (! done.load())
        {
            sink += audioBlock (reader, lanes);
            ++blocks;
        }
        audioCounts = guard.counts();
        EXPECT_TRUE (std::isfinite (sink));
    });

    std::vector<std::shared_ptr<EditHistory::Action>> records;
    juce::Random random (36);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (3);
    for (int i = 0; std::chrono::steady_clock::now() < end; ++i)
    {
        const int lane = random.nextInt (3);
        switch (random.nextInt (8))
        {
            case 0: case 1: state.loadSample (lane, files[size_t (random.nextInt (4))], {}, {}, {}, -1, {}); break;
            case 2: state.loadSampleSet (lane, { files[0], files[1], files[3] }, {}); break;
            case 3: state.setRootNote (lane, 40 + random.nextInt (40)); break;
            case 4: state.clearLane (lane, -1); break;
            case 5:
                if (! records.empty())
                    records[size_t (random.nextInt (int (records.size())))]->apply (random.nextInt (2));
                break;
            case 6: if (i % 5 == 0) state.replaceBundle (preset); break;
            default: break;
        }
        for (auto& record : state.takeResults().actions)
            records.push_back (std::move (record));
        if (records.size() > 16)
            records.erase (records.begin(), records.begin() + 8);
        state.collectRetiredAsync();
        std::this_thread::sleep_for (std::chrono::microseconds (random.nextInt (1500)));
    }
    EXPECT_TRUE (test::waitForOneShotJobs());
    done.store (true);
    audio.join();
    records.clear();
    state.audioReader().takeRetired();
    state.collectRetiredAsync();
    EXPECT_TRUE (test::waitForOneShotJobs());

    EXPECT_GT (blocks.load(), 0);
    EXPECT_EQ (audioCounts.allocations, 0u);
    EXPECT_EQ (audioCounts.frees, 0u);
    EXPECT_EQ (audioCounts.locks, 0u);
}
} // namespace tarvelo::state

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

using Records = std::vector<std::shared_ptr<EditHistory::Action>>;

// Lane jobs, undo, redo and whole-set replacements on the message thread for three seconds, until
// every job has ended; the records still kept.
Records runMessageThreadOperations (OneShotState& state, const std::vector<juce::File>& files, const SharedOneShotBundle& preset)
{
    Records records;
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
    return records;
}

// With the audio thread stopped: the records freed and every retired bundle collected.
void collectEverything (OneShotState& state, Records& records)
{
    records.clear();
    state.audioReader().takeRetired();
    state.collectRetiredAsync();
    EXPECT_TRUE (test::waitForOneShotJobs());
}

// Four files of one or two channels and a preset set on lane 2.
struct StressContent
{
    test::ScopedTempFolder folder;
    std::vector<juce::File> files;
    SharedOneShotBundle preset;

    StressContent()
    {
        for (int i = 0; i < 4; ++i)
            files.push_back (test::writeOneShotWav (folder.file ("s" + juce::String (i) + ".wav"), 1 + i % 2, 2048 * (i + 1)));
        OneShotLanes presetLanes;
        presetLanes[2].head = test::makeNamedSlot (test::makeOneShotSample (test::makeOneShotAudio (4096, true, 9)), "Preset");
        preset = buildOneShotBundle (presetLanes);
    }
};
} // namespace

// Lane jobs, undo, redo and whole-set replacements on the message thread while the audio thread
// acquires, reads and releases: a bundle freed too early shows under the sanitizers, and the
// audio side neither allocates nor locks.
TEST (OneShotLaneJobConcurrency, JobsUndoRedoAndReplacementsAgainstTheAudioThread)
{
    const StressContent content;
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

    auto records = runMessageThreadOperations (state, content.files, content.preset);
    done.store (true);
    audio.join();
    collectEverything (state, records);

    EXPECT_GT (blocks.load(), 0);
    EXPECT_EQ (audioCounts.allocations, 0u);
    EXPECT_EQ (audioCounts.frees, 0u);
    EXPECT_EQ (audioCounts.locks, 0u);
}

namespace
{
float sumOf (const OneShotBundle* bundle)
{
    float sum = 0.0f;
    if (bundle == nullptr)
        return sum;
    for (const auto& lane : bundle->lanes)
    {
        if (lane.head.sample == nullptr)
            continue;
        sum += lane.head.sample->audio->left[lane.head.sample->audio->left.size() / 2];
        for (const auto& slot : lane.roundRobin)
            sum += slot.sample->audio->left.back();
    }
    return sum;
}

// An audio thread whose voices keep playing the retired bundle for `heldBlocks` blocks after each
// switch, reading it all the while, before it lets the bundle go and takes the newest one.
struct HoldingAudio
{
    OneShotState::AudioReader& reader;
    int heldBlocks;
    int heldFor = 0;
    const OneShotBundle* playing = nullptr;

    float block()
    {
        float sum = 0.0f;
        if (const auto* retired = reader.pendingRetired())
        {
            sum += sumOf (retired);
            if (++heldFor <= heldBlocks)
                return sum + sumOf (playing);
            reader.takeRetired();
            heldFor = 0;
        }
        if (const auto* next = reader.tryAcquire())
        {
            reader.commit();
            playing = next;
        }
        return sum + sumOf (playing);
    }
};
} // namespace

// The same operations while the audio thread holds each retired bundle for several blocks: no
// bundle it still reads is freed (the sanitizers show it), and once the operations end it plays
// the state's current set.
TEST (OneShotLaneJobConcurrency, AnAudioThreadHoldingTheRetiredBundleEndsOnTheCurrentSet)
{
    constexpr int kHeldBlocks = 6;
    const StressContent content;
    OneShotState state (OneShotState::Kind::oneShots);
    HoldingAudio audio { state.audioReader(), kHeldBlocks };
    std::atomic<bool> done { false };
    std::atomic<long> switches { 0 };
    test::RealtimeCounts audioCounts;
    std::thread audioThread ([&]
    {
        float sink = 0.0f;
        test::RealtimeGuard guard;
        for (const OneShotBundle* last = nullptr; ! done.load(); std::this_thread::yield())
        {
            sink += audio.block();
            if (audio.playing != last)
                ++switches;
            last = audio.playing;
        }
        audioCounts = guard.counts();
        EXPECT_TRUE (std::isfinite (sink));
    });

    auto records = runMessageThreadOperations (state, content.files, content.preset);
    done.store (true);
    audioThread.join();
    for (int i = 0; i < 2 * (kHeldBlocks + 2); ++i)
        audio.block(); // the audio thread's next blocks, with nothing else changing
    EXPECT_EQ (audio.playing, state.getBundle().get());
    EXPECT_EQ (state.audioReader().pendingRetired(), nullptr);
    collectEverything (state, records);

    EXPECT_GT (switches.load(), 1);
    EXPECT_EQ (audioCounts.allocations, 0u);
    EXPECT_EQ (audioCounts.frees, 0u);
    EXPECT_EQ (audioCounts.locks, 0u);
}
} // namespace tarvelo::state

/*
 * Checks the history records of OneShotState: applying one swaps whole sets back and forth, and
 * audio shared between records or slots is counted once in the memory cost. Records come from real
 * loads, settled before use, or are built directly from two bundles. apply (0) puts back the set
 * from before the load and apply (1) the loaded one; a record refuses when the current set is not
 * the one it expects or a request is pending.
 */
#include "presets/OneShotState.h"

#include "presets/format/OneShotBundleBuilder.h"
#include "support/OneShotContentSupport.h"
#include "support/OneShotJobSupport.h"
#include "support/OneShotWavFiles.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <map>

namespace tarvelo::state
{
namespace
{
using Record = std::shared_ptr<EditHistory::Action>;

struct OneShotHistoryAction : ::testing::Test
{
    test::ScopedTempFolder folder;
    // Declared after the folder, so it is destroyed first, before the folder its files were loaded
    // from.
    OneShotState state { OneShotState::Kind::oneShots };

    juce::File wav (const juce::String& name, int frames = 4096)
    {
        return test::writeOneShotWav (folder.file (name), 1, frames);
    }

    // The record of one finished load.
    Record loadRecord (int lane, const juce::File& file)
    {
        state.loadSample (lane, file, {}, {}, {}, -1, {});
        auto results = test::settle (state);
        EXPECT_EQ (results.actions.size(), 1u);
        return results.actions.empty() ? nullptr : results.actions.front();
    }

    static std::size_t listings (const EditHistory::Action& record, const void* object)
    {
        // Compares addresses, so a result of 1 means the record lists this very object and does
        // not list it twice.
        const auto list = record.sharedResources();
        return std::size_t (std::count_if (list.begin(), list.end(), [object] (const auto& r) { return r.buffer == object; }));
    }
};
} // namespace

TEST_F (OneShotHistoryAction, UndoAndRedoOfALoadPublishTheirSet)
{
    auto& reader = state.audioReader();
    // The reader takes the starting set first, so the pointers it acquires later show that the
    // load and the undo were each published to it. The local shared pointers keep both sets alive,
    // so raw addresses stay comparable after retired sets are released.
    reader.tryAcquire();
    reader.commit();
    const auto empty = state.getBundle();
    const auto record = loadRecord (1, wav ("a.wav"));
    const auto loaded = state.getBundle();
    ASSERT_NE (loaded, empty);
    EXPECT_EQ (reader.tryAcquire(), loaded.get());
    reader.commit();
    reader.releaseRetired();

    EXPECT_TRUE (record->apply (0));
    EXPECT_EQ (state.getBundle(), empty);
    EXPECT_EQ (state.getPreview (1), empty->lanes[1].head.preview);
    EXPECT_EQ (reader.tryAcquire(), empty.get());
    reader.commit();
    EXPECT_FALSE (record->apply (0)); // the set is no longer the one the load made
    EXPECT_TRUE (record->apply (1));
    EXPECT_EQ (state.getBundle(), loaded);
    EXPECT_EQ (state.getPreview (1), loaded->lanes[1].head.preview);
}

TEST_F (OneShotHistoryAction, RecordsRefuseAfterAReplacementOrWhileALaneIsBusy)
{
    const auto record = loadRecord (0, wav ("a.wav"));
    // Holding the jobs keeps the root-note request pending; the gate must be released and the
    // state settled before the next part.
    const auto gate = test::holdJobs (state);
    state.setRootNote (0, 30);
    const auto loaded = state.getBundle();
    EXPECT_FALSE (record->apply (0)); // a request is pending
    EXPECT_EQ (state.getBundle(), loaded);
    gate->release();
    test::settle (state);

    // Replacing the set, even with the one just read from the state, ends the record for undo and
    // redo alike.
    state.replaceBundle (loaded);
    const auto replaced = state.getBundle();
    EXPECT_FALSE (record->apply (0));
    EXPECT_FALSE (record->apply (1));
    EXPECT_EQ (state.getBundle(), replaced);
}

TEST_F (OneShotHistoryAction, SharedResourcesAreListedByEveryRecordAndCountedOnce)
{
    const auto file = wav ("a.wav");
    const auto first = loadRecord (0, file);
    const auto second = loadRecord (1, file); // the asset cache gives both lanes one resource
    const auto bundle = state.getBundle();
    const auto* resource = bundle->lanes[0].head.resource.get();
    ASSERT_EQ (resource, bundle->lanes[1].head.resource.get());
    EXPECT_EQ (listings (*first, resource), 1u);
    EXPECT_EQ (listings (*second, resource), 1u);

    std::uint64_t resourceBytes = 0;
    for (const auto& r : second->sharedResources())
        resourceBytes = r.buffer == resource ? r.bytes : resourceBytes;
    // 4096 mono frames of 4-byte samples are 16384 bytes; the resource has to report more than
    // that audio alone.
    EXPECT_GT (resourceBytes, std::uint64_t (4096 * 4));

    // Keyed by address, so a resource listed by both records enters the expected sum once, on top
    // of what each record costs by itself.
    std::map<const void*, std::uint64_t> distinct;
    for (const auto* record : { first.get(), second.get() })
        for (const auto& r : record->sharedResources())
            distinct[r.buffer] = r.bytes;
    std::uint64_t expected = first->memoryCost() + second->memoryCost();
    for (const auto& [object, bytes] : distinct)
        expected += bytes;
    // One record goes in each of the two lists, so the shared resource must be recognised across
    // them.
    const EditHistory::Stack stack { { { {}, {}, first } }, { { {}, {}, second } } };
    EXPECT_EQ (EditHistory::memoryCost (stack), expected);
}

TEST_F (OneShotHistoryAction, AResourceSharedBySeveralSlotsAddsItsBytesOnce)
{
    const auto sample = test::makeOneShotSample (test::makeOneShotAudio (48000, true, 5));
    OneShotLanes one, three;
    one[0].head = test::makeNamedSlot (sample, "a");
    for (auto& lane : three)
        lane.head = test::makeNamedSlot (sample, "a");
    const auto oneSlot = buildOneShotBundle (one);
    const auto threeSlots = buildOneShotBundle (three);
    const auto& resource = threeSlots->lanes[0].head.resource;
    ASSERT_EQ (resource, threeSlots->lanes[2].head.resource);

    OneShotState::HistoryAction small ({}, emptyOneShotBundle(), oneSlot, 0, 0, -1, -1);
    const OneShotState::HistoryAction wide ({}, emptyOneShotBundle(), threeSlots, 0, 0, -1, -1);
    EXPECT_EQ (listings (small, resource.get()), 1u);
    EXPECT_EQ (listings (wide, resource.get()), 1u);
    EditHistory::MemoryCount smallCount, wideCount;
    smallCount.add (small);
    wideCount.add (wide);
    // Two more slots with their previews, never the audio again.
    EXPECT_GT (smallCount.total(), resource->decodedBytes());
    // Counting the audio once per slot would raise this difference to at least twice
    // decodedBytes().
    EXPECT_LT (wideCount.total() - smallCount.total(), resource->decodedBytes());
    EXPECT_FALSE (small.apply (0)); // no state: refused
}
} // namespace tarvelo::state

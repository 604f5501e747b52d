/*
 * Two editor threads store, retain and adopt artwork while a third keeps creating and destroying
 * the only live instance, so the store is emptied again and again under them. The outcome of a
 * single round depends on timing and is not checked. What must hold is that no thread hangs and
 * that each entry made is destroyed in the end.
 */
#include "editor/skins/RetainedSkinArt.h"

#include "editor/skins/EditorArtwork.h"
#include "RetainedArtworkFixture.h"

#include "support/ScopedWatchdog.h"

#include <array>
#include <atomic>
#include <thread>

namespace tarvelo::test
{
namespace
{
using skin::EditorArtwork;
using skin::RetainedSkinArt;

// Each round makes two entries, so two editors of 400 rounds make 1600 to account for.
constexpr int kRounds = 400;

// One editor's use of the store, as its session status callbacks and mounts make it: store the
// page just loaded, keep its family, hand it to the store, adopt at the next mount.
int runEditor (ArtworkReleaseRecord& record, const std::array<const char*, 2>& skins)
{
    EditorArtwork artwork;
    int made = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        // Rounds 0, 3, 6 and so on store the second skin and the others the first, while the
        // adoption below alternates. Round 0 therefore adopts for a different choice than it
        // retained, and round 2 for the same one.
        const juce::String skinId = skins[static_cast<size_t> (round % 3 == 0)];
        auto main = record.mainEntry (skinId + "/main");
        auto effects = record.effectsEntry (skinId + "/effects");
        made += 2;
        artwork.storeMain (skinId, main);
        artwork.storeEffects (skinId, effects);
        artwork.keepFamily (skinId);
        artwork.lastShownFamily = skinId;
        artwork.chosenAtShow = skinId;
        // The moves leave no reference in this function that would outlive the round.
        RetainedSkinArt::retainMain (skinId, skinId, std::move (main));
        RetainedSkinArt::retainEffects (skinId, skinId, std::move (effects));
        skin::adoptRetainedArtwork (artwork, skins[static_cast<size_t> (round % 2)]);
    }
    return made;
}

class RetainedSkinArtConcurrency : public RetainedArtworkFixture
{
};

TEST_F (RetainedSkinArtConcurrency, TwoEditorsUseTheStoreWhileTheLastInstanceGoesOnAnotherThread)
{
    const ScopedWatchdog watchdog ("two editors and the last-instance release", 120000);
    std::atomic<bool> editing { true };
    std::atomic<int> made { 0 };

    // No other instance is alive, so each pass takes the count from 0 to 1 and back, which
    // triggers the last-instance release.
    std::thread instances ([&editing] {
        while (editing.load())
        {
            LiveInstance instance;
            std::this_thread::yield();
        }
    });
    std::thread first ([&] { made += runEditor (*record, { "black-console", "ember-walnut" }); });
    std::thread second ([&] { made += runEditor (*record, { "ember-walnut", "silver-console" }); });
    first.join();
    second.join();
    // Must come before the join, because the instance thread loops until it reads false.
    editing = false;
    instances.join();

    // Both editors' own maps are gone by now; this drops whatever the store still holds, so that
    // the count can reach the total.
    RetainedSkinArt::releaseAll();
    ASSERT_TRUE (record->waitUntilDestroyed (made.load(), 60000)) << record->destroyed() << " of " << made.load();
}
} // namespace
} // namespace tarvelo::test

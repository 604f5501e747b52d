/*
 * Drives each way a skin package can lose its last reference, many times over, and checks that
 * none was destroyed on the message thread. The lambdas in the table put packages from a record
 * into local maps or the static store, let them go, and return how many they made. The test waits
 * until the record counts that many destructions, then reads the thread count. The store outlives
 * a lambda, so a lambda that fills it must also empty it.
 */
#include "editor/skins/ArtworkReleasePool.h"

#include "editor/skins/EditorArtwork.h"
#include "editor/skins/RetainedSkinArt.h"
#include "RetainedArtworkFixture.h"

#include "support/ScopedWatchdog.h"

namespace tarvelo::test
{
namespace
{
using skin::EditorArtwork;
using skin::RetainedSkinArt;

// Each case lets go of every package it makes, the last reference always in the maps or the
// store; it returns how many it made.
struct ReleaseCase
{
    const char* name;
    int (*run) (ArtworkReleaseRecord& record);
};

const ReleaseCase releaseCases[] = {
    { "a map entry replaced, then the maps destroyed",
      [] (ArtworkReleaseRecord& record) {
          // Package 1 goes when the second storeMain reuses its key; 2 and 3 go when these local
          // maps are destroyed at the end of the lambda.
          EditorArtwork artwork;
          artwork.storeMain ("black-console", record.mainEntry ("1"));
          artwork.storeMain ("black-console", record.mainEntry ("2"));
          artwork.storeEffects ("black-console", record.effectsEntry ("3"));
          return 3;
      } },
    { "other skins removed from the maps",
      [] (ArtworkReleaseRecord& record) {
          EditorArtwork artwork;
          artwork.storeMain ("ember-walnut", record.mainEntry ("1"));
          artwork.storeEffects ("ember-walnut", record.effectsEntry ("2"));
          artwork.storeMain ("black-console", record.mainEntry ("3"));
          // Drops packages 1 and 2 of ember-walnut, while 3 stays until the maps are destroyed.
          artwork.keepFamily ("black-console");
          return 3;
      } },
    { "take for a changed choice",
      [] (ArtworkReleaseRecord& record) {
          RetainedSkinArt::retainMain ("black-console", "black-console", record.mainEntry ("1"));
          RetainedSkinArt::retainEffects ("black-console", "black-console", record.effectsEntry ("2"));
          // Asking with another choice than the one retained under empties the store; the ignored
          // result keeps no reference alive.
          juce::ignoreUnused (RetainedSkinArt::take ("ember-walnut"));
          return 2;
      } },
    { "retainMain replacing an entry and then a family",
      [] (ArtworkReleaseRecord& record) {
          RetainedSkinArt::retainMain ("black-console", "black-console", record.mainEntry ("1"));
          RetainedSkinArt::retainMain ("black-console", "black-console", record.mainEntry ("2"));
          RetainedSkinArt::retainEffects ("black-console", "black-console", record.effectsEntry ("3"));
          // By now 2 has replaced 1. A main entry of another family pushes out 2 and 3, and the
          // take with a third id lets go of 4.
          RetainedSkinArt::retainMain ("ember-walnut", "ember-walnut", record.mainEntry ("4"));
          juce::ignoreUnused (RetainedSkinArt::take ("silver-console"));
          return 4;
      } },
    { "adopted into maps that are then destroyed",
      [] (ArtworkReleaseRecord& record) {
          RetainedSkinArt::retainMain ("black-console", "black-console", record.mainEntry ("1"));
          EditorArtwork artwork;
          skin::adoptRetainedArtwork (artwork, "black-console");
          // Clears whatever the store still holds, so that the maps have the last reference when
          // they are destroyed.
          juce::ignoreUnused (RetainedSkinArt::take ("silver-console"));
          return 1;
      } },
};

constexpr int kRepeats = 1000;

class ArtworkRelease : public RetainedArtworkFixture
{
};

TEST_F (ArtworkRelease, PackagesDroppedByTheMapsAndTheStoreAreNeverDestroyedOnTheMessageThread)
{
    const ScopedWatchdog watchdog ("the artwork releases", 120000);
    LiveInstance instance;
    for (const auto& c : releaseCases)
    {
        const auto caseRecord = ArtworkReleaseRecord::make();
        int made = 0;
        for (int i = 0; i < kRepeats; ++i)
            made += c.run (*caseRecord);
        // Destruction happens later and elsewhere, so the zero expected below means something only
        // after this wait; the first case waits for 3 x 1000 = 3000.
        ASSERT_TRUE (caseRecord->waitUntilDestroyed (made, 60000)) << c.name << ": " << caseRecord->destroyed() << " of " << made;
        EXPECT_EQ (caseRecord->destroyedOnMessageThread(), 0) << c.name;
    }
}
} // namespace
} // namespace tarvelo::test

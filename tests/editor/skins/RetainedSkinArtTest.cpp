/*
 * Exercises the process-wide store that passes a skin's pages from one editor to the next, and the
 * editor-side maps that feed it. Entries come from the fixture's record, which counts their
 * destruction and the thread it happened on. Most tests keep an instance alive, because the store
 * refuses entries without one. Others end the last instance on purpose and check that the store is
 * empty afterwards.
 */
#include "editor/skins/RetainedSkinArt.h"

#include "editor/skins/EditorArtwork.h"
#include "processor/TarveloAudioProcessor.h"
#include "RetainedArtworkFixture.h"

#include "support/ScopedWatchdog.h"

#include <functional>
#include <optional>

namespace tarvelo::test
{
namespace
{
using skin::EditorArtwork;
using skin::RetainedSkinArt;

constexpr const char* kBlack = "black-console";
constexpr const char* kEmber = "ember-walnut";

class RetainedStore : public RetainedArtworkFixture
{
protected:
    // Fills both pages of one family. The signatures derive from the shown id, such as
    // "black-console/main", and later tests compare against them.
    void retainBoth (const juce::String& shownId, const juce::String& chosenId)
    {
        RetainedSkinArt::retainMain (shownId, chosenId, record->mainEntry (shownId + "/main"));
        RetainedSkinArt::retainEffects (shownId, chosenId, record->effectsEntry (shownId + "/effects"));
    }

    // This is more than a query: asking with another choice than the stored one makes the store
    // drop its family, so the order of calls to it matters.
    static bool holds (const juce::String& chosenId) { return RetainedSkinArt::take (chosenId).familyId.isNotEmpty(); }
};

TEST_F (RetainedStore, WhatOneEditorRetainsASecondEditorOfTheProcessTakesAtOnce)
{
    LiveInstance instance;
    EditorArtwork first;
    // The test keeps this entry and passes copies on, so that the adopted package can be compared
    // by pointer with the one first stored.
    auto shown = record->mainEntry ("black/main");
    first.storeMain (kBlack, shown);
    RetainedSkinArt::retainMain (kBlack, kBlack, shown);
    RetainedSkinArt::retainEffects (kBlack, kBlack, record->effectsEntry ("black/effects"));

    EditorArtwork second;
    skin::adoptRetainedArtwork (second, kBlack);
    const auto* main = second.findMain (kBlack);
    const auto* effects = second.findEffects (kBlack);
    ASSERT_NE (main, nullptr);
    ASSERT_NE (effects, nullptr);
    EXPECT_EQ (main->package, shown.package);
    EXPECT_EQ (main->signature, "black/main");
    EXPECT_EQ (main->manifestPath, shown.manifestPath);
    EXPECT_EQ (main->manifestSha256, shown.manifestSha256);
    EXPECT_TRUE (main->proofAllowed);
    EXPECT_EQ (effects->signature, "black/effects");
    EXPECT_NE (effects->package, nullptr);
    // The projection is the editor's own copy, equal in content.
    EXPECT_EQ (juce::JSON::toString (main->projection), juce::JSON::toString (shown.projection));
    // Equal text alone would also hold for a shared object; different object pointers prove the
    // copy.
    EXPECT_NE (main->projection.getDynamicObject(), shown.projection.getDynamicObject());
    EXPECT_EQ (second.lastShownFamily, kBlack);
    EXPECT_EQ (second.chosenAtShow, kBlack);
}

TEST_F (RetainedStore, StoredAndTakenProjectionsAreDeepCopies)
{
    LiveInstance instance;
    auto entry = record->mainEntry ("black/main");
    const auto original = juce::JSON::toString (entry.projection);
    // Copying a juce::var that holds an object shares that object. This handle can therefore still
    // edit what was handed to the store, and the edit would show up below if the store had not
    // copied it.
    const auto stored = entry.projection;
    RetainedSkinArt::retainMain (kBlack, kBlack, std::move (entry));
    stored["controls"][0].getDynamicObject()->setProperty ("id", "changed");

    auto taken = RetainedSkinArt::take (kBlack);
    EXPECT_EQ (juce::JSON::toString (taken.main.projection), original);
    // The same check in the other direction: an edit of a taken family must not reach the next
    // taker.
    taken.main.projection["controls"][0].getDynamicObject()->setProperty ("id", "changed again");
    EXPECT_EQ (juce::JSON::toString (RetainedSkinArt::take (kBlack).main.projection), original);
}

TEST_F (RetainedStore, AChoiceChangedInAnotherInstanceMakesTakeDropTheFamily)
{
    LiveInstance instance;
    retainBoth (kBlack, kBlack);
    EXPECT_TRUE (holds (kBlack));
    EXPECT_FALSE (holds (kEmber));
    EXPECT_FALSE (holds (kBlack)); // dropped, not kept for a return to the old choice
    // Two entries, the main and the effects page. Destruction is awaited because it happens on
    // another thread, and the next line checks that none ran on the message thread.
    ASSERT_TRUE (record->waitUntilDestroyed (2, 10000));
    EXPECT_EQ (record->destroyedOnMessageThread(), 0);
}

TEST_F (RetainedStore, APageOfTheSameSkinJoinsTheFamilyAndAnotherSkinReplacesItWhole)
{
    LiveInstance instance;
    RetainedSkinArt::retainMain (kBlack, kBlack, record->mainEntry ("black/main"));
    RetainedSkinArt::retainEffects (kBlack, kBlack, record->effectsEntry ("black/effects"));
    auto family = RetainedSkinArt::take (kBlack);
    EXPECT_EQ (family.familyId, kBlack);
    EXPECT_EQ (family.main.signature, "black/main");
    EXPECT_EQ (family.effects.signature, "black/effects");
    // The store still shares these packages, so letting go here destroys nothing. If the family
    // were kept until the next take, its assignment would drop the last references on this thread
    // instead of leaving them to the store.
    family = {};

    RetainedSkinArt::retainMain (kEmber, kEmber, record->mainEntry ("ember/main"));
    family = RetainedSkinArt::take (kEmber);
    EXPECT_EQ (family.familyId, kEmber);
    EXPECT_EQ (family.main.signature, "ember/main");
    // The new family has no effects page yet, and the old skin's page must not be left beside the
    // new main page.
    EXPECT_EQ (family.effects.package, nullptr);
    EXPECT_TRUE (family.effects.signature.isEmpty());
    ASSERT_TRUE (record->waitUntilDestroyed (2, 10000)); // both black pages
    EXPECT_EQ (record->destroyedOnMessageThread(), 0);
}

TEST_F (RetainedStore, NothingIsStoredWithoutALiveInstanceOrAShownSkin)
{
    // No instance is alive at this point, so the entry is refused although its ids are valid.
    RetainedSkinArt::retainMain (kBlack, kBlack, record->mainEntry ("black/main"));
    EXPECT_FALSE (holds (kBlack));
    {
        LiveInstance instance;
        // Here an instance lives, but the empty shown id gives the page no family to belong to.
        RetainedSkinArt::retainEffects ({}, kBlack, record->effectsEntry ("none/effects"));
        EXPECT_FALSE (holds (kBlack));
        EXPECT_FALSE (holds ({}));
    }
    ASSERT_TRUE (record->waitUntilDestroyed (2, 10000)); // the refused entries are released too
    EXPECT_EQ (record->destroyedOnMessageThread(), 0);
}

TEST_F (RetainedStore, TheLastInstanceToGoEmptiesTheStoreAndANewOneStartsEmpty)
{
    // Held in an optional so that the test can end this instance at a chosen point, after the
    // second one has gone.
    auto first = std::make_optional<LiveInstance>();
    {
        LiveInstance second;
        retainBoth (kBlack, kBlack);
    }
    EXPECT_TRUE (holds (kBlack)); // one instance still lives
    first.reset();
    // Checked without waiting: both entries must already be destroyed when the last instance's
    // destructor returns.
    EXPECT_EQ (record->destroyed(), 2);
    LiveInstance next;
    EXPECT_FALSE (holds (kBlack));
}

TEST_F (RetainedStore, DestroyingTheLastProcessorEmptiesTheStore)
{
    {
        // The processor counts as a live instance itself, which is why the store accepts the pages
        // without a LiveInstance here.
        TarveloAudioProcessor processor;
        retainBoth (kBlack, kBlack);
        EXPECT_TRUE (holds (kBlack));
    }
    TarveloAudioProcessor next;
    EXPECT_FALSE (holds (kBlack));
}

TEST_F (RetainedStore, ReleaseAllRunsOncePerLastInstanceAfterTheRegistryUnlocks)
{
    int releases = 0;
    // The function refers to itself through a weak pointer, since a strong one would form a cycle
    // and keep it alive for good. This shared pointer keeps it alive for the length of the test.
    auto hook = std::make_shared<std::function<void()>>();
    *hook = [&releases, weakHook = std::weak_ptr<std::function<void()>> (hook)] {
        ++releases;
        // Locks the registry's hook mutex: a hook called under it would never return.
        if (auto self = weakHook.lock())
            state::setLastInstanceReleaseHook (*self);
        // The counting hook takes the place of the store's own, so it has to empty the store as
        // well.
        RetainedSkinArt::releaseAll();
    };
    state::setLastInstanceReleaseHook (*hook);
    // Turns a deadlock on the hook mutex into a failure within ten seconds.
    const ScopedWatchdog watchdog ("the last-instance release", 10000);

    for (int round = 0; round < 3; ++round)
    {
        {
            LiveInstance first;
            {
                LiveInstance second;
                retainBoth (kBlack, kBlack);
            }
            // The second instance has ended but the first still lives, so the count is unchanged:
            // 0 in the first round, 1 in the next.
            EXPECT_EQ (releases, round);
            EXPECT_TRUE (holds (kBlack));
        }
        EXPECT_EQ (releases, round + 1);
        EXPECT_FALSE (holds (kBlack));
    }
}

// What an editor last showed and for which choice, with whether it may then take over a family
// retained for black-console.
struct AdoptionCase
{
    const char* lastShownFamily;
    const char* chosenAtShow;
    bool adopts;
};

TEST_F (RetainedStore, AnEditorAdoptsOnlyTheFamilyItShowsForTheCurrentChoice)
{
    const AdoptionCase cases[] = {
        { "", "", true },                  // nothing shown yet
        { kBlack, kBlack, true },          // this family, this choice
        { kEmber, kEmber, false },         // another family on show
        { kBlack, kEmber, false },         // this family, shown for another choice
    };
    LiveInstance instance;
    for (const auto& c : cases)
    {
        // Refilled for each row, so that no row depends on what an earlier adoption left in the
        // store.
        retainBoth (kBlack, kBlack);
        EditorArtwork artwork;
        artwork.lastShownFamily = c.lastShownFamily;
        artwork.chosenAtShow = c.chosenAtShow;
        skin::adoptRetainedArtwork (artwork, kBlack);
        EXPECT_EQ (artwork.findMain (kBlack) != nullptr, c.adopts) << c.lastShownFamily << " " << c.chosenAtShow;
        EXPECT_EQ (artwork.findEffects (kBlack) != nullptr, c.adopts) << c.lastShownFamily << " " << c.chosenAtShow;
        // A refused adoption must also leave the editor's record of its last family as it was.
        EXPECT_EQ (artwork.lastShownFamily, c.adopts ? juce::String (kBlack) : juce::String (c.lastShownFamily));
    }
}

TEST_F (RetainedStore, AdoptingKeepsAPackageTheEditorAlreadyHolds)
{
    LiveInstance instance;
    retainBoth (kBlack, kBlack);
    EditorArtwork artwork;
    auto own = record->mainEntry ("black/own");
    artwork.storeMain (kBlack, own);
    // The effects slot exists but is empty, so the two pages are decided separately: the main page
    // stays the editor's own and the effects page comes from the store.
    artwork.storeEffects (kBlack, {}); // an entry without a package takes the retained one
    skin::adoptRetainedArtwork (artwork, kBlack);
    EXPECT_EQ (artwork.findMain (kBlack)->package, own.package);
    EXPECT_EQ (artwork.findEffects (kBlack)->signature, "black-console/effects");
    EXPECT_NE (artwork.findEffects (kBlack)->package, nullptr);
}

TEST_F (RetainedStore, KeepingAFamilyRemovesEveryOtherSkinFromBothMaps)
{
    // No live instance is needed, because only the editor's own maps are used and the store is not
    // involved.
    EditorArtwork artwork;
    artwork.storeMain (kBlack, record->mainEntry ("black/main"));
    artwork.storeMain (kEmber, record->mainEntry ("ember/main"));
    artwork.storeEffects (kEmber, record->effectsEntry ("ember/effects"));
    artwork.storeEffects ("silver-console", record->effectsEntry ("silver/effects"));
    artwork.keepFamily (kEmber);
    EXPECT_EQ (artwork.main().size(), 1u);
    EXPECT_EQ (artwork.effects().size(), 1u);
    EXPECT_NE (artwork.findMain (kEmber), nullptr);
    EXPECT_NE (artwork.findEffects (kEmber), nullptr);
    // The two removed entries are black's main page and silver's effects page.
    ASSERT_TRUE (record->waitUntilDestroyed (2, 10000));
    EXPECT_EQ (record->destroyedOnMessageThread(), 0);
}
} // namespace
} // namespace tarvelo::test

/*
 * Moves every pedal of a loaded package and checks which views are read, how the cancel check is
 * called and which failure is reported. Both tests load the catalogue of a fixture written once
 * per suite, then load a second placement from that package. Faults go into copies of the loaded
 * package, so the files on disk stay as written.
 */
#include "skin/effects/DestinationViews.h"
#include "support/DestinationViewsFixture.h"
#include "support/PackageHookRecord.h"
#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

#include <string>

// The moved pedals' views load on helper threads: the caller's cancel check is called from them
// one call at a time, and with several views failing the placement fails as the first of them in
// engine order, whichever finished first.
namespace tarvelo::skin::native
{
namespace
{
using test::DestinationViewsFixture;
using Backgrounds = DestinationViewsFixture::Backgrounds;

constexpr PedalPlacement kLeftToRight { 128, 388, 648, 908, 1168 }; // every pedal moves

class DestinationViewsConcurrency : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        fixture = new DestinationViewsFixture();
        fixture->writer.addAllBaselines();
        fixture->writer.useOrderArchive();
        fixture->write();
    }
    static void TearDownTestSuite()
    {
        delete fixture;
        fixture = nullptr;
    }

    static inline DestinationViewsFixture* fixture = nullptr;
};

// Returns a reference into the given package, so an edit changes that package. nativeX must be one
// of the five places; 908 gives (908 - 128) / 260 = 3.
EffectsSkinPackage::DestinationView& viewOf (EffectsSkinPackage& package, std::size_t engine, int nativeX)
{
    return package.destinationViews[engine][std::size_t ((nativeX - 128) / 260)];
}
} // namespace

TEST_F (DestinationViewsConcurrency, EveryMovedViewLoadsOnceWithTheCallersCheckCalledOneAtATime)
{
    // Declared first and so destroyed last, which keeps it active during the loads below.
    const test::ScopedWatchdog watchdog ("the moved views' loads", 60'000);
    const auto first = DestinationViewsFixture::load (fixture->catalogue (Backgrounds::archive));
    int polls = 0; // unguarded: the loader serialises its calls
    // Created after the first load, so it counts the move alone: five views, with no second read
    // of the chassis.
    const test::PackageHookRecord loads (Package::HookEvent::load);
    // Counts the call and returns false, as the counter only grows from 0, so the load is never
    // cancelled.
    const auto moved = DestinationViewsFixture::load (*first, kLeftToRight, [&polls] { return ++polls < 0; });
    EXPECT_EQ (loads.count(), 5u);
    EXPECT_GT (polls, 6);
    EXPECT_EQ (moved->placement(), kLeftToRight);
    for (std::size_t e = 0; e < 5; ++e)
    {
        EXPECT_NE (moved->pedals[e].package, first->pedals[e].package) << e;
        EXPECT_EQ (moved->pedals[e].package->id, "silver-console-view-" + juce::String (e) + "-" + juce::String (e)) << e;
    }
}

TEST_F (DestinationViewsConcurrency, ThePlacementFailsAsTheFirstFailingPedalInEngineOrder)
{
    const test::ScopedWatchdog watchdog ("the failing views' loads", 60'000);
    const auto first = DestinationViewsFixture::load (fixture->catalogue (Backgrounds::archive));
    using Break = std::function<void (EffectsSkinPackage::DestinationView&)>;
    // This break and the next make the load itself fail; foreign leaves file and digest alone, so
    // that view loads and a later check refuses it.
    const Break missing = [] (auto& view) { view.manifest = view.manifest.getSiblingFile ("absent.json"); };
    const Break changed = [] (auto& view) { view.manifestSha256 = juce::String::repeatedString ("0", 64); };
    const Break foreign = [] (auto& view) { view.sourceSceneSha256 = juce::String::repeatedString ("0", 64); };
    const auto broken = [&] (std::initializer_list<std::pair<std::size_t, Break>> breaks) {
        auto package = *first;
        // Breaks the view that the move will load; a fault in another view of the pedal would not
        // be met.
        for (const auto& [engine, edit] : breaks)
            edit (viewOf (package, engine, kLeftToRight[engine]));
        return package;
    };
    struct Case
    {
        const char* name;
        std::size_t earlier;
        Break breakEarlier;
        std::size_t later;
        Break breakLater;
    };
    const Case cases[] {
        { "a load failing before a check", 0, missing, 4, foreign },
        { "a check failing before a load", 1, foreign, 4, missing },
        { "two loads failing", 2, changed, 3, missing },
    };
    for (const auto& c : cases)
    {
        const auto alone = DestinationViewsFixture::loadFailure (broken ({ { c.earlier, c.breakEarlier } }), kLeftToRight);
        ASSERT_NE (alone, "") << c.name;
        // The two messages must differ, or the comparison below could not tell which pedal was
        // reported.
        ASSERT_NE (alone, DestinationViewsFixture::loadFailure (broken ({ { c.later, c.breakLater } }), kLeftToRight)) << c.name;
        const auto both = broken ({ { c.earlier, c.breakEarlier }, { c.later, c.breakLater } });
        // Repeated because the threads may finish in another order on each run.
        for (int run = 0; run < 4; ++run)
            EXPECT_EQ (DestinationViewsFixture::loadFailure (both, kLeftToRight), alone) << c.name;
    }
}
} // namespace tarvelo::skin::native

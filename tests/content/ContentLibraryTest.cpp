/*
 * Checks when the catalogue rebuilds, what callers get meanwhile, and how result values behave
 * when moved. A catalog call returns a shared snapshot at once and may queue a rebuild;
 * RebuildWatch counts the starts and can hold one open, while the frozen clock decides when a
 * snapshot is stale. The tests therefore follow one order: hold, request, wait for the start,
 * request again, release, settle. The last test needs no library and only moves filled values
 * about.
 */
#include "content/ContentLibrary.h"

#include "support/CatalogueTestSupport.h"
#include "support/ContentLibraryFixture.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
namespace
{
using test::ContentLibraryFixture;
using test::RebuildWatch;
using test::ScopedCatalogClock;
using test::waitForContentJobs;

// A library base of its own, the frozen clock and the rebuild watch.
struct Catalogue : ::testing::Test
{
    // Declared first, the clock is frozen before the library and the watch exist and is destroyed
    // after them.
    ScopedCatalogClock clock;
    ContentLibraryFixture library;
    RebuildWatch watch;

    // The closing catalog call is itself a request: on a stale snapshot it would queue another
    // rebuild. With the clock frozen a snapshot just rebuilt is still fresh, so the call only
    // reads it.
    ContentLibrary::SharedCatalog settled()
    {
        EXPECT_TRUE (waitForContentJobs());
        return ContentLibrary::catalog (library.base);
    }
};

ContentLibrary::Catalog snapshotWith (const juce::String& id)
{
    ContentLibrary::Catalog snapshot;
    ContentLibrary::Item item;
    item.kind = int (ContentKind::oneShots);
    item.id = id;
    // Repeating "ab" 32 times gives 64 hex digits, the length of a SHA-256 digest.
    item.sha256 = juce::String::repeatedString ("ab", 32);
    snapshot.items.push_back (item);
    return snapshot;
}
} // namespace

TEST_F (Catalogue, TheFirstCallReturnsAnEmptyPlaceholderAndQueuesOneRebuild)
{
    library.installPackage ("kick", "drums", { { int (ContentKind::oneShots), "drums.kick", "RIFF" } });
    const auto placeholder = ContentLibrary::catalog (library.base);
    ASSERT_NE (placeholder, nullptr);
    EXPECT_FALSE (placeholder->ready);
    EXPECT_TRUE (placeholder->items.empty());

    const auto rebuilt = settled();
    EXPECT_EQ (watch.started (library.base), 1);
    EXPECT_TRUE (rebuilt->ready);
    EXPECT_TRUE (rebuilt->error.isEmpty());
    ASSERT_EQ (rebuilt->items.size(), 1u);
    EXPECT_EQ (rebuilt->items[0].id, "drums.kick");
    EXPECT_FALSE (placeholder->ready); // a reader's old snapshot never changes
    // Equal pointers show that the snapshot was reused; one rebuilt with the same content would be
    // another object.
    EXPECT_EQ (ContentLibrary::catalog (library.base), rebuilt); // fresh: the same snapshot, nothing queued
    EXPECT_TRUE (waitForContentJobs());
    EXPECT_EQ (watch.started (library.base), 1);
}

TEST_F (Catalogue, ASecondCallDuringTheFirstRebuildRunsItTwice)
{
    watch.hold (library.base);
    const auto placeholder = ContentLibrary::catalog (library.base);
    // Without this wait the second call might come while the rebuild is still queued, and the
    // count of two would depend on timing.
    ASSERT_TRUE (watch.waitForStarted (library.base, 1));
    EXPECT_EQ (ContentLibrary::catalog (library.base), placeholder); // returns at once while held
    watch.release();
    EXPECT_TRUE (settled()->ready);
    EXPECT_EQ (watch.started (library.base), 2);
}

TEST_F (Catalogue, RequestsDuringOneRebuildCauseOneMore)
{
    // This first rebuild is start 1, the refresh under the hold is start 2, and the three further
    // requests share start 3.
    ContentLibrary::catalog (library.base);
    ASSERT_TRUE (settled()->ready);
    watch.hold (library.base);
    ContentLibrary::refreshCatalog (library.base); // fresh or not, a refresh rebuilds
    ASSERT_TRUE (watch.waitForStarted (library.base, 2));
    for (int i = 0; i < 3; ++i)
        ContentLibrary::refreshCatalog (library.base);
    watch.release();
    ASSERT_TRUE (waitForContentJobs());
    EXPECT_EQ (watch.started (library.base), 3);
}

TEST_F (Catalogue, ASnapshotStaysFreshFor2000MsThenTheOldOneReturnsWhileOneRebuildIsQueued)
{
    ContentLibrary::catalog (library.base);
    const auto first = settled();
    // The limit is inclusive: at an age of exactly 2,000 ms the snapshot still counts as fresh,
    // and one millisecond more makes it stale.
    clock.advance (ContentLibrary::kCatalogFreshnessMs);
    EXPECT_EQ (settled(), first);
    EXPECT_EQ (watch.started (library.base), 1);

    clock.advance (1);
    watch.hold (library.base);
    // The stale call queues the rebuild but does not wait for it, so the caller still gets the old
    // object.
    EXPECT_EQ (ContentLibrary::catalog (library.base), first);
    ASSERT_TRUE (watch.waitForStarted (library.base, 2));
    watch.release();
    const auto second = settled();
    EXPECT_NE (second, first);
    EXPECT_TRUE (second->ready);
    EXPECT_EQ (watch.started (library.base), 2);
}

TEST_F (Catalogue, APublishDuringAHeldRebuildSurvivesItsEnd)
{
    // Nothing is installed on disk, so the held rebuild could only produce an empty list. Finding
    // drums.kick after the release proves that its result did not replace the published snapshot.
    watch.hold (library.base);
    ContentLibrary::catalog (library.base);
    ASSERT_TRUE (watch.waitForStarted (library.base, 1));
    ContentLibrary::catalog (library.base); // a pending rerun is discarded as well
    ContentLibrary::publishCatalog (library.base, snapshotWith ("drums.kick"));
    watch.release();

    const auto after = settled();
    EXPECT_TRUE (after->ready);
    ASSERT_EQ (after->items.size(), 1u);
    // The identity is the item's id, an @ and its digest, so the same id with other content is a
    // different library item.
    EXPECT_EQ (after->items[0].libraryIdentity(), "drums.kick@" + juce::String::repeatedString ("ab", 32));

    clock.advance (ContentLibrary::kCatalogFreshnessMs + 1); // a later request rebuilds from disk
    ContentLibrary::catalog (library.base);
    EXPECT_TRUE (settled()->items.empty());
}

TEST_F (Catalogue, BasesAreKeptApartByTheirExactPath)
{
    ContentLibraryFixture other;
    ContentLibrary::publishCatalog (library.base, snapshotWith ("drums.kick"));
    // A base that nobody has published or rebuilt gets its own placeholder, not the snapshot of
    // another base.
    EXPECT_FALSE (ContentLibrary::catalog (other.base)->ready);
    EXPECT_FALSE (ContentLibrary::catalog (library.base.getSiblingFile ("user presets"))->ready);
    // The requests for the other two bases must not have disturbed this one's snapshot.
    EXPECT_EQ (ContentLibrary::catalog (library.base)->items.size(), 1u);
}

namespace
{
ContentLibrary::ActiveSkinUpdate filledSkinUpdate (const juce::String& skinId)
{
    ContentLibrary::ActiveSkinUpdate update;
    update.skinId = skinId;
    update.verificationKey = "key-" + skinId;
    update.manifestSha256 = juce::String::repeatedString ("0f", 32);
    update.manifestFile = juce::File ("/tmp/" + skinId + ".quorvane-skin/skin.json");
    update.projection = juce::JSON::parse (R"({"controls": []})");
    // A null pointer with a deleter that does nothing still has a control block, so use_count is
    // 1. That lets the tests follow ownership without building a real Package.
    update.package = std::shared_ptr<const skin::native::Package> (nullptr, [] (const skin::native::Package*) {});
    return update;
}

void expectEmpty (const ContentLibrary::ActiveSkinUpdate& update)
{
    for (const auto* text : { &update.skinId, &update.verificationKey, &update.manifestSha256 })
        EXPECT_TRUE (text->isEmpty());
    EXPECT_EQ (update.manifestFile, juce::File());
    EXPECT_TRUE (update.projection.isVoid());
    // The count is checked and not the pointer, because the pointer is null even in a filled
    // update. Only a count of 0 shows that ownership has left.
    EXPECT_EQ (update.package.use_count(), 0);
}
} // namespace

TEST (ContentLibrary, AResultStartsEmptyAndAMovedSkinUpdateLeavesItsSourceEmpty)
{
    const ContentLibrary::Result fresh;
    EXPECT_FALSE (fresh.unchanged);
    EXPECT_EQ (fresh.counts, (std::array<int, 4> {}));
    EXPECT_TRUE (fresh.message.isEmpty());
    EXPECT_TRUE (fresh.skinIds.isEmpty());
    expectEmpty (fresh.activeSkin);

    auto source = filledSkinUpdate ("night.glass");
    const auto constructed (std::move (source));
    // Reading a moved-from object is intended here: the type has to leave every field empty, not
    // merely in some valid state.
    expectEmpty (source);
    EXPECT_EQ (constructed.skinId, "night.glass");
    EXPECT_EQ (constructed.package.use_count(), 1);

    source = filledSkinUpdate ("day.glass");
    // The target is already filled, so the assignment must replace old.glass and not just fill
    // empty fields.
    auto assigned = filledSkinUpdate ("old.glass");
    assigned = std::move (source);
    expectEmpty (source);
    EXPECT_EQ (assigned.manifestFile.getFullPathName(), "/tmp/day.glass.quorvane-skin/skin.json");
    EXPECT_TRUE (assigned.projection.hasProperty ("controls"));

    ContentLibrary::Result result;
    result.counts = { 3, 1, 0, 2 };
    result.skinIds.add ("night.glass");
    result.activeSkin = filledSkinUpdate ("night.glass");
    ContentLibrary::Result moved;
    moved = std::move (result);
    EXPECT_EQ (moved.counts, (std::array<int, 4> { 3, 1, 0, 2 }));
    EXPECT_EQ (moved.skinIds, juce::StringArray ("night.glass"));
    EXPECT_EQ (moved.activeSkin.verificationKey, "key-night.glass");
    // Moving the whole result has to empty the nested skin update in the same way as moving it
    // directly.
    expectEmpty (result.activeSkin);
}
} // namespace tarvelo::state

/*
 * Runs eight reader threads against the shared catalogue, first with a rebuild held open and then
 * with a writer publishing all the time. The first test counts how often readers get the very same
 * placeholder object and how many rebuilds start. The second gives each snapshot a text that must
 * match its item count, so a reader can detect a half-changed one without any lock.
 */
#include "content/ContentLibrary.h"

#include "support/CatalogueTestSupport.h"
#include "support/ContentLibraryFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace tarvelo::state
{
namespace
{
using test::ContentLibraryFixture;
using test::RebuildWatch;

constexpr int kReaders = 8;

// A published snapshot whose error text tells how many items it holds.
ContentLibrary::Catalog numberedSnapshot (int count)
{
    // For count 3 the error is "3" beside item.0 to item.2. For count 0 it is "0", which is not
    // empty, so isConsistent still treats the snapshot as numbered.
    ContentLibrary::Catalog snapshot;
    snapshot.error = juce::String (count);
    for (int i = 0; i < count; ++i)
    {
        ContentLibrary::Item item;
        item.id = "item." + juce::String (i);
        snapshot.items.push_back (item);
    }
    return snapshot;
}

// A rebuilt snapshot of the empty library, or a numbered one intact.
bool isConsistent (const ContentLibrary::Catalog& snapshot)
{
    // No error text marks a snapshot that did not come from numberedSnapshot. The library on disk
    // is empty, so any item in it would be wrong.
    if (snapshot.error.isEmpty())
        return snapshot.items.empty();
    return snapshot.ready && int (snapshot.items.size()) == snapshot.error.getIntValue();
}

template <typename Body>
void onThreads (int count, Body body)
{
    // Each thread gets its own copy of body, but the lambdas capture by reference and so share the
    // test's counters. Joining before the return keeps those locals alive for as long as a thread
    // uses them.
    std::vector<std::thread> threads;
    for (int t = 0; t < count; ++t)
        threads.emplace_back (body);
    for (auto& thread : threads)
        thread.join();
}
} // namespace

TEST (CatalogueConcurrency, ReadersOnEveryThreadReturnAtOnceWhileARebuildIsHeld)
{
    ContentLibraryFixture library;
    RebuildWatch watch;
    // The hold has to be in place before the first catalog call, which queues the rebuild;
    // otherwise it could finish before the readers begin.
    watch.hold (library.base);
    const auto placeholder = ContentLibrary::catalog (library.base); // the message thread
    // Once the rebuild has started, every later request falls during it and none can merge with
    // one still queued.
    ASSERT_TRUE (watch.waitForStarted (library.base, 1));

    std::atomic<int> placeholders { 0 };
    onThreads (kReaders, [&] {
        // The comparison is between pointers, so all 8 * 500 = 4,000 calls must return the same
        // object, not just equal content.
        for (int i = 0; i < 500; ++i)
            if (ContentLibrary::catalog (library.base) == placeholder)
                ++placeholders;
        ContentLibrary::refreshCatalog (library.base);
    });
    EXPECT_EQ (placeholders.load(), kReaders * 500);
    EXPECT_EQ (watch.started (library.base), 1);

    watch.release();
    ASSERT_TRUE (test::waitForContentJobs());
    EXPECT_EQ (watch.started (library.base), 2); // every request while held: one rerun
    EXPECT_TRUE (ContentLibrary::catalog (library.base)->ready);
}

TEST (CatalogueConcurrency, APublishedSnapshotNeverChanges)
{
    ContentLibraryFixture library;
    ContentLibrary::publishCatalog (library.base, numberedSnapshot (3));
    const auto kept = ContentLibrary::catalog (library.base);

    std::atomic<bool> writing { true };
    std::atomic<int> inconsistent { 0 };
    std::thread writer ([&] {
        for (int i = 1; i <= 200; ++i)
        {
            // Sizes run from 0 to 16, so neighbouring snapshots differ and a mix of two would not
            // match its own number.
            ContentLibrary::publishCatalog (library.base, numberedSnapshot (i % 17));
            // The refresh brings in rebuilt, empty snapshots between the numbered ones, so both
            // kinds of replacement race with the readers.
            ContentLibrary::refreshCatalog (library.base);
        }
        writing = false;
    });
    onThreads (kReaders, [&] {
        // Each thread holds this snapshot through the whole loop and checks it again each time,
        // while newer ones take its place.
        const auto mine = ContentLibrary::catalog (library.base);
        while (writing)
            if (! isConsistent (*ContentLibrary::catalog (library.base)) || ! isConsistent (*mine))
                ++inconsistent;
    });
    writer.join();
    // No rebuild may still be using the library's folder when the fixture goes out of scope.
    ASSERT_TRUE (test::waitForContentJobs());

    EXPECT_EQ (inconsistent.load(), 0);
    EXPECT_EQ (kept->items.size(), 3u);
    EXPECT_EQ (kept->error, "3");
}
} // namespace tarvelo::state

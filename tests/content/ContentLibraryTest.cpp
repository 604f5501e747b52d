#include "content/ContentLibrary.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
TEST (ContentLibrary, ABaseStartsWithAnEmptyPlaceholderUntilASnapshotIsPublished)
{
    const auto base = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("catalogue-base-a");
    const auto placeholder = ContentLibrary::catalog (base);
    ASSERT_NE (placeholder, nullptr);
    EXPECT_FALSE (placeholder->ready);
    EXPECT_TRUE (placeholder->items.empty());
    EXPECT_EQ (ContentLibrary::catalog (base), placeholder); // the same snapshot until replaced

    ContentLibrary::Catalog snapshot;
    ContentLibrary::Item item;
    item.kind = int (ContentKind::oneShots);
    item.id = "drums.kick";
    item.sha256 = juce::String::repeatedString ("ab", 32);
    snapshot.items.push_back (item);
    snapshot.ready = true;
    ContentLibrary::publishCatalog (base, snapshot);

    const auto published = ContentLibrary::catalog (base);
    EXPECT_TRUE (published->ready);
    ASSERT_EQ (published->items.size(), 1u);
    EXPECT_EQ (published->items[0].libraryIdentity(), "drums.kick@" + item.sha256);
    EXPECT_FALSE (placeholder->ready); // a reader's old snapshot never changes
    EXPECT_FALSE (ContentLibrary::catalog (base.getSiblingFile ("catalogue-base-b"))->ready);
}
} // namespace tarvelo::state

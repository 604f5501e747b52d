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
    update.package = std::shared_ptr<const skin::native::Package> (nullptr, [] (const skin::native::Package*) {});
    return update;
}

void expectEmpty (const ContentLibrary::ActiveSkinUpdate& update)
{
    for (const auto* text : { &update.skinId, &update.verificationKey, &update.manifestSha256 })
        EXPECT_TRUE (text->isEmpty());
    EXPECT_EQ (update.manifestFile, juce::File());
    EXPECT_TRUE (update.projection.isVoid());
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
    expectEmpty (source);
    EXPECT_EQ (constructed.skinId, "night.glass");
    EXPECT_EQ (constructed.package.use_count(), 1);

    source = filledSkinUpdate ("day.glass");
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
    expectEmpty (result.activeSkin);
}
} // namespace tarvelo::state

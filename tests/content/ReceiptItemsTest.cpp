/*
 * Checks how readReceiptItems turns the "items" of a parsed receipt into a list, comparing each
 * field and each resource on disk with what is allowed. The tests install a two-item package, then
 * change the receipt or the folder and look at the failure text or the returned items. The last
 * one checks when items are marked as factory content, which depends on the package's id and
 * digest together.
 */
#include "content/ReceiptItems.h"

#include "content/integrity/ContentTexts.h"
#include "content/FactoryDigests.h"
#include "content/InstallReceipt.h"
#include "support/CatalogueTestSupport.h"
#include "support/ContentLibraryFixture.h"
#include "support/FailureText.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvelo::state
{
namespace
{
using test::ContentLibraryFixture;
using test::failureOf;
using test::ScopedFactoryDigests;

// Item 0 becomes the file items/0.wav and item 1 the folder items/1-skin; the cases below rely on
// these names and indexes.
const std::vector<ContentLibraryFixture::PackageItem> kItems = {
    { int (ContentKind::oneShots), "drums.kick", "RIFF", ".wav" },
    { int (ContentKind::skins), "night.glass", "{}" },
};

// Reads the file anew on each call, so it sees what editReceipt has written.
juce::var receiptOf (const juce::File& folder)
{
    return juce::JSON::parse (folder.getChildFile (kReceiptFileName));
}

// Sets a field of the receipt's first (one-shot) or second (skin) item.
std::function<void (juce::var&)> setItemField (int index, const char* key, juce::var value)
{
    // Copies its arguments, as the edit runs later from the table, and changes the object inside
    // the receipt in place. The index must name an existing item.
    return [=] (juce::var& receipt) { receipt["items"][index].getDynamicObject()->setProperty (key, value); };
}
} // namespace

TEST (ReceiptItems, EachItemFieldIsCheckedWithItsMessage)
{
    const std::string unsafe = std::string (contentText::kUnsafeContentPath) + "../x.wav";
    struct Case
    {
        const char* what;
        std::function<void (juce::var&)> edit;
        std::string message;
    };
    // Each row breaks one field and leaves the rest valid, so the message shows which check
    // refused it. The byte limit is passed by exactly one: 1 GiB is 1073741824. The last two rows
    // name resources that do exist but are of the wrong sort, a file for a skin and a folder for a
    // one-shot, and they count as missing.
    const Case cases[] = {
        { "kind 3", setItemField (0, "kind", 3), contentText::kInvalidItemKind },
        { "kind as text", setItemField (0, "kind", "4"), contentText::kInvalidItemKind },
        { "kind 4.5", setItemField (0, "kind", 4.5), contentText::kInvalidItemKind },
        { "absolute path", setItemField (0, "path", "/etc/passwd"), std::string (contentText::kUnsafeContentPath) + "/etc/passwd" },
        { "path out of the folder", setItemField (0, "path", "items/../../x.wav"),
          std::string (contentText::kAmbiguousContentPath) + "items/../../x.wav" },
        { "id starting with a point", setItemField (0, "id", ".kick"), contentText::kInvalidItemIdentity },
        { "id of 129 characters", setItemField (0, "id", juce::String::repeatedString ("k", 129)), contentText::kInvalidItemIdentity },
        { "name with a trailing space", setItemField (0, "name", "Kick "), contentText::kInvalidItemIdentity },
        { "name with a line feed", setItemField (0, "name", "Ki\nck"), contentText::kInvalidItemIdentity },
        { "digest in upper case", setItemField (0, "sha256", juce::String::repeatedString ("F", 64)), contentText::kInvalidItemIdentity },
        { "root note 128", setItemField (0, "rootNote", 128), contentText::kInvalidAudioMetadata },
        { "root note -2", setItemField (0, "rootNote", -2), contentText::kInvalidAudioMetadata },
        { "root note as text", setItemField (0, "rootNote", "60"), contentText::kInvalidAudioMetadata },
        { "bytes over 1 GiB", setItemField (0, "bytes", juce::int64 (1073741825)), contentText::kInvalidAudioMetadata },
        { "bytes 5.7", setItemField (0, "bytes", 5.7), contentText::kInvalidAudioMetadata },
        { "missing file", setItemField (0, "path", "items/9.wav"), contentText::kInstalledResourceMissing },
        { "a skin that is a file", setItemField (1, "path", "items/0.wav"), contentText::kInstalledResourceMissing },
        { "a file that is a folder", setItemField (0, "path", "items/1-skin"), contentText::kInstalledResourceMissing },
    };
    for (const auto& c : cases)
    {
        // A new library for each row, since the edit is written to the receipt on disk.
        ContentLibraryFixture library;
        const auto folder = library.installPackage ("p", "corvo.p", kItems);
        ContentLibraryFixture::editReceipt (folder, c.edit);
        EXPECT_EQ (failureOf ([&] { readReceiptItems (folder, receiptOf (folder)); }), c.message) << c.what;
    }
}

TEST (ReceiptItems, ALinkedItemOrFolderOnTheWayIsMissing)
{
    ContentLibraryFixture library;
    const auto folder = library.installPackage ("p", "corvo.p", kItems);
    const auto receipt = receiptOf (folder);
    // The untouched package gives both items, so the failures below come from the links alone.
    EXPECT_EQ (readReceiptItems (folder, receipt).size(), 2u);

    const auto outside = library.temp.file ("outside");
    folder.getChildFile ("items").moveFileTo (outside);
    // Every resource can still be reached through this link, so testing the final path for
    // existence would not be enough; the folders on the way have to be checked too.
    ASSERT_TRUE (juce::File::createSymbolicLink (folder.getChildFile ("items"), outside.getFullPathName(), false));
    EXPECT_EQ (failureOf ([&] { readReceiptItems (folder, receipt); }), contentText::kInstalledResourceMissing);
    // Deletes the link and then puts the real folder back, so that the second half meets a single
    // link, this time in place of the file itself.
    folder.getChildFile ("items").deleteFile();
    outside.moveFileTo (folder.getChildFile ("items"));

    const auto sample = folder.getChildFile ("items/0.wav");
    sample.moveFileTo (outside);
    ASSERT_TRUE (juce::File::createSymbolicLink (sample, outside.getFullPathName(), false));
    EXPECT_EQ (failureOf ([&] { readReceiptItems (folder, receipt); }), contentText::kInstalledResourceMissing);
}

TEST (ReceiptItems, AMissingItemArrayGivesNoItems)
{
    ContentLibraryFixture library;
    const auto folder = library.installPackage ("p", "corvo.p", kItems);
    auto receipt = receiptOf (folder);
    // A missing array is harmless here, while readInstalledReceipts refuses such a receipt.
    receipt.getDynamicObject()->removeProperty ("items");
    EXPECT_TRUE (readReceiptItems (folder, receipt).empty());
}

TEST (ReceiptItems, FactoryItemsNeedTheFactoryIdAndThePinnedPackageDigest)
{
    ContentLibraryFixture library;
    const auto folder = library.installPackage ("p", kFactoryPackageId, kItems);
    const auto receipt = receiptOf (folder);
    // The digest the fixture wrote for this package; pinning it below lets a test package count as
    // the factory one.
    const auto digest = receipt["digest"].toString();

    struct Case
    {
        juce::String pinned;
        juce::String id;
        bool factory;
    };
    // The id alone or the digest alone is not enough: the second row, where both match, is the one
    // that gives factory items.
    const Case cases[] = {
        { generatedFactoryDigests().packageSha256, kFactoryPackageId, false }, // the release's digest
        { digest, kFactoryPackageId, true },
        { digest, "corvo.quorvane.factory2", false },
        { juce::String::repeatedString ("0", 64), kFactoryPackageId, false },
    };
    for (const auto& c : cases)
    {
        // Pins the digest for this round only; the check after the loop shows that the generated
        // value is back.
        ScopedFactoryDigests pinned ({ {}, c.pinned });
        // Copying a juce::var shares its object, so the receipt goes through JSON text to get a
        // separate one. Otherwise setting the id would also change the receipt that the later rows
        // start from.
        auto edited = juce::JSON::parse (juce::JSON::toString (receipt));
        edited.getDynamicObject()->setProperty ("id", c.id);
        // The mark applies to the package as a whole, so the one-shot and the skin must both carry
        // it.
        for (const auto& item : readReceiptItems (folder, edited))
            EXPECT_EQ (item.factory, c.factory) << c.id << " " << c.pinned;
    }
    EXPECT_EQ (pinnedFactoryDigests().packageSha256, generatedFactoryDigests().packageSha256);
}
} // namespace tarvelo::state

/*
 * Pins down the receipt that is stored with an installed package: its exact text, the names
 * derived for folders and items, its size limit and what survives reading it back. A small
 * hand-built receipt covers the writer, and a package written to disk by the fixture covers the
 * reader. The text is compared character by character, so a change in key order, indentation or
 * line ends fails here.
 */
#include "content/InstallReceipt.h"

#include "content/integrity/ContentTexts.h"
#include "content/ReceiptItems.h"
#include "content/integrity/Sha256Digests.h"
#include "support/ContentLibraryFixture.h"
#include "support/FailureText.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
namespace
{
using test::ContentLibraryFixture;
using test::failureOf;

// Two digests that are easy to tell apart, so that swapped fields show up in the expected text.
const juce::String kDigestA = juce::String::repeatedString ("a", 64);
const juce::String kDigestB = juce::String::repeatedString ("b", 64);

InstallReceipt smallReceipt()
{
    InstallReceipt receipt;
    receipt.id = "corvo.keys";
    receipt.name = "Keys";
    receipt.packageVersion = "2.0";
    receipt.digest = kDigestA;
    receipt.selection = kDigestB;

    ReceiptItem skin;
    skin.item.kind = int (ContentKind::skins);
    skin.item.id = "night";
    skin.item.name = "Night";
    skin.item.sha256 = kDigestB;
    skin.item.version = 3;
    skin.path = receiptItemPath (0, skin.item.kind, {});
    // The item carries two digests: this one is written as "sha256", while item.sha256 is written
    // as "sourceSHA256".
    skin.installedSha256 = kDigestA;
    // More than 32 bits can hold, so a size cut to an int on its way into the text would be
    // noticed.
    skin.installedBytes = 5000000000;
    receipt.items.push_back (skin);
    receipt.files.push_back ({ "items/0-skin/package.json", kDigestA, 12 });
    return receipt;
}

void expectSameItem (const ContentLibrary::Item& read, const ContentLibrary::Item& written)
{
    EXPECT_EQ (read.kind, written.kind);
    // The text fields are walked through member pointers. A new string field in Item has to be
    // added to this list, or its loss on reading goes unnoticed.
    for (auto field : { &ContentLibrary::Item::id, &ContentLibrary::Item::name, &ContentLibrary::Item::sha256,
                        &ContentLibrary::Item::bank, &ContentLibrary::Item::category, &ContentLibrary::Item::author,
                        &ContentLibrary::Item::comment })
        EXPECT_EQ (read.*field, written.*field);
    EXPECT_EQ (read.factory, written.factory);
    EXPECT_EQ (read.file, written.file);
    EXPECT_EQ (read.rootNote, written.rootNote);
    EXPECT_EQ (read.bytes, written.bytes);
    EXPECT_TRUE (read.metadata.isVoid());
}
} // namespace

// The framework's writer ends its lines with CR LF.
TEST (InstallReceipt, TheTextHasItsKeysInOrderAndTheFrameworksMultiLineForm)
{
    // "A" and "B" are placeholders for the long digests and are replaced together with their
    // quotes, so the capital letters elsewhere stay intact. The line ends are converted last, over
    // the whole text.
    const juce::String expected = juce::String (R"({
  "format": "QUORVANE installed content",
  "version": 1,
  "id": "corvo.keys",
  "name": "Keys",
  "packageVersion": "2.0",
  "digest": "A",
  "selection": "B",
  "items": [
    {
      "kind": 2,
      "id": "night",
      "name": "Night",
      "path": "items/0-skin",
      "sha256": "A",
      "sourceSHA256": "B",
      "bytes": 5000000000,
      "bank": "",
      "category": "",
      "author": "",
      "comment": "",
      "rootNote": -1,
      "version": 3
    }
  ],
  "files": [
    {
      "path": "items/0-skin/package.json",
      "bytes": 12,
      "sha256": "A"
    }
  ]
})").replace ("\"A\"", "\"" + kDigestA + "\"").replace ("\"B\"", "\"" + kDigestB + "\"").replace ("\n", "\r\n");
    EXPECT_EQ (receiptText (smallReceipt()), expected);
}

TEST (InstallReceipt, NamesPathsAndTheSizeLimit)
{
    // The folder name is the SHA-256 of id, version, digest and selection joined by colons, so a
    // change in one of the four leads to another folder.
    EXPECT_EQ (packageFolderName ("corvo.keys", "2.0", kDigestA, kDigestB),
               sha256HexOfText ("corvo.keys:2.0:" + kDigestA + ":" + kDigestB));
    // Presets get a fixed extension and skins a folder without one, whatever extension is passed
    // in. The audio kinds keep theirs unchanged, including its case.
    EXPECT_EQ (receiptItemPath (0, int (ContentKind::presets), ".xml"), "items/0.quorvanepreset");
    EXPECT_EQ (receiptItemPath (7, int (ContentKind::skins), ".zip"), "items/7-skin");
    EXPECT_EQ (receiptItemPath (12, int (ContentKind::oneShots), ".wav"), "items/12.wav");
    EXPECT_EQ (receiptItemPath (3, int (ContentKind::wavetables), ".WAV"), "items/3.WAV");

    auto large = smallReceipt();
    // The name alone fills the whole limit, so the rest of the receipt is certain to push the text
    // over it.
    large.name = juce::String::repeatedString ("n", int (kMaxReceiptBytes));
    EXPECT_EQ (failureOf ([&] { receiptText (large); }), contentText::kReceiptTooLarge);
}

TEST (InstallReceipt, AWrittenReceiptReadsBackToItsItemsButASkinsVersion)
{
    ContentLibraryFixture library;
    const std::vector<ContentLibraryFixture::PackageItem> sources = {
        { int (ContentKind::presets), "lead.one", "<preset/>" },
        { int (ContentKind::skins), "night.glass", "{\"id\": \"night.glass\"}" },
        { int (ContentKind::oneShots), "drums.kick", "RIFF", ".wav" },
        { int (ContentKind::wavetables), "tables.saw", "RIFF table", ".flac" },
    };
    const auto folder = library.root().getChildFile ("package");
    // One list feeds both the receipt and the files on disk, so item i of the result belongs to
    // sources[i].
    const auto receipt = ContentLibraryFixture::writePackage (folder, ContentLibraryFixture::receiptFor ("corvo.mix", sources),
                                                              sources);

    const auto items = readReceiptItems (folder, juce::JSON::parse (folder.getChildFile (kReceiptFileName)));
    ASSERT_EQ (items.size(), receipt.items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        auto written = receipt.items[i].item;
        // Receipts store paths relative to the package folder, while the reader returns full
        // files, so the expected file is built from both.
        written.file = folder.getChildFile (receipt.items[i].path);
        expectSameItem (items[i], written);
        // The version is checked apart from expectSameItem because it does not come back: the
        // reader gives 1 for each item, even for the skin.
        EXPECT_EQ (items[i].version, 1); // the skin was written as version 2
    }
    EXPECT_EQ (receipt.items[1].item.version, 2);
    EXPECT_EQ (items[2].file.getFileName(), "2.wav");
}
} // namespace tarvelo::state

/*
 * These tests load the factory index from a temporary library and check which items count as
 * factory content, which files are refused and when the disk is read again. Two presets serve as
 * the library's content in most cases, and scoped helpers swap the folder and the pinned digests
 * until their block ends. Failures are compared as text, while caching is measured through a
 * counter of index reads. The last test leaves the pinned digests alone and reads the committed
 * library instead.
 */
#include "content/FactoryIndex.h"

#include "content/integrity/ContentTexts.h"
#include "content/FileIdentity.h"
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
using test::failureOf;
using test::ScopedFactoryDigests;
using test::ScopedFactoryFolder;
using test::ScopedFactoryLibrary;

// Position matters: the index lists items in this order and names each file by it, so the bass at
// position 1 is expected in items/1.quorvanepreset.
const std::vector<test::ContentLibraryFixture::PackageItem> kPresets = {
    { int (ContentKind::presets), "factory.warm-pad", "<pad/>" },
    { int (ContentKind::presets), "factory.deep-bass", "<bass/>" },
};

bool answerNo (const juce::File&)
{
    return false;
}

// Counts the index reads of one call.
int readsOf (const std::function<void()>& call)
{
    // The counter keeps running across calls, so only the difference counts. Reads made by earlier
    // tests in the same process therefore do not disturb the result.
    const auto before = factoryIndexReads();
    call();
    return factoryIndexReads() - before;
}

void load()
{
    loadFactoryIndex();
}
} // namespace

TEST (FactoryIndex, TheIndexListsItsItemsAsFactoryOnlyWithTheFactoryIdAndThePinnedDigest)
{
    ScopedFactoryLibrary factory (kPresets);
    const auto items = loadFactoryIndex();
    ASSERT_EQ (items.size(), 2u);
    EXPECT_EQ (items[1].id, "factory.deep-bass");
    EXPECT_EQ (items[1].file, factory.folder.getChildFile ("items/1.quorvanepreset"));
    EXPECT_TRUE (items[0].factory && items[1].factory);

    // The index digest stays right and only the package digest changes. The index must still load,
    // so the loop sees items, but none may carry the factory flag.
    ScopedFactoryDigests otherPackage ({ factory.digests.indexSha256, sha256HexOfText ("another package") });
    for (const auto& item : loadFactoryIndex())
        EXPECT_FALSE (item.factory);

    // Here the digests belong to the library just written and only the package id differs, which
    // alone must take the flag away.
    ScopedFactoryLibrary foreign (kPresets, "corvo.quorvane.other");
    for (const auto& item : loadFactoryIndex())
        EXPECT_FALSE (item.factory);
}

TEST (FactoryIndex, ADamagedIndexIsRefused)
{
    ScopedFactoryLibrary factory (kPresets);
    const auto original = factory.index().loadFileAsString();
    // Trailing spaces leave the JSON valid. The padding fills the text up to exactly one character
    // past kMaxFactoryIndexBytes, so neither the parser nor the digest has a reason to object.
    const auto oversized = original + juce::String::repeatedString (" ", int (kMaxFactoryIndexBytes) + 1 - original.length());
    struct Case
    {
        const char* what;
        juce::String text;
        bool pinnedToTheDamage; // the digest matches: the size alone refuses it
    };
    const Case cases[] = {
        { "empty", {}, true },
        { "one altered byte", original.replaceFirstOccurrenceOf ("warm", "worm"), false },
        { "4 MiB and 1 byte", oversized, true },
        { "an array instead of an object", "[" + original + "]", true },
    };
    for (const auto& c : cases)
    {
        factory.index().replaceWithText (c.text);
        // The digest is taken from the file as it is now, so the damaged text has to be written
        // first. For the altered byte the original digests stay pinned, and the mismatch itself is
        // what must be refused.
        ScopedFactoryDigests pinned (c.pinnedToTheDamage ? FactoryDigests { sha256HexOfFile (factory.index()),
                                                                            factory.digests.packageSha256 }
                                                         : factory.digests);
        EXPECT_EQ (failureOf (load), contentText::kFactoryIndexDamaged) << c.what;
    }
    // With the original text back, the index loads again, which shows that the earlier refusals
    // were not remembered.
    factory.index().replaceWithText (original);
    ScopedFactoryDigests pinned (factory.digests);
    EXPECT_EQ (loadFactoryIndex().size(), 2u);
}

TEST (FactoryIndex, ALinkedIndexOrItemsFolderIsRefused)
{
    for (const bool linkTheIndex : { true, false })
    {
        ScopedFactoryLibrary factory (kPresets);
        const auto entry = linkTheIndex ? factory.index() : factory.items();
        const auto moved = factory.temp.file ("elsewhere");
        // The content moves away and a link takes its old name. The right bytes are still
        // reachable through it, so the refusal can only come from the link.
        ASSERT_TRUE (entry.moveFileTo (moved));
        ASSERT_TRUE (moved.createSymbolicLink (entry, true));
        EXPECT_EQ (failureOf (load), contentText::kFactoryLibraryLinked) << linkTheIndex;
    }
}

TEST (FactoryIndex, ARelativeFolderVariableReadsNothingEvenBesideAnIndex)
{
    ScopedFactoryLibrary factory (kPresets);
    const auto previous = juce::File::getCurrentWorkingDirectory();
    ASSERT_TRUE (factory.temp.root.setAsCurrentWorkingDirectory());
    {
        // The working directory is the temporary root, so the bare folder name could resolve to a
        // real index. A count of 0 reads shows that the name is turned down before the disk is
        // touched.
        ScopedFactoryFolder relative (factory.folder.getFileName().toStdString());
        EXPECT_FALSE (factoryFolder().has_value());
        EXPECT_EQ (readsOf (load), 0);
        EXPECT_TRUE (loadFactoryIndex().empty());
    }
    previous.setAsCurrentWorkingDirectory();

    // Spaces and tabs around an absolute path are trimmed, so this still names the same folder.
    ScopedFactoryFolder padded ("  " + factory.folder.getFullPathName().toStdString() + "\t");
    EXPECT_EQ (factoryFolder(), factory.folder);
    EXPECT_EQ (loadFactoryIndex().size(), 2u);
}

TEST (FactoryIndex, UnsetTheFolderIsTheMachineWideFactoryLibrary)
{
    ScopedFactoryFolder unset ("");
    EXPECT_EQ (factoryFolder(), juce::File ("/usr/share/QUORVANE Factory/RC3"));
}

TEST (FactoryIndex, AnUnchangedIndexIsReadOnceOnAFileSystemWithIdentities)
{
    ScopedFactoryLibrary factory (kPresets);
    EXPECT_EQ (readsOf (load), 1);
    EXPECT_EQ (readsOf (load), 0);
    EXPECT_EQ (loadFactoryIndex().size(), 2u);

    // Without usable identities the cache cannot be trusted to match, so both calls read: 1 + 1 =
    // 2. The sum is stored first so that the normal check is back before the expectations run.
    replaceIdentityFileSystemCheck (&answerNo);
    const auto withoutIdentities = readsOf (load) + readsOf (load);
    replaceIdentityFileSystemCheck (nullptr);
    EXPECT_EQ (withoutIdentities, 2);
    EXPECT_EQ (readsOf (load), 0); // the items cached before still match

    const auto copy = factory.temp.file ("copy.json");
    ASSERT_TRUE (factory.index().copyFileTo (copy));
    ASSERT_TRUE (copy.moveFileTo (factory.index())); // replaced by rename, same bytes
    EXPECT_EQ (readsOf (load), 1);

    // A changed modification time is enough to force one new read, even though the bytes are the
    // same. The call after it is served from the cache again.
    ASSERT_TRUE (factory.index().setLastModificationTime (juce::Time (1500000000000)));
    EXPECT_EQ (readsOf (load), 1);
    EXPECT_EQ (readsOf (load), 0);
}

TEST (FactoryIndex, TheCommittedIndexReadsWithTheReleaseDigests)
{
    ScopedFactoryFolder committed (QUORVANE_FACTORY_LIBRARY);
    EXPECT_EQ (failureOf (load), "");
    const auto items = loadFactoryIndex();
    // Comparing with the number of preset files on disk catches a preset that was added or removed
    // without updating the index.
    EXPECT_EQ (items.size(), juce::File (QUORVANE_FACTORY_LIBRARY).getChildFile ("items")
                                  .getNumberOfChildFiles (juce::File::findFiles, "*.quorvanepreset"));
    for (const auto& item : items)
    {
        EXPECT_TRUE (item.factory) << item.id;
        EXPECT_TRUE (item.isKind (ContentKind::presets)) << item.id;
        EXPECT_TRUE (item.file.existsAsFile()) << item.id;
    }
}
} // namespace tarvelo::state

/*
 * Tests how factory items and installed packages are merged into one list, and how the catalogue
 * serves that list from background jobs. Direct calls to loadInstalledInventory show the order,
 * the handling of duplicate keys and the error for a bad receipt. The catalogue test goes on to
 * show that the same bad receipt only adds an error beside the good items. There, each new result
 * needs a call to queue the work, a wait for the jobs and a second call to fetch it.
 */
#include "content/InstalledInventory.h"

#include "content/integrity/ContentTexts.h"
#include "content/FactoryIndex.h"
#include "support/CatalogueTestSupport.h"
#include "support/ContentLibraryFixture.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
namespace
{
using test::ContentLibraryFixture;
using test::ScopedFactoryLibrary;
using Items = std::vector<ContentLibraryFixture::PackageItem>;

const ContentLibraryFixture::PackageItem kPad { int (ContentKind::presets), "warm.pad", "<pad/>" };
const ContentLibraryFixture::PackageItem kKick { int (ContentKind::oneShots), "drums.kick", "RIFF kick" };
const ContentLibraryFixture::PackageItem kTable { int (ContentKind::wavetables), "tables.saw", "RIFF saw" };

// The receipt's modification time decides which package counts as newer, so the tests set it
// explicitly instead of relying on how quickly two installs follow each other.
void setReceiptTime (const juce::File& package, juce::int64 millisecondsSince1970)
{
    package.getChildFile (kReceiptFileName).setLastModificationTime (juce::Time (millisecondsSince1970));
}

juce::StringArray describe (const std::vector<ContentLibrary::Item>& items)
{
    juce::StringArray lines;
    for (const auto& item : items)
        lines.add (inventoryKey (item).upToLastOccurrenceOf ("@", false, false) + (item.factory ? " factory " : " ")
                   + item.file.getParentDirectory().getParentDirectory().getFileName());
    return lines;
}
} // namespace

TEST (InstalledInventory, FactoryItemsComeFirstAndWinOverAnInstalledItemWithTheirKey)
{
    // The pad is listed twice on purpose, and the older package brings a third copy. The factory
    // pair must stay while the installed one is dropped.
    ScopedFactoryLibrary factory ({ kPad, kPad });
    ContentLibraryFixture library;
    setReceiptTime (library.installPackage ("older", "pack.one", { kPad, kKick }), 1600000000000);
    setReceiptTime (library.installPackage ("newer", "pack.two", { kKick, kTable }), 1700000000000);

    // Both factory items stay though they share a key; the newest receipt gives the kick.
    EXPECT_EQ (describe (loadInstalledInventory (library.base)),
               juce::StringArray ({ "1:warm.pad factory QUORVANE Factory", "1:warm.pad factory QUORVANE Factory",
                                    "4:drums.kick newer", "8:tables.saw newer" }));
    // Index 2 is the kick, after the two pads. The full key has the form kind:id@digest, where the
    // digest is that of the item's content.
    EXPECT_EQ (inventoryKey (loadInstalledInventory (library.base)[2]), "4:drums.kick@" + sha256HexOfText ("RIFF kick"));
}

TEST (InstalledInventory, NoFactoryFolderOrNoIndexGivesAnEmptyListAndNoError)
{
    test::ScopedTempFolder temp;
    temp.file ("empty").createDirectory();
    for (const auto* folder : { "missing", "empty" })
    {
        test::ScopedFactoryFolder variable (temp.file (folder).getFullPathName().toStdString());
        ContentLibraryFixture library;
        EXPECT_TRUE (loadFactoryIndex().empty()) << folder;
        EXPECT_TRUE (loadInstalledInventory (library.base).empty()) << folder;
        // An installed package must still be listed when the factory library has nothing to offer.
        library.installPackage ("p", "pack.one", { kKick });
        EXPECT_EQ (loadInstalledInventory (library.base).size(), 1u) << folder;
    }
}

TEST (InstalledInventory, OneBadReceiptIsReportedWhileTheCatalogueListsTheOthers)
{
    // With a clock under the test's control, the freshness period can be stepped over without
    // sleeping.
    test::ScopedCatalogClock clock;
    ScopedFactoryLibrary factory ({ kPad });
    ContentLibraryFixture library;
    library.installPackage ("good", "pack.one", { kKick });
    const auto bad = library.installPackage ("bad", "pack.two", { kTable });
    ContentLibraryFixture::editReceipt (bad, [] (juce::var& receipt) { receipt.getDynamicObject()->setProperty ("format", "other"); });

    // The direct call gives up at the first bad receipt. The catalogue calls below must instead
    // keep the good items and carry the message along with them.
    EXPECT_THROW (loadInstalledInventory (library.base), std::runtime_error);
    // This first call only starts the loading, so its result is ignored. The finished list is
    // fetched after the jobs have run.
    ContentLibrary::catalog (library.base);
    ASSERT_TRUE (test::waitForContentJobs());
    const auto failed = ContentLibrary::catalog (library.base);
    EXPECT_TRUE (failed->ready);
    ASSERT_EQ (failed->items.size(), 2u); // the factory item and the good package's
    EXPECT_TRUE (failed->items[0].factory);
    EXPECT_EQ (failed->items[1].id, kKick.id);
    EXPECT_EQ (failed->error, contentText::kInvalidReceipt);

    ContentLibraryFixture::editReceipt (bad, [] (juce::var& receipt) {
        receipt.getDynamicObject()->setProperty ("format", kReceiptFormat);
    });
    // The receipt is already repaired, but the same snapshot comes back because it still counts as
    // fresh.
    EXPECT_EQ (ContentLibrary::catalog (library.base), failed); // within 2000 ms: nothing queued
    // One millisecond past the limit makes the snapshot stale. The next call still returns the old
    // one at once and queues the reload, so the repaired list appears only after the wait.
    clock.advance (ContentLibrary::kCatalogFreshnessMs + 1);
    EXPECT_EQ (ContentLibrary::catalog (library.base), failed);
    ASSERT_TRUE (test::waitForContentJobs());
    const auto repaired = ContentLibrary::catalog (library.base);
    EXPECT_TRUE (repaired->error.isEmpty());
    // The factory pad, the kick and now the table from the repaired package, with the factory item
    // still in front.
    ASSERT_EQ (repaired->items.size(), 3u);
    EXPECT_TRUE (repaired->items[0].factory);
}
} // namespace tarvelo::state

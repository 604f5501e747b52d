/*
 * Publishes packages one after another while a second thread keeps reading the receipts and the
 * inventory of the same library. A reader that meets a half-written receipt returns a message, and
 * the test expects none to have been recorded.
 */
#include "content/ContentLibrary.h"

#include "content/ImportPlan.h"
#include "content/InstalledInventory.h"
#include "content/InstalledReceipts.h"
#include "support/ContentPublishFixture.h"
#include "support/LibraryReaderThread.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvelo::state
{
namespace
{
constexpr int kPackages = 6;
// Presets, one-shots and both together, which install 1, 1 and 2 items; checkLibrary takes its
// bounds from that.
constexpr int kSelections[] = { 1, 4, 5 };

// Every receipt whole and every package complete: the items of one of the three selections.
std::string checkLibrary (const juce::File& base)
{
    for (const auto& package : readInstalledReceipts (base))
    {
        const auto items = package.receipt["items"].size();
        if (! package.receipt["files"].isArray() || items < 1 || items > 2)
            return "a partial receipt in " + package.folder.getFileName().toStdString();
    }
    loadInstalledInventory (base);
    return {};
}
} // namespace

TEST (ContentPublishConcurrency, ACatalogueRebuildNeverMeetsAMissingOrPartialReceiptWhilePackagesArePublished)
{
    test::ContentPublishFixture f;
    std::vector<std::shared_ptr<ContentLibrary::Plan>> plans;
    for (int p = 0; p < kPackages; ++p)
    {
        // The package id, the preset name and the length of the kick all vary with p, so the six
        // packages do not clash in the library.
        test::LibraryPackageBuilder package (f.source ("Package " + juce::String (p)));
        package.descriptor.getDynamicObject()->setProperty ("id", "package." + juce::String (p));
        package.addPreset ("Warm.quorvanepreset", "warm", "Warm " + juce::String (p));
        package.addOneShot ("kick.wav", "kick", "Kick", 1, 480 * (p + 1));
        package.write();
        plans.push_back (f.inspect (package.folder));
    }

    test::LibraryReaderThread reader ([&f] { return checkLibrary (f.base); });
    int published = 0;
    for (const auto& plan : plans)
        for (const int selection : kSelections)
        {
            // Each of the 6 * 3 = 18 publishes is a new installation. Waiting for the reader after
            // each one keeps the reads spread among the publishes.
            EXPECT_FALSE (f.publish (plan, selection).unchanged);
            reader.waitForReads (++published);
        }
    reader.stop();

    EXPECT_EQ (reader.firstFailure(), "");
    EXPECT_EQ (readInstalledReceipts (f.base).size(), std::size_t (published));
}
} // namespace tarvelo::state

#include "content/ContentLibrary.h"

#include "content/integrity/ContentTexts.h"
#include "content/InstalledInventory.h"
#include "content/InstalledReceipts.h"
#include "platform/FileMoves.h"
#include "support/LibraryReaderThread.h"
#include "support/SkinLibraryFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvelo::state
{
namespace
{
using test::SkinLibraryFixture;

constexpr int kRounds = 24;
const juce::String kSkinId = "expansion.test";

// Installs as a publish does: written in a working folder, then moved into place in one step.
void publishSkinPackage (SkinLibraryFixture& library, const juce::String& name, int presets)
{
    const auto staged = library.installSkinPackage (".staging-" + name, SkinLibraryFixture::skinWithId (kSkinId), presets);
    ASSERT_EQ (platform::moveWithoutReplacing (staged, library.root().getChildFile (name)), 0);
}

// Every receipt read whole: a package that keeps presets lists its items before or after the
// removal, never anything between.
std::string checkReceipts (const juce::File& base)
{
    for (const auto& package : readInstalledReceipts (base))
    {
        const auto items = package.receipt["items"].size();
        const bool keeps = package.folder.getFileName().startsWith ("keeps-");
        if (! package.receipt["files"].isArray() || (keeps && items != 3 && items != 2) || (! keeps && items != 1))
            return "a partial receipt in " + package.folder.getFileName().toStdString();
    }
    return {};
}

// The catalogue's read of the same library. A skin folder already moved aside while its old
// receipt is still in place is the one failure it may meet; the next rebuild reads the new receipt.
std::string checkInventory (const juce::File& base)
{
    try
    {
        loadInstalledInventory (base);
    }
    catch (const std::runtime_error& e)
    {
        if (std::string (e.what()) != contentText::kInstalledResourceMissing)
            return e.what();
    }
    return {};
}
} // namespace

TEST (SkinRemovalConcurrency, ACatalogueReaderNeverMeetsAMissingOrPartialReceiptWhileSkinsAreRemoved)
{
    SkinLibraryFixture library;
    test::LibraryReaderThread reader ([&library] {
        for (const auto& failure : { checkReceipts (library.base), checkInventory (library.base) })
            if (! failure.empty())
                return failure;
        return std::string();
    });

    for (int round = 0; round < kRounds; ++round)
    {
        publishSkinPackage (library, "keeps-" + juce::String (round), 2);
        publishSkinPackage (library, "only-" + juce::String (round), 0);
        EXPECT_EQ (ContentLibrary::removeSkin (library.base, kSkinId, {}).counts[1], 2);
        reader.waitForReads (round + 2);
    }
    reader.stop();

    EXPECT_EQ (reader.firstFailure(), "");
    EXPECT_GT (reader.readCount(), kRounds);
    EXPECT_EQ (readInstalledReceipts (library.base).size(), std::size_t (kRounds));
}
} // namespace tarvelo::state

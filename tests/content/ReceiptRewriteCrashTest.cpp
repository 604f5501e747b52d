#include "content/ReceiptRewrite.h"

#include "content/CatalogRebuild.h"
#include "content/ContentFileMoves.h"
#include "content/ContentLibrary.h"
#include "content/FolderRetirement.h"
#include "content/InstalledInventory.h"
#include "content/InterruptedRewrites.h"
#include "content/LibraryLock.h"
#include "platform/FileMoves.h"
#include "support/FailureText.h"
#include "support/ScopedWatchdog.h"
#include "support/SkinLibraryFixture.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>

// A process killed with SIGKILL at each step boundary of a receipt rewrite (the folders moved
// aside, the old receipt's hard link kept, the new receipt renamed into place) leaves a library
// that the next library operation repairs: the catalogue reads whole and the skin can be removed.
namespace tarvelo::state
{
namespace
{
using test::failureOf;
using test::SkinLibraryFixture;

const juce::String kSkinId = "expansion.test";
constexpr int kChildLimitMs = 30000;

// Posts "stopped" and waits to be killed.
void stopHere (const test::Mailbox& mailbox)
{
    mailbox.post ("stopped");
    juce::Thread::sleep (kChildLimitMs);
}

// The child rewrites the library's receipts, as a removal ("removal") or as the skin update of a
// publish ("update", keeping the copy of the given digest), and stops at the step boundary.
const test::ChildRole rewriteUntilKilled { "rewriteUntilKilled", [] (const juce::StringArray& args, const test::Mailbox& mailbox) {
    const juce::File base (args[0]);
    const auto boundary = args[1];
    const auto keptSha256 = args[3];
    if (boundary == "retired")
        contentFileMoves().move = [&] (const juce::File& source, const juce::File& destination) {
            const int error = systemContentFileMoves().move (source, destination);
            if (destination.getFileName().startsWith (kRecoveryPrefix))
                stopHere (mailbox);
            return error;
        };
    if (boundary == "linked")
        platform::fileMoveCalls().hardLink = [&] (const std::string& existing, const std::string& link) {
            const int error = platform::systemFileMoveCalls().hardLink (existing, link);
            stopHere (mailbox);
            return error;
        };
    if (boundary == "renamed")
        contentFileMoves().replace = [&] (const juce::File& target, const juce::File& replacement, const juce::File& backup) {
            const int error = systemContentFileMoves().replace (target, replacement, backup);
            stopHere (mailbox);
            return error;
        };

    if (args[2] == "removal")
        ContentLibrary::removeSkin (base, kSkinId, {});
    else
    {
        const LibraryLock lock (base.getFullPathName());
        rewriteReceiptsWithout (base, [&] (const juce::String& id, const juce::String& sha256) {
            return id == kSkinId && sha256 != keptSha256;
        });
    }
    mailbox.post ("finished");
    return 0;
} };
} // namespace

TEST (ReceiptRewriteCrash, AKilledRewriteIsRepairedByTheNextCatalogueReadAndRemoval)
{
    for (const char* kind : { "removal", "update" })
        for (const char* boundary : { "retired", "linked", "renamed" })
        {
            SCOPED_TRACE (juce::String (kind) + " killed after " + boundary);
            const test::ScopedWatchdog watchdog (std::string ("a killed ") + kind + " after " + boundary, 2 * kChildLimitMs);
            SkinLibraryFixture library;
            library.installSkinPackage ("a", SkinLibraryFixture::skinWithId (kSkinId), 1);
            auto newer = SkinLibraryFixture::skinWithId (kSkinId);
            newer.version = 3;
            const auto kept = library.installSkinPackage ("b", newer, 1);
            const auto keptSha256 = SkinLibraryFixture::receiptOf (kept)["items"][0]["sha256"].toString();

            test::TestChildProcess child ("rewriteUntilKilled", { library.base.getFullPathName(), boundary, kind, keptSha256 });
            ASSERT_TRUE (child.started());
            ASSERT_EQ (child.waitFor ("stopped", kChildLimitMs).value_or ("none"), "") << child.output();
            child.kill();

            const auto catalogue = readInstalledCatalog (library.base);
            EXPECT_EQ (catalogue.error, "");
            EXPECT_FALSE (hasRecoveryEntries (library.root())) << library.rootNames();
            EXPECT_EQ (failureOf ([&] { loadInstalledInventory (library.base); }), "") << "a receipt names a missing folder";

            EXPECT_EQ (failureOf ([&] { ContentLibrary::removeSkin (library.base, kSkinId, {}); }), "");
            EXPECT_EQ (failureOf ([&] { loadInstalledInventory (library.base); }), "");
            EXPECT_EQ (readInstalledCatalog (library.base).error, "");
        }
}

// A recovery folder that the receipt still lists comes back; once the new receipt is in place,
// what is left is deleted.
TEST (ReceiptRewriteCrash, RecoveryRollsBackBeforeTheReplacementAndForwardAfterIt)
{
    SkinLibraryFixture library;
    const auto package = library.installSkinPackage ("a", SkinLibraryFixture::skinWithId (kSkinId), 1);
    const auto skinFolder = package.getChildFile ("items/0-skin");
    ASSERT_TRUE (skinFolder.isDirectory());

    const auto retired = retireFolder (skinFolder, library.root(), true);
    ASSERT_TRUE (hasRecoveryEntries (library.root()));
    EXPECT_EQ (readInstalledCatalog (library.base).error, "");
    EXPECT_TRUE (skinFolder.isDirectory());
    EXPECT_FALSE (retired.exists());
    EXPECT_EQ (library.rootNames(), "a");

    const auto leftOver = library.root().getChildFile (juce::String (kRecoveryPrefix) + juce::Uuid().toString());
    ASSERT_TRUE (leftOver.createDirectory());
    {
        const LibraryLock lock (library.base.getFullPathName());
        ASSERT_TRUE (lock.isHeld);
    }
    EXPECT_EQ (library.rootNames(), "a");
}
} // namespace tarvelo::state

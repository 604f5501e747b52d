#include "content/ExpansionSkinFolders.h"
#include "content/ExpansionSkinListing.h"
#include "editor/skins/SkinReloadJob.h"
#include "skin/package/Package.h"
#include "support/ExpansionSkinFixture.h"
#include "support/HeldSkinLoad.h"
#include "support/ScopedWatchdog.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>

#include <atomic>

// A reload job verifying an expansion copied from the installed Silver Console ends when the
// process exits while the verification is held in a package load.
namespace tarvelo::skin
{
namespace
{
constexpr int kHoldLimitMs = 20'000;
constexpr const char* kExpansionId = "expansion.silver-copy";

// Installs the copy in a bank of the library, queues its reload and returns once the
// verification is held: the process exits with the job running.
const test::ChildRole exitDuringReload { "exitDuringSilverConsoleReload", [] (const juce::StringArray&, const test::Mailbox& mailbox) {
    const auto installed = skinRoot().getChildFile ("silver-console");
    test::ExpansionSkinFixture copy;
    copy.id = kExpansionId;
    copy.name = "Silver Copy";
    copy.files.clear();
    for (const auto& file : installed.findChildFiles (juce::File::findFiles, true))
        copy.binaries.emplace ("silver-console/" + file.getRelativePathFrom (installed), file);
    const auto library = mailbox.folder.getChildFile ("library");
    copy.write (library.getChildFile ("Bank").getChildFile (kBankSkinFolderName));

    const auto& box = test::holdLoadsPostingTo (mailbox);
    SkinReloadRequest request;
    request.generation = 1;
    request.sharedGeneration = std::make_shared<std::atomic<juce::int64>> (1);
    request.skinRoot = skinRoot();
    request.libraryBase = library;
    request.requestedId = kExpansionId;
    queueSkinReload (request, [] (TarveloAudioProcessorEditor&, SkinReloadResult) {});
    // Returns, and so exits, only once the job is inside the load.
    return box.waitFor ("holding", kHoldLimitMs).has_value() ? 0 : 4;
} };
} // namespace

TEST (SilverConsoleReloadExit, AReloadVerificationHeldInThePackageReaderEndsWithTheProcess)
{
    const test::ScopedWatchdog watchdog ("the held reload's process", kHoldLimitMs * 2);
    test::TestChildProcess child ("exitDuringSilverConsoleReload", {});
    ASSERT_TRUE (child.started());
    test::expectCleanExitWithinTwoSeconds (child);
}
} // namespace tarvelo::skin

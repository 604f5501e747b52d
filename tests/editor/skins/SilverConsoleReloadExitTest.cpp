#include "content/ExpansionSkinFolders.h"
#include "content/ExpansionSkinListing.h"
#include "editor/skins/SkinReloadJob.h"
#include "skin/package/Package.h"
#include "support/ExpansionSkinFixture.h"
#include "support/ScopedWatchdog.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

// A reload job verifying an expansion copied from the installed Silver Console ends when the
// process exits while the verification is held in a package load.
namespace tarvelo::skin
{
namespace
{
constexpr int kHoldLimitMs = 20'000;
constexpr const char* kExpansionId = "expansion.silver-copy";

std::atomic<const test::Mailbox*> holdMailbox { nullptr };
std::atomic<bool> entered { false };
std::atomic<bool> held { false };

// Holds the first package load until its job is asked to stop (bounded).
void holdUntilTheJobStops (native::Package::HookEvent event, std::thread::id)
{
    if (event != native::Package::HookEvent::load || entered.exchange (true))
        return;
    holdMailbox.load()->post ("held");
    held = true;
    for (int i = 0; i < kHoldLimitMs && ! state::cancelRequested ({}); ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
}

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

    holdMailbox = &mailbox;
    native::Package::hook.store (&holdUntilTheJobStops);
    SkinReloadRequest request;
    request.generation = 1;
    request.sharedGeneration = std::make_shared<std::atomic<juce::int64>> (1);
    request.skinRoot = skinRoot();
    request.libraryBase = library;
    request.requestedId = kExpansionId;
    queueSkinReload (request, [] (TarveloAudioProcessorEditor&, SkinReloadResult) {});
    for (int i = 0; i < kHoldLimitMs && ! held.load(); ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    return held.load() ? 0 : 4;
} };
} // namespace

TEST (SilverConsoleReloadExit, AReloadVerificationHeldInThePackageReaderEndsWithTheProcess)
{
    const test::ScopedWatchdog watchdog ("the held reload's process", kHoldLimitMs * 2);
    test::TestChildProcess child ("exitDuringSilverConsoleReload", {});
    ASSERT_TRUE (child.started());
    ASSERT_TRUE (child.waitFor ("held", kHoldLimitMs)) << child.output();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ (child.waitForExit (2000), std::optional<juce::uint32> (0)) << child.output();
    EXPECT_LT (std::chrono::steady_clock::now() - start, std::chrono::seconds (2));
}
} // namespace tarvelo::skin

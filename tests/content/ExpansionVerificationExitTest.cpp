#include "content/ContentJobPool.h"
#include "content/ExpansionArtworkVerification.h"
#include "content/ExpansionSkinFolders.h"
#include "support/ArtworkContract.h"
#include "support/ScopedWatchdog.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

// A verification on the content pool that reaches the skin readers ends when the process exits.
namespace tarvelo::skin
{
namespace
{
constexpr int kHoldLimitMs = 20'000;

std::atomic<const test::Mailbox*> holdMailbox { nullptr };
std::atomic<bool> entered { false };
std::atomic<bool> held { false };

// Holds the first package load until its pool job is asked to stop (bounded).
void holdUntilTheJobStops (native::Package::HookEvent event, std::thread::id)
{
    if (event != native::Package::HookEvent::load || entered.exchange (true))
        return;
    holdMailbox.load()->post ("held");
    held = true;
    for (int i = 0; i < kHoldLimitMs && ! state::cancelRequested ({}); ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
}

class VerificationJob final : public juce::ThreadPoolJob
{
public:
    VerificationJob (ExpansionSkin skinToCheck, juce::File root)
        : juce::ThreadPoolJob ("expansion verification"), skin (std::move (skinToCheck)), builtInRoot (std::move (root))
    {
    }

    JobStatus runJob() override
    {
        try
        {
            verifyExpansionArtwork (skin, builtInRoot, false, {}, nullptr, true);
        }
        catch (const std::exception&)
        {
        }
        return jobHasFinished;
    }

private:
    const ExpansionSkin skin;
    const juce::File builtInRoot;
};

// Starts a verification of a kit expansion with the real readers, returns once it is held in its
// first package load: the process exits with the job running.
const test::ChildRole exitDuringVerification { "exitDuringVerification", [] (const juce::StringArray&, const test::Mailbox& mailbox) {
    const test::ArtworkContract contract { mailbox.folder.getChildFile ("skins"), mailbox.folder.getChildFile ("orders") };
    const auto folder = mailbox.folder.getChildFile ("expansion");
    contract.expansion().write (folder);
    holdMailbox = &mailbox;
    native::Package::hook.store (&holdUntilTheJobStops);
    if (! state::addContentJobUnlessClosing (std::make_unique<VerificationJob> (readExpansionSkin (folder), contract.root)))
        return 3;
    for (int i = 0; i < kHoldLimitMs && ! held.load(); ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    return held.load() ? 0 : 4;
} };
} // namespace

TEST (ExpansionVerificationExit, AVerificationHeldInThePackageReaderEndsWithTheProcess)
{
    const test::ScopedWatchdog watchdog ("the held verification's process", kHoldLimitMs * 2);
    test::TestChildProcess child ("exitDuringVerification", {});
    ASSERT_TRUE (child.started());
    ASSERT_TRUE (child.waitFor ("held", kHoldLimitMs)) << child.output();
    EXPECT_EQ (child.waitForExit (2000), std::optional<juce::uint32> (0)) << child.output();
}
} // namespace tarvelo::skin

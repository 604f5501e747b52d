#include "content/ContentJobPool.h"
#include "content/ExpansionArtworkVerification.h"
#include "content/ExpansionSkinFolders.h"
#include "support/ArtworkContract.h"
#include "support/HeldSkinLoad.h"
#include "support/ScopedWatchdog.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>


// A verification on the content pool that reaches the skin readers ends when the process exits.
namespace tarvelo::skin
{
namespace
{
constexpr int kHoldLimitMs = 20'000;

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
    const auto& box = test::holdLoadsPostingTo (mailbox);
    if (! state::addContentJobUnlessClosing (std::make_unique<VerificationJob> (readExpansionSkin (folder), contract.root)))
        return 3;
    // Returns, and so exits, only once the job is inside the load.
    return box.waitFor ("holding", kHoldLimitMs).has_value() ? 0 : 4;
} };
} // namespace

TEST (ExpansionVerificationExit, AVerificationHeldInThePackageReaderEndsWithTheProcess)
{
    const test::ScopedWatchdog watchdog ("the held verification's process", kHoldLimitMs * 2);
    test::TestChildProcess child ("exitDuringVerification", {});
    ASSERT_TRUE (child.started());
    test::expectCleanExitWithinTwoSeconds (child);
}
} // namespace tarvelo::skin

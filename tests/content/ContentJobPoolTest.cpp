#include "content/ContentJobPool.h"

#include "content/ContentLibrary.h"
#include "support/LongCopyJob.h"
#include "support/ScopedTempFolder.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
namespace
{
using test::TestChildProcess;

// Arguments: the library base, then whether both pool threads run long copies first, so that
// the rebuild stays queued behind them. Returns at once: the process exits with the jobs in place.
const test::ChildRole exitWithContentJobs { "exitWithContentJobs", [] (const juce::StringArray& args, const test::Mailbox& mailbox) {
    const juce::File base (args[0]);
    if (args[1] == "copies")
    {
        if (! test::occupyContentPool (contentJobPool(), mailbox))
            return 3;
    }
    ContentLibrary::catalog (base);
    // Behind the copies the rebuild must still be queued; alone it may already have run.
    if (args[1] == "copies" && contentJobPool().getNumJobs() == 0)
        return 4;
    mailbox.post ("exiting");
    return 0;
} };
} // namespace

TEST (ContentJobPool, AProcessExitsAtOnceWithARebuildQueuedOrLongCopiesRunning)
{
    for (const auto* jobs : { "rebuild", "copies" })
    {
        test::ScopedTempFolder temp;
        TestChildProcess child ("exitWithContentJobs", { temp.file ("User Presets").getFullPathName(), jobs });
        ASSERT_TRUE (child.started());
        ASSERT_TRUE (child.waitFor ("exiting", 30000)) << jobs << "\n" << child.output();
        const auto started = juce::Time::getMillisecondCounterHiRes();
        const auto exitCode = child.waitForExit (30000);
        const auto elapsedMs = juce::Time::getMillisecondCounterHiRes() - started;
        EXPECT_EQ (exitCode, std::optional<juce::uint32> (0)) << jobs << "\n" << child.output();
        EXPECT_LT (elapsedMs, 4000.0) << jobs; // the pool's 5 s wait never runs out
    }
}
} // namespace tarvelo::state

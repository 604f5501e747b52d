#include "content/ContentJobPool.h"

#include "content/ContentCopy.h"
#include "content/ContentLibrary.h"
#include "support/ScopedTempFolder.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tarvelo::state
{
namespace
{
using test::TestChildProcess;

// Zeros without end, a small block every millisecond: a copy from it runs until cancelled.
class SlowEndlessStream final : public juce::InputStream
{
public:
    juce::int64 getTotalLength() override { return -1; }
    bool isExhausted() override { return false; }
    juce::int64 getPosition() override { return position; }
    bool setPosition (juce::int64) override { return false; }

    int read (void* destination, int maxBytes) override
    {
        juce::Thread::sleep (1);
        const auto count = juce::jmin (maxBytes, 4096);
        std::memset (destination, 0, size_t (count));
        position += count;
        return count;
    }

private:
    juce::int64 position = 0;
};

// A content copy that stops only at its cancel point, as a long installation would.
class LongCopyJob final : public juce::ThreadPoolJob
{
public:
    LongCopyJob (juce::File target, const test::Mailbox& mailboxToUse)
        : juce::ThreadPoolJob ("Long copy"), destination (std::move (target)), mailbox (mailboxToUse.folder)
    {
    }

    JobStatus runJob() override
    {
        mailbox.post ("copying " + destination.getFileName());
        SlowEndlessStream source;
        try
        {
            copyContentStream (source, destination, kMaxContentResourceBytes, {}, std::nullopt);
        }
        catch (const std::exception&)
        {
        }
        destination = juce::File();
        return jobHasFinished;
    }

private:
    juce::File destination;
    const test::Mailbox mailbox;
};

// Arguments: the library base, then whether both pool threads run long copies first, so that
// the rebuild stays queued behind them. Returns at once: the process exits with the jobs in place.
const test::ChildRole exitWithContentJobs { "exitWithContentJobs", [] (const juce::StringArray& args, const test::Mailbox& mailbox) {
    const juce::File base (args[0]);
    if (args[1] == "copies")
    {
        for (const auto* name : { "a.bin", "b.bin" })
            contentJobPool().addJob (new LongCopyJob (mailbox.folder.getChildFile (name), mailbox), true);
        if (! mailbox.waitFor ("copying a.bin", 10000) || ! mailbox.waitFor ("copying b.bin", 10000))
            return 3;
    }
    ContentLibrary::catalog (base);
    if (contentJobPool().getNumJobs() == 0)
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

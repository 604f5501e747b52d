#pragma once

#include "content/ContentCopy.h"
#include "support/TestChildProcess.h"

#include <juce_core/juce_core.h>

#include <cstring>

// A pool job that keeps a content thread busy until the pool asks it to stop, as a long
// installation would.
namespace tarvelo::test
{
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
    LongCopyJob (juce::File target, const Mailbox& mailboxToUse)
        : juce::ThreadPoolJob ("Long copy"), destination (std::move (target)), mailbox (mailboxToUse.folder)
    {
    }

    JobStatus runJob() override
    {
        mailbox.post ("copying " + destination.getFileName());
        SlowEndlessStream source;
        try
        {
            state::copyContentStream (source, destination, state::kMaxContentResourceBytes, {}, std::nullopt);
        }
        catch (const std::exception&)
        {
        }
        destination = juce::File();
        return jobHasFinished;
    }

private:
    juce::File destination;
    const Mailbox mailbox;
};

// Fills both pool threads with long copies into the mailbox folder; false when they did not start.
inline bool occupyContentPool (juce::ThreadPool& pool, const Mailbox& mailbox)
{
    for (const auto* name : { "a.bin", "b.bin" })
        pool.addJob (new LongCopyJob (mailbox.folder.getChildFile (name), mailbox), true);
    return mailbox.waitFor ("copying a.bin", 10000) && mailbox.waitFor ("copying b.bin", 10000);
}
} // namespace tarvelo::test

/*
 * Exercises the stream and file copies against real files in a temporary folder, comparing failure
 * sentences, file sizes and digests. An in-memory source counts its reads and can run a hook
 * before each, which lets the tests see how far a copy got when it was refused or cancelled. The
 * remaining tests disturb the copy from outside, with a file size limit, a source rewritten midway
 * and a pool asking its job to exit.
 */
#include "content/ContentCopy.h"

#include "content/ContentProgress.h"
#include "content/integrity/ContentTexts.h"
#include "content/integrity/Sha256Digests.h"
#include "support/FailureText.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <atomic>
#include <csignal>
#include <functional>
#include <stdexcept>
#include <sys/resource.h>

namespace tarvelo::state
{
namespace
{
using test::failureOf;

constexpr int kBlock = 65536;

juce::MemoryBlock patternBytes (std::size_t size, int salt = 0)
{
    juce::MemoryBlock block (size);
    auto* bytes = static_cast<juce::uint8*> (block.getData());
    // The pattern repeats every 251 bytes, which does not divide the block size: block 0 starts
    // with 0 and block 1 with 175, so a repeated or swapped block changes the digest. A salt of 1
    // changes every byte.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = juce::uint8 ((i * 7 + std::size_t (salt)) % 251);
    return block;
}

std::uint32_t crcOf (const juce::MemoryBlock& block)
{
    // The inner call with Z_NULL yields zlib's starting value, which the outer call continues
    // from.
    return std::uint32_t (crc32 (crc32 (0L, Z_NULL, 0), static_cast<const Bytef*> (block.getData()), uInt (block.getSize())));
}

// A source over bytes in memory that counts its reads and runs a hook before each.
class SourceStream : public juce::InputStream
{
public:
    explicit SourceStream (juce::MemoryBlock bytes, std::function<void()> hook = {})
        : data (std::move (bytes)), beforeRead (std::move (hook))
    {
    }

    juce::int64 getTotalLength() override { return juce::int64 (data.getSize()); }
    juce::int64 getPosition() override { return position; }
    bool setPosition (juce::int64 p) override { return (position = p) == p; }
    bool isExhausted() override { return position >= getTotalLength(); }

    int read (void* destination, int asked) override
    {
        // Counted before the hook and before the end is looked at, so a read that returns 0 bytes
        // counts too.
        ++reads;
        if (beforeRead)
            beforeRead();
        const int n = int (std::min<juce::int64> (asked, getTotalLength() - position));
        if (n > 0)
            std::memcpy (destination, static_cast<const char*> (data.getData()) + position, size_t (n));
        position += n;
        return n;
    }

    // Atomic because the pool job test polls it while the copy runs on another thread.
    std::atomic<int> reads { 0 };

private:
    juce::MemoryBlock data;
    std::function<void()> beforeRead;
    juce::int64 position = 0;
};

} // namespace

TEST (ContentCopy, StreamCopiesCheckTheirCountTheSourceAndTheCrc)
{
    struct Case
    {
        const char* name;
        std::uint64_t count;
        juce::MemoryBlock source;
        std::optional<std::uint32_t> crc;
        const char* failure;  // null: the copy succeeds
        juce::int64 fileSize; // -1: neither the file nor its folder was created
    };
    const auto data = patternBytes (3 * kBlock + 123);
    auto altered = data;
    // Flips one bit in the second block and keeps the length, so only the CRC can tell this data
    // from the original.
    static_cast<char*> (altered.getData())[kBlock + 5] ^= 0x20;
    const Case cases[] = {
        { "count 0", 0, {}, std::nullopt, nullptr, 0 },
        { "count 0 with a byte", 0, patternBytes (1), std::nullopt, contentText::kExceedsDeclaredSize, 0 },
        { "1 GiB from an empty source", kMaxContentResourceBytes, {}, std::nullopt, contentText::kTruncatedOrFull, 0 },
        { "1 GiB and a byte", kMaxContentResourceBytes + 1, data, std::nullopt, contentText::kInvalidSizeOrDuplicate, -1 },
        { "one byte beyond the count", data.getSize() - 1, data, std::nullopt, contentText::kExceedsDeclaredSize,
          juce::int64 (data.getSize() - 1) },
        { "source short of the count", data.getSize() + 1, data, std::nullopt, contentText::kTruncatedOrFull, -2 },
        { "matching CRC", data.getSize(), data, crcOf (data), nullptr, juce::int64 (data.getSize()) },
        { "altered data", data.getSize(), altered, crcOf (data), contentText::kCrcFailed, juce::int64 (data.getSize()) },
        { "altered data without a CRC", data.getSize(), altered, std::nullopt, nullptr, juce::int64 (data.getSize()) },
    };

    const test::ScopedTempFolder folder;
    for (const auto& c : cases)
    {
        // Each case gets its own folder, two levels above the file, so the check below can tell
        // that a refused count created no folder at all.
        const auto destination = folder.file (juce::String (c.name) + "/staged/resource.bin");
        SourceStream source (c.source);
        const auto failure = failureOf ([&] { copyContentStream (source, destination, c.count, {}, c.crc); });
        EXPECT_EQ (failure, c.failure == nullptr ? "" : c.failure) << c.name;
        // A fileSize of -2 matches neither branch, leaving the size unchecked for the source that
        // ends early. For one byte too many, 196731 against a count of 196730, the file must hold
        // exactly the declared 196730 bytes.
        if (c.fileSize == -1)
        {
            EXPECT_FALSE (destination.getParentDirectory().getParentDirectory().exists()) << c.name;
            EXPECT_EQ (source.reads, 0) << c.name;
        }
        else if (c.fileSize >= 0)
            EXPECT_EQ (destination.getSize(), c.fileSize) << c.name;
        // The digest is taken from the case's own source, so altered data copied without a CRC
        // still has to arrive unchanged.
        if (c.failure == nullptr)
            EXPECT_EQ (sha256HexOfFile (destination), sha256Hex (c.source.getData(), size_t (c.count))) << c.name;
    }
}

TEST (ContentCopy, AnEmptyCopyReadsOnceAndAnExistingDestinationIsRefusedUnchanged)
{
    const test::ScopedTempFolder folder;
    SourceStream empty ({});
    copyContentStream (empty, folder.file ("empty.bin"), 0, {}, std::nullopt);
    EXPECT_TRUE (folder.file ("empty.bin").existsAsFile());
    // Even a count of 0 needs one read, since that is how a surplus byte is noticed.
    EXPECT_EQ (empty.reads, 1);

    const auto existing = folder.file ("existing.txt");
    ASSERT_TRUE (existing.replaceWithText ("keep me"));
    SourceStream source (patternBytes (10));
    EXPECT_EQ (failureOf ([&] { copyContentStream (source, existing, 10, {}, std::nullopt); }),
               contentText::kInvalidSizeOrDuplicate);
    EXPECT_EQ (existing.loadFileAsString(), "keep me");
    // The refusal has to come before the source is touched, so it loses no bytes.
    EXPECT_EQ (source.reads, 0);
}

TEST (ContentCopy, ACancelStopsWithinOneBlockAndProgressCountsTheBytesCopied)
{
    const test::ScopedTempFolder folder;
    int checks = 0;
    SourceStream source (patternBytes (8 * kBlock));
    EXPECT_EQ (failureOf ([&] {
                   // Answers stop on the third call only, so the copy must act on the first yes it
                   // gets. By then two whole blocks have been read, which the read count and the
                   // position confirm.
                   copyContentStream (source, folder.file ("cancelled.bin"), 8 * kBlock, [&] { return ++checks == 3; },
                                      std::nullopt);
               }),
               contentText::kImportCancelled);
    EXPECT_EQ (source.reads, 2);
    EXPECT_EQ (source.getPosition(), 2 * kBlock);

    juce::int64 reportedDone = -1;
    const ProgressCallback callback = [&] (const juce::String&, juce::int64 done, juce::int64) { reportedDone = done; };
    ProgressScope scope (callback);
    beginProgressStage (contentText::kStageCopying, 5 * kBlock + 7);
    SourceStream counted (patternBytes (5 * kBlock + 7));
    copyContentStream (counted, folder.file ("counted.bin"), 5 * kBlock + 7, {}, std::nullopt);
    scope.report (true);
    // The last reported value must be the full 327687 bytes, including the 7 in the final short
    // block; the initial -1 would show that no report came.
    EXPECT_EQ (reportedDone, 5 * kBlock + 7);
}

TEST (ContentCopy, AShortWriteFailsEvenWhenTheFlushDropsIt)
{
    // A file size limit makes the system write only part of a block, as a full disk does.
    rlimit previous {};
    ASSERT_EQ (getrlimit (RLIMIT_FSIZE, &previous), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error the copy can report.
    const auto previousHandler = std::signal (SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. Keeping the hard limit is what allows the old value to be
    // restored without privileges.
    const rlimit limited { 80000, previous.rlim_max };
    ASSERT_EQ (setrlimit (RLIMIT_FSIZE, &limited), 0);

    const test::ScopedTempFolder folder;
    // A whole block past the limit fails its write; a tail left in the writer's buffer is lost in
    // JUCE's flush, which still reports success.
    const std::pair<std::uint64_t, const char*> cases[] = { { 3 * kBlock, contentText::kTruncatedOrFull },
                                                            { kBlock + 20000, contentText::kNotFlushed } };
    for (const auto& [count, sentence] : cases)
    {
        SourceStream source (patternBytes (count));
        // Use EXPECT rather than ASSERT while the limit is lowered, because an early return would
        // skip the restore below.
        EXPECT_EQ (failureOf ([&] { copyContentStream (source, folder.file (juce::String (count)), count, {}, std::nullopt); }),
                   sentence);
    }

    // Both settings belong to the whole process, so later tests would inherit them.
    setrlimit (RLIMIT_FSIZE, &previous);
    std::signal (SIGXFSZ, previousHandler);
}

TEST (ContentCopy, FileCopiesRefuseLinksAndMissingSourcesAndProveTheCopy)
{
    const test::ScopedTempFolder folder;
    const auto source = folder.file ("source.wav");
    const auto data = patternBytes (3 * kBlock + 100);
    ASSERT_TRUE (source.replaceWithData (data.getData(), data.getSize()));

    // The stage folder does not exist yet; the copy has to create it.
    copyContentFile (source, folder.file ("stage/copy.wav"), {});
    EXPECT_EQ (sha256HexOfContentFile (folder.file ("stage/copy.wav")), sha256HexOfContentFile (source));

    const auto link = folder.file ("link.wav");
    ASSERT_TRUE (source.createSymbolicLink (link, false));
    // A link to a good file, a missing file and a folder must all give the same sentence and leave
    // no destination behind.
    for (const auto& refused : { link, folder.file ("missing.wav"), folder.file ("stage") })
        EXPECT_EQ (failureOf ([&] { copyContentFile (refused, folder.file ("stage/refused.wav"), {}); }),
                   contentText::kSourceMissingOrLinked)
            << refused.getFileName();
    EXPECT_FALSE (folder.file ("stage/refused.wav").exists());

    EXPECT_EQ (failureOf ([&] { copyContentFile (source, folder.file ("stage/copy.wav"), {}); }),
               contentText::kInvalidSizeOrDuplicate);
}

TEST (ContentCopy, ASourceRewrittenInPlaceDuringItsCopyIsReported)
{
    const test::ScopedTempFolder folder;
    const auto source = folder.file ("source.wav");
    const auto data = patternBytes (3 * kBlock + 100);
    ASSERT_TRUE (source.replaceWithData (data.getData(), data.getSize()));

    int checks = 0;
    const CancelCheck rewriteSource = [&] {
        // The second check falls inside the copy, after it has begun and before it is done.
        if (++checks == 2)
        {
            juce::FileOutputStream out (source);
            // JUCE opens an existing file for writing at its end, so without this the bytes would
            // be appended and the size would change.
            out.setPosition (0);
            const auto other = patternBytes (data.getSize(), 1);
            out.write (other.getData(), other.getSize());
        }
        // Never asks for a cancel, so the failure can only come from noticing the change.
        return false;
    };
    EXPECT_EQ (failureOf ([&] { copyContentFile (source, folder.file ("copy.wav"), rewriteSource); }),
               contentText::kSourceChanged);
    // Confirms the rewrite kept the length, which means a size comparison alone could not have
    // caught it.
    EXPECT_EQ (source.getSize(), juce::int64 (data.getSize()));
}

TEST (ContentCopy, ACopyRunningAsAPoolJobStopsWithinOneBlockOnceThePoolRemovesItsJobs)
{
    struct SlowCopyJob : juce::ThreadPoolJob
    {
        SlowCopyJob (juce::File target) : juce::ThreadPoolJob ("slow copy"), destination (std::move (target)) {}

        JobStatus runJob() override
        {
            // No cancel check is passed, so the stop has to come from the pool job the copy runs
            // in.
            message = failureOf ([this] { copyContentStream (source, destination, 64 * kBlock, {}, std::nullopt); });
            return jobHasFinished;
        }

        const juce::File destination;
        std::atomic<int> readsAfterExitRequest { 0 };
        SourceStream source { patternBytes (64 * kBlock), [this] {
                                 // Slows the 64 blocks to at least 1.28 s, leaving time to request
                                 // the exit after two reads. A copy that ignored the request would
                                 // still normally end within the 4 s wait and then fail on its
                                 // message.
                                 juce::Thread::sleep (20);
                                 if (shouldExit())
                                     ++readsAfterExitRequest;
                             } };
        std::string message;
    };

    const test::ScopedTempFolder folder;
    juce::ThreadPool pool (1);
    SlowCopyJob job (folder.file ("slow.bin"));
    pool.addJob (&job, false);
    while (job.source.reads < 2)
        juce::Thread::sleep (1);

    // What a pool's destructor does first: ask every job to exit and wait for it.
    ASSERT_TRUE (pool.removeAllJobs (true, 4000));
    // The message is a plain string written by the job, so it may be read only after removeAllJobs
    // has confirmed that the job ended.
    EXPECT_EQ (job.message, contentText::kImportCancelled);
    // One read may already be sleeping in its hook when the request arrives; the next check has to
    // stop the copy.
    EXPECT_LE (job.readsAfterExitRequest, 1);
    EXPECT_LT (job.source.reads, 64);
}
} // namespace tarvelo::state

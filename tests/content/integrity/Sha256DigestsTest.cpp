/*
 * Checks the SHA-256 functions for memory, text, streams and files against known digests and
 * against juce::SHA256, along with the sentences they fail with. The same bytes are sent through
 * several entry points, which must agree. Streams that lie about their length, position or reads
 * are played by ScriptedStream, which also records its reads so that the buffering can be checked
 * afterwards. Failures are caught as text by failureOf, where an empty string means none.
 */
#include "content/integrity/Sha256Digests.h"

#include "content/integrity/ContentTexts.h"
#include "content/integrity/Sha256Hasher.h"
#include "support/FailureText.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>
#include <juce_cryptography/juce_cryptography.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tarvelo::state
{
namespace
{
using test::failureOf;

struct StandardVector
{
    std::string text;
    const char* digest;
};

const std::vector<StandardVector>& standardVectors()
{
    // Built once, since one entry holds a million characters. The order is relied on: the hasher
    // test takes the digest of "abc" from index 1.
    static const std::vector<StandardVector> vectors {
        { "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855" },
        { "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" },
        { std::string (1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0" },
    };
    return vectors;
}

// Feeds the bytes in chunks of uneven sizes, around the 64-byte block of SHA-256.
juce::String hashInUnevenChunks (const std::string& bytes)
{
    // 1 and 63 together complete one block, 0 is a feed without bytes, 64 is a whole block and 65
    // leaves one byte over. The larger sizes span many blocks in one call.
    static constexpr std::size_t kChunkSizes[] = { 1, 63, 0, 64, 65, 4095, 100003 };
    Sha256Hasher hasher;
    std::size_t offset = 0;
    // The loop ends on the offset and not on the chunk count, so the zero-sized chunk does no
    // harm: the next round uses the next size. For empty input nothing is fed and finish is called
    // on a fresh hasher.
    for (std::size_t i = 0; offset < bytes.size(); ++i)
    {
        // Cuts the last chunk to what is left. "abc" is fed as 1 byte and then 2, the smaller of
        // 63 and 2.
        const auto chunk = std::min (kChunkSizes[i % std::size (kChunkSizes)], bytes.size() - offset);
        hasher.feed (bytes.data() + offset, chunk);
        offset += chunk;
    }
    return Sha256Hasher::toHex (hasher.finish());
}

// juce::File::replaceWithData deletes the file for empty data.
bool writeFile (const juce::File& file, const void* data, std::size_t size)
{
    // deleteFile also succeeds when there is no such file, so the empty case works both for a new
    // path and over an existing file.
    return size > 0 ? file.replaceWithData (data, size) : file.deleteFile() && file.create().wasOk();
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated.
juce::MemoryBlock randomBytes (std::size_t size, juce::int64 seed)
{
    juce::MemoryBlock block (size);
    juce::Random (seed).fillBitsRandomly (block.getData(), block.getSize());
    return block;
}

// A stream whose reported length and position, read sizes and misreads follow a script.
class ScriptedStream : public juce::InputStream
{
public:
    struct Script
    {
        const char* name;
        juce::int64 reportedLength;
        juce::int64 startPosition;
        int bytes;                     // what the stream yields
        int largestRead = 65536;
        int misreadResult = 0;         // 0: none; else the first read returns -1, or asked + 1 when 1
        bool reportsExhausted = true;  // once all bytes were read
        const char* failure = nullptr; // the expected sentence, null for a digest
    };

    explicit ScriptedStream (const Script& s) : script (s), position (s.startPosition) {}

    juce::int64 getTotalLength() override { return script.reportedLength; }
    juce::int64 getPosition() override { return position; }
    // Refuses to seek, so the code under test has to hash from the position it is given.
    bool setPosition (juce::int64) override { return false; }
    // Tied to the bytes delivered and not to the reported length, so a script can let the two
    // disagree.
    bool isExhausted() override { return script.reportsExhausted && delivered == script.bytes; }

    int read (void* destination, int asked) override
    {
        // Misreads return before anything is recorded, so reads and the position stay unchanged.
        if (script.misreadResult != 0)
            return script.misreadResult < 0 ? -1 : asked + 1;
        // Yields the smallest of the three limits, and 0 once all bytes were delivered. With
        // 100,000 bytes and a largest read of 1000, a request for 65,536 gets 1000.
        const int n = std::min ({ asked, script.largestRead, script.bytes - delivered });
        reads.push_back ({ asked, n });
        std::memset (destination, 'q', size_t (n));
        delivered += n;
        position += n;
        return n;
    }

    struct Read
    {
        int asked, got;
    };

    const Script script;
    std::vector<Read> reads;

private:
    juce::int64 position;
    int delivered = 0;
};

juce::String digestOfRepeatedQ (int count)
{
    // The temporary string lives until the end of the full expression, so its data is still valid
    // during the call.
    return sha256Hex (std::string (size_t (count), 'q').data(), size_t (count));
}
} // namespace

TEST (Sha256Digests, StandardVectorsThroughEveryFormAndThroughTheHasherInUnevenChunks)
{
    const test::ScopedTempFolder folder;
    for (const auto& v : standardVectors())
    {
        const auto file = folder.file ("vector.bin");
        ASSERT_TRUE (writeFile (file, v.text.data(), v.text.size()));
        // The false argument makes the stream refer to the text without copying it; the vectors
        // are static and outlive it.
        juce::MemoryInputStream stream (v.text.data(), v.text.size(), false);

        EXPECT_EQ (sha256Hex (v.text.data(), v.text.size()), v.digest);
        EXPECT_EQ (sha256HexOfMemoryBlock (juce::MemoryBlock (v.text.data(), v.text.size())), v.digest);
        EXPECT_EQ (sha256HexOfStream (stream), v.digest);
        EXPECT_TRUE (stream.isExhausted());
        EXPECT_EQ (sha256HexOfFile (file), v.digest);
        EXPECT_EQ (sha256HexOfContentFile (file), v.digest);
        // The texts are plain ASCII, so their UTF-8 bytes are the same bytes that the other forms
        // hash.
        EXPECT_EQ (sha256HexOfText (juce::String::fromUTF8 (v.text.data(), int (v.text.size()))), v.digest);
        EXPECT_EQ (hashInUnevenChunks (v.text), v.digest);
    }
}

TEST (Sha256Digests, FilesAroundTheBlockSizeEqualJuceSha256)
{
    const test::ScopedTempFolder folder;
    // No bytes, one less than a 65,536-byte buffer, exactly one, one more, and three full buffers
    // with a rest of 17, which makes 196,625 bytes.
    for (const std::size_t size : { 0, 65535, 65536, 65537, 3 * 65536 + 17 })
    {
        const auto file = folder.file ("file-" + juce::String (size));
        ASSERT_TRUE (writeFile (file, randomBytes (size, juce::int64 (size)).getData(), size));
        EXPECT_EQ (sha256HexOfFile (file), juce::SHA256 (file).toHexString()) << size;
    }
}

TEST (Sha256Digests, StreamsFailWithTheirSentenceOrHashEveryByte)
{
    using S = ScriptedStream::Script;
    // Columns follow the field order of Script. A length or position of -1 means unknown. With no
    // length, an end is accepted on isExhausted alone, so 50 bytes without exhaustion count as an
    // early end. At position 10 of 10 nothing remains, and the digest of no bytes is right.
    const S scripts[] = {
        { "position beyond length", 10, 20, 5, 65536, 0, true, contentText::kInvalidStreamPosition },
        { "read of -1", 100, 0, 100, 65536, -1, true, contentText::kStreamUnreadable },
        { "read of more than asked", 100, 0, 100, 65536, 1, true, contentText::kStreamUnreadable },
        { "more bytes than announced", 10, 0, 20, 65536, 0, true, contentText::kStreamLengthChanged },
        { "0 read short of the length", 100, 0, 50, 65536, 0, true, contentText::kStreamEndedEarly },
        { "0 read without exhaustion", -1, 0, 50, 65536, 0, false, contentText::kStreamEndedEarly },
        { "no length, to exhaustion", -1, 0, 100000, 1000, 0, true, nullptr },
        { "no position", 100, -1, 100, 65536, 0, true, nullptr },
        { "empty at its end", 10, 10, 0, 65536, 0, true, nullptr },
        { "two full blocks", 2 * 65536, 0, 2 * 65536, 4096, 0, true, nullptr },
    };
    for (const auto& script : scripts)
    {
        ScriptedStream stream (script);
        juce::String digest;
        const auto failure = failureOf ([&] { digest = sha256HexOfStream (stream); });
        if (script.failure != nullptr)
        {
            EXPECT_EQ (failure, script.failure) << script.name;
            // Converting to std::string compares the characters; two plain pointers would compare
            // addresses. A bad position must be refused before the first read.
            if (script.failure == std::string (contentText::kInvalidStreamPosition))
                EXPECT_TRUE (stream.reads.empty()) << script.name;
            continue;
        }
        EXPECT_EQ (failure, "") << script.name;
        EXPECT_EQ (digest, digestOfRepeatedQ (script.bytes)) << script.name;

        // Each read asks for exactly the free space of the one 65,536-byte buffer.
        int filled = 0;
        for (const auto& read : stream.reads)
        {
            EXPECT_EQ (read.asked, 65536 - filled) << script.name;
            // With reads of 1000 bytes the requests are 65536, 64536 and so on. After 65 reads
            // 65,000 bytes are filled, the next request is 536, and filling it brings the count
            // back to 0.
            filled = (filled + read.got) % 65536;
        }
    }
}

TEST (Sha256Digests, AFileYieldingMoreThanItsSizeOnDiskFailsAsAContentFileWithItsName)
{
    const juce::File status ("/proc/self/status");
    // Linux reports size 0 for this file although reading it yields text. If that did not hold,
    // the next two checks would test something else.
    ASSERT_EQ (status.getSize(), 0);
    EXPECT_EQ (failureOf ([&] { sha256HexOfFile (status); }), contentText::kStreamLengthChanged);
    // The content form replaces the underlying sentence with one that names the file, without its
    // folder.
    EXPECT_EQ (failureOf ([&] { sha256HexOfContentFile (status); }), "A content file could not be read completely: status");

    const test::ScopedTempFolder folder;
    EXPECT_EQ (failureOf ([&] { sha256HexOfFile (folder.file ("missing.json")); }), contentText::kFileUnopenable);
    EXPECT_EQ (failureOf ([&] { sha256HexOfFile (folder.root); }), contentText::kFileUnopenable);
    EXPECT_EQ (failureOf ([&] { sha256HexOfContentFile (folder.file ("missing.json")); }),
               "A content file could not be read completely: missing.json");
}

TEST (Sha256Digests, TheHasherFinishesOnceAndTheDigestTextIsLowerCaseOnly)
{
    Sha256Hasher hasher;
    hasher.feed ("abc", 3);
    const auto digest = Sha256Hasher::toHex (hasher.finish());
    EXPECT_EQ (digest, standardVectors()[1].digest);
    // finish ends the hasher's use: a second finish and a later feed both fail with the same
    // sentence.
    EXPECT_EQ (failureOf ([&] { hasher.finish(); }), contentText::kSha256Failed);
    EXPECT_EQ (failureOf ([&] { hasher.feed ("abc", 3); }), contentText::kSha256Failed);

    EXPECT_TRUE (isSha256Digest (digest));
    // Makes sure the digest contains letters. Without them the upper-case variant below would
    // equal the valid digest.
    EXPECT_NE (digest, digest.toUpperCase());
    // Beside the upper-case form these are 63 characters, 65 characters, a letter outside the
    // hexadecimal range and an empty string.
    for (const auto& other : { digest.toUpperCase(), digest.dropLastCharacters (1), digest + "0",
                               digest.replaceCharacter ('a', 'g'), juce::String() })
        EXPECT_FALSE (isSha256Digest (other)) << other;
}
} // namespace tarvelo::state

/*
 * Computes SHA-256 digests as hexadecimal text and checks text for that form. A file is opened as
 * a stream and hashed block by block, and the number of bytes read is compared with the length
 * announced at the start. The two content-file functions share that path but report failure
 * differently: one throws a sentence naming the file, the other answers false. Text digests take a
 * separate route through juce::SHA256.
 */
#include "content/integrity/Sha256Digests.h"

#include "content/integrity/ContentTexts.h"
#include "content/integrity/Sha256Hasher.h"
#include "platform/RegularFile.h"

#include <juce_cryptography/juce_cryptography.h>

#include <limits>
#include <stdexcept>

namespace tarvelo::state
{
namespace
{
constexpr int kBlockBytes = 65536;

[[noreturn]] void fail (const char* sentence)
{
    throw std::runtime_error (sentence);
}

// The bytes the stream announces from its position, -1 when it reports no length or position.
juce::int64 announcedByteCount (juce::InputStream& stream)
{
    const auto length = stream.getTotalLength();
    const auto position = stream.getPosition();
    if (length < 0 || position < 0)
        return -1;
    // Without this check a position of 10 in a stream of 9 bytes would give -1, which reads as "no
    // length reported" and would switch off the count checks.
    if (position > length)
        fail (contentText::kInvalidStreamPosition);
    return length - position;
}

// Counts the bytes of one read into the running total, against the announced count.
void countRead (juce::int64& total, int got, juce::int64 announced)
{
    // Subtracting from the maximum keeps the test itself from overflowing; got is above zero here.
    if (total > std::numeric_limits<juce::int64>::max() - got)
        fail (contentText::kStreamTooLong);
    total += got;
    if (announced >= 0 && total > announced)
        fail (contentText::kStreamLengthChanged);
}
} // namespace

juce::String sha256Hex (const void* data, std::size_t numBytes)
{
    Sha256Hasher hasher;
    hasher.feed (data, numBytes);
    return Sha256Hasher::toHex (hasher.finish());
}

juce::String sha256HexOfMemoryBlock (const juce::MemoryBlock& block)
{
    return sha256Hex (block.getData(), block.getSize());
}

juce::String sha256HexOfStream (juce::InputStream& stream)
{
    // Taken before the first read, because reading moves the position.
    const auto announced = announcedByteCount (stream);
    Sha256Hasher hasher;
    juce::HeapBlock<char> buffer (kBlockBytes);
    juce::int64 total = 0;
    int filled = 0;

    // The buffer is filled completely before each feed, so the hasher sees whole blocks but the last.
    for (;;)
    {
        // Never zero, since filled returns to 0 at a full block; a request for nothing would look
        // like the end of the stream. After a read of 40000 bytes, 25536 are asked for.
        const int asked = kBlockBytes - filled;
        const int got = stream.read (buffer + filled, asked);
        if (got < 0 || got > asked)
            fail (contentText::kStreamUnreadable);
        if (got == 0)
        {
            // A read of nothing counts as the end only if the announced total was reached and the
            // stream says it is exhausted. With no announced length, the second test decides
            // alone.
            if ((announced >= 0 && total != announced) || ! stream.isExhausted())
                fail (contentText::kStreamEndedEarly);
            break;
        }
        countRead (total, got, announced);
        filled += got;
        if (filled == kBlockBytes)
        {
            hasher.feed (buffer, std::size_t (filled));
            filled = 0;
        }
    }
    // Feeds the remainder: for 70000 bytes the loop feeds 65536 and this call 4464. It is an empty
    // range for an empty stream or an exact multiple of the block size.
    hasher.feed (buffer, std::size_t (filled));
    return Sha256Hasher::toHex (hasher.finish());
}

juce::String sha256HexOfFile (const juce::File& file)
{
    platform::RegularFileInputStream stream (file);
    if (! stream.openedOk() || ! file.existsAsFile())
        fail (contentText::kFileUnopenable);

    // Noted before hashing, to compare afterwards with the stream's position and the file's size
    // on disk.
    const auto length = stream.getTotalLength();
    auto digest = sha256HexOfStream (stream);
    if (stream.getStatus().failed() || stream.getPosition() != length || ! file.existsAsFile()
        || file.getSize() != length)
        fail (contentText::kFileIncomplete);
    return digest;
}

juce::String sha256HexOfContentFile (const juce::File& file)
{
    try
    {
        return sha256HexOfFile (file);
    }
    catch (const std::exception&)
    {
        throw std::runtime_error ((contentText::kContentFileIncomplete + file.getFileName()).toStdString());
    }
}

bool contentFileHasDigest (const juce::File& file, const juce::String& sha256)
{
    try
    {
        // The comparison is exact, so a digest written in upper case does not match.
        return sha256HexOfFile (file) == sha256;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

juce::String sha256HexOfText (const juce::String& text)
{
    return juce::SHA256 (text.toUTF8()).toHexString();
}

bool isSha256Digest (const juce::String& text)
{
    // The length test also rejects empty text, for which containsOnly alone is true.
    return text.length() == 64 && text.containsOnly ("0123456789abcdef");
}
} // namespace tarvelo::state

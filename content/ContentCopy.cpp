/*
 * Writes a declared number of bytes from a stream into a new file and accepts the result only
 * after several checks. copyContentFile opens a regular file and passes it to copyContentStream,
 * which copies in blocks, then tests for surplus bytes, the CRC and the size on disk. The file
 * variant compares digests last, once the output stream has been closed.
 */
#include "content/ContentCopy.h"

#include "content/ContentProgress.h"
#include "content/integrity/ContentTexts.h"
#include "content/integrity/Sha256Digests.h"
#include "platform/RegularFile.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace tarvelo::state
{
namespace
{
constexpr int kReadBlockBytes = 65536;
constexpr std::size_t kWriteBufferBytes = 32768;

[[noreturn]] void fail (const char* sentence)
{
    throw std::runtime_error (sentence);
}

// Standard ZIP CRC-32 over the copied bytes, when one is expected.
class OptionalCrc32
{
public:
    // crc32 with a null buffer returns the starting value, so an empty entry matches an expected
    // CRC of 0.
    explicit OptionalCrc32 (std::optional<std::uint32_t> expectedValue)
        : expected (expectedValue), running (crc32 (0L, Z_NULL, 0))
    {
    }

    void update (const char* data, int numBytes)
    {
        if (expected)
            running = crc32 (running, reinterpret_cast<const Bytef*> (data), uInt (numBytes));
    }

    [[nodiscard]] bool matches() const { return ! expected || std::uint32_t (running) == *expected; }

private:
    std::optional<std::uint32_t> expected;
    uLong running;
};

void copyBlocks (juce::InputStream& source, juce::FileOutputStream& out, std::uint64_t byteCount,
                 const CancelCheck& cancel, OptionalCrc32& crc)
{
    juce::HeapBlock<char> buffer (kReadBlockBytes);
    for (auto remaining = byteCount; remaining > 0;)
    {
        throwIfImportCancelled (cancel);
        // For 150000 bytes the full reads ask for 65536, 65536 and 18928.
        const int asked = int (std::min<std::uint64_t> (remaining, kReadBlockBytes));
        const int got = source.read (buffer, asked);
        // A short read of at least one byte is fine, since the loop asks again for the rest. Zero
        // or less means the source ended or failed before the declared count.
        if (got < 1 || got > asked || ! out.write (buffer, std::size_t (got)))
            fail (contentText::kTruncatedOrFull);
        crc.update (buffer, got);
        advanceProgress (got);
        remaining -= std::uint64_t (got);
    }
}

bool holdsMoreBytes (juce::InputStream& source)
{
    // The probe consumes a byte, so it may run only after the copy. A read error looks like the
    // end here; copyContentFile checks the stream's status afterwards.
    char extra = 0;
    return source.read (&extra, 1) > 0;
}
} // namespace

void copyContentStream (juce::InputStream& source, const juce::File& destination, std::uint64_t byteCount,
                        const CancelCheck& cancel, std::optional<std::uint32_t> expectedCrc32)
{
    // FileOutputStream would append to an existing file, so one is refused first. A count of zero
    // is accepted and gives an empty file.
    if (byteCount > kMaxContentResourceBytes || destination.exists())
        fail (contentText::kInvalidSizeOrDuplicate);
    if (destination.getParentDirectory().createDirectory().failed())
        fail (contentText::kCannotCreateStagingFolder);

    juce::FileOutputStream out (destination, kWriteBufferBytes);
    if (! out.openedOk())
        fail (contentText::kCannotWriteResource);

    OptionalCrc32 crc (expectedCrc32);
    copyBlocks (source, out, byteCount, cancel, crc);
    if (holdsMoreBytes (source))
        fail (contentText::kExceedsDeclaredSize);
    if (! crc.matches())
        fail (contentText::kCrcFailed);

    // JUCE's flush syncs to disk but drops a short write of its buffer: the size on disk shows it.
    out.flush();
    if (out.getStatus().failed() || destination.getSize() != juce::int64 (byteCount))
        fail (contentText::kNotFlushed);
}

void copyContentFile (const juce::File& source, const juce::File& destination, const CancelCheck& cancel)
{
    if (! source.existsAsFile() || source.isSymbolicLink())
        fail (contentText::kSourceMissingOrLinked);

    platform::RegularFileInputStream in (source);
    if (! in.openedOk())
        fail (contentText::kCannotReadSource);

    // The size is the declared count: a source that shrinks during the copy ends too early, and
    // one that grows shows surplus bytes. The digests below cover edits that keep the length.
    copyContentStream (in, destination, std::uint64_t (source.getSize()), cancel, std::nullopt);
    if (in.getStatus().failed() || sha256HexOfContentFile (destination) != sha256HexOfContentFile (source))
        fail (contentText::kSourceChanged);
}
} // namespace tarvelo::state

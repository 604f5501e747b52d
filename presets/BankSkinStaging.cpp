/*
 * Copies a skin resource into a new file, then reads the file back to compare its size and digest
 * with the ledger row. The steps run in a fixed order, and the first to fail ends the call with
 * its own message. The source is read once, forwards, from where the caller left it.
 */
#include "presets/BankSkinStaging.h"

#include "content/OrdinaryFiles.h"
#include "content/integrity/Sha256Digests.h"
#include "presets/BankTexts.h"
#include "presets/StepFailure.h"

#include <algorithm>
#include <vector>

namespace tarvelo::state
{
namespace
{
constexpr int kWriteBufferBytes = 32768;
constexpr juce::int64 kCopyBlockBytes = 65536;

// Step 3: the declared bytes, block by block; empty when they all arrived, else the message.
const char* copyDeclaredBytes (juce::InputStream& source, juce::OutputStream& target, juce::int64 bytes,
                               const CancelCheck& cancel)
{
    // A 100-byte resource needs only a 100-byte buffer. With zero bytes the loop is skipped and
    // the copy succeeds.
    std::vector<char> block (size_t (std::min (bytes, kCopyBlockBytes)));
    for (juce::int64 left = bytes; left > 0;)
    {
        if (cancel && cancelRequested (cancel))
            return bankTexts::kImportCancelled;
        const auto wanted = int (std::min (left, kCopyBlockBytes));
        const auto got = source.read (block.data(), wanted);
        // A read may deliver less than was asked, so only what arrived is written and subtracted.
        // With full reads, 150000 bytes go as 65536, 65536 and 18928.
        if (got <= 0 || ! target.write (block.data(), size_t (got)))
            return bankTexts::kSkinTruncated;
        left -= got;
    }
    return nullptr;
}

// Step 6: the saved file has the row's size and digest and reads without error.
bool savedFileMatches (const juce::File& target, const FileLedgerEntry& row)
{
    // The size is compared first, which spares hashing a file that is already known to differ.
    if (! isOrdinaryFile (target) || target.getSize() != row.bytes)
        return false;
    // An exception while hashing counts as a mismatch, so the caller gets a message rather than a
    // throw.
    try
    {
        return sha256HexOfFile (target) == row.sha256;
    }
    catch (const std::exception&)
    {
        return false;
    }
}
} // namespace

bool stageSkinResource (juce::InputStream& source, const juce::File& target, const FileLedgerEntry& row,
                        const CancelCheck& cancel, juce::String& error)
{
    if (target.exists() || target.isSymbolicLink() || target.getParentDirectory().createDirectory().failed())
        return failWith (error, bankTexts::kSkinNotStaged);
    {
        // The enclosing braces close this stream before the file is read back for verification.
        juce::FileOutputStream output (target, kWriteBufferBytes);
        if (! output.openedOk())
            return failWith (error, bankTexts::kSkinNotWritten);
        if (const auto* message = copyDeclaredBytes (source, output, row.bytes, cancel))
            return failWith (error, message);
        // One byte more than declared is enough to refuse the source.
        char extra = 0;
        if (source.read (&extra, 1) > 0)
            return failWith (error, bankTexts::kSkinOversized);
        // The stream buffers its writes, so a disk error may show only after this flush.
        output.flush();
        if (output.getStatus().failed())
            return failWith (error, bankTexts::kSkinNotFlushed);
    }
    if (! savedFileMatches (target, row))
        return failWith (error, bankTexts::kSkinNotVerified);
    return true;
}
} // namespace tarvelo::state

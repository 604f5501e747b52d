/*
 * Writes a text to a new file and proves it by reading the file back and comparing digests. An
 * existing file is never overwritten.
 */
#include "content/StagedText.h"

#include "content/integrity/ContentTexts.h"
#include "content/integrity/Sha256Digests.h"

#include <stdexcept>

namespace tarvelo::state
{
namespace
{
constexpr std::size_t kWriteBufferBytes = 32768;

[[noreturn]] void fail (const char* sentence)
{
    throw std::runtime_error (sentence);
}

void writeNewFile (const juce::File& file, const juce::String& text)
{
    // FileOutputStream appends to an existing file, so this relies on the caller's check that
    // there is none.
    juce::FileOutputStream out (file, kWriteBufferBytes);
    if (! out.openedOk() || ! out.write (text.toRawUTF8(), text.getNumBytesAsUTF8()))
        fail (contentText::kCannotWriteStaged);
    // Buffered data may fail only when flushed, so the status is read afterwards.
    out.flush();
    if (out.getStatus().failed())
        fail (contentText::kCannotFlushStaged);
}
} // namespace

void writeStagedText (const juce::File& file, const juce::String& text)
{
    // The link test is separate because exists() is false for a link whose target is gone.
    if (file.getParentDirectory().createDirectory().failed() || file.exists() || file.isSymbolicLink())
        fail (contentText::kStagingNotWritable);

    // The stream is closed on return, before the file is read back.
    writeNewFile (file, text);
    // Also catches a short write of the stream's buffer, which the framework's flush drops.
    if (sha256HexOfContentFile (file) != sha256HexOfText (text))
        fail (contentText::kStagedFileFailed);
}
} // namespace tarvelo::state

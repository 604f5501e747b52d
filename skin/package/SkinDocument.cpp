/*
 * Turns a file into its bytes and their parsed value, or throws one of the caller's two sentences
 * when the read fails.
 */
#include "skin/package/SkinDocument.h"

#include "platform/RegularFile.h"
#include "skin/art/SkinValueReaders.h"

namespace tarvelo::skin::native
{
SkinDocument readSkinDocument (const juce::File& file, std::size_t maxBytes, const SkinDocumentFailures& failures)
{
    auto read = platform::readRegularFile (file, maxBytes);
    // Tested first, because the next check gives the size sentence to whatever failure remains.
    throwUnless (read.failure != platform::RegularFileFailure::unreadable, failures.readFailed);
    throwUnless (read.failure == platform::RegularFileFailure::none && ! read.bytes.isEmpty(), failures.size);
    SkinDocument document { std::move (read.bytes), {} };
    document.value = parseSkinDocumentBytes (document.bytes);
    return document;
}
} // namespace tarvelo::skin::native

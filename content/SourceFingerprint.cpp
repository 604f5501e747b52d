/*
 * Computes one digest that stands for an import source, taking a folder and a single file along
 * separate ways. Links and unusable paths are refused before either starts. A cancel is checked
 * before each file is hashed, not within one.
 */
#include "content/SourceFingerprint.h"

#include "content/ContentFolderScan.h"
#include "content/ContentPaths.h"
#include "content/integrity/ContentTexts.h"
#include "content/integrity/Sha256Digests.h"
#include "platform/ShownUtf8.h"

#include <stdexcept>

namespace tarvelo::state
{
namespace
{
[[noreturn]] void fail (const char* sentence)
{
    throw std::runtime_error (sentence);
}

juce::String folderFingerprint (const juce::File& folder, const CancelCheck& cancel)
{
    juce::StringArray lines;
    std::int64_t totalBytes = 0;
    for (const auto& file : scanContentFolder (folder))
    {
        throwIfImportCancelled (cancel);
        totalBytes += file.getSize();
        // The running total is tested before the current file is hashed, so the work stops at the
        // file that crosses the limit. Exactly 1 GiB still passes.
        if (totalBytes > kMaxSourceFolderBytes)
            fail (contentText::kFolderExceeds1GiB);
        // The path is part of the entry, so a rename changes the fingerprint even when no byte
        // does. The entries keep the scan's order, and a different order would give a different
        // digest.
        lines.add (portableRelativePath (file, folder) + "\n" + sha256HexOfContentFile (file));
    }
    return sha256HexOfText (lines.joinIntoString ("\n\n"));
}

juce::String fileFingerprint (const juce::File& file, const CancelCheck& cancel)
{
    const auto size = file.getSize();
    // Also catches a file that does not exist, whose size reads as 0.
    if (size <= 0 || size > kMaxImportFileBytes)
        fail (contentText::kImportFileSize);
    throwIfImportCancelled (cancel);
    return sha256HexOfContentFile (file);
}
} // namespace

juce::String sourceFingerprint (const juce::File& source, const CancelCheck& cancel)
{
    // Must come before isDirectory, which answers for a link's target.
    if (source.isSymbolicLink())
        fail (contentText::kLinkedImportSource);
    // Finding the parent walks the path, and the plan takes its name from the source's.
    if (const auto path = source.getFullPathName(); ! platform::isStrictUtf8 (path))
        throw std::runtime_error (unsafeContentPathMessage (path).toStdString());
    if (source.getParentDirectory().isSymbolicLink())
        fail (contentText::kLinkedImportSource);
    return source.isDirectory() ? folderFingerprint (source, cancel) : fileFingerprint (source, cancel);
}
} // namespace tarvelo::state

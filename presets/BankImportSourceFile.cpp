/*
 * Opens the chosen file, notes what identifies it, and later tells whether the path still leads to
 * the same content. open has to succeed before isUnchanged, because the recheck compares with the
 * values open recorded and reads through the stream it left open. hashFromStart serves both sides:
 * it takes the digest in open when the identity is not valid, and takes it again for the
 * comparison.
 */
#include "presets/BankImportSourceFile.h"

#include "content/integrity/Sha256Hasher.h"
#include "presets/BankArchiveFormat.h"
#include "presets/StepFailure.h"
#include "presets/BankImportTexts.h"
#include "presets/PresetDocument.h"
#include "platform/RegularFile.h"

#include <vector>

namespace tarvelo::state
{
using bankArchive::kLimits;

namespace
{
constexpr int kHashBlockBytes = 65536;
} // namespace

bool BankImportSourceFile::open (const juce::File& file, bool presetFile, juce::String& error)
{
    source = file;
    modified = file.getLastModificationTime();
    fileIdentifier = file.getFileIdentifier();
    // The details are taken before the stream is opened, so a file swapped in between shows as a
    // difference in isUnchanged.
    identity = captureFileIdentity (file, false);
    input = std::make_unique<platform::RegularFileInputStream> (file);
    if (! input->openedOk() || input->getStatus().failed())
        return failWith (error, bankImportText::kCannotOpenFile);

    bytes = input->getTotalLength();
    if (presetFile && bytes > kMaxPresetBytes)
        return failWith (error, bankImportText::kPresetFileTooLarge);
    if (! presetFile && bytes > kLimits.maxArchiveBytes)
        return failWith (error, bankImportText::kBankFileTooLarge);
    if (bytes <= 0)
        return failWith (error, bankImportText::kFileEmpty);

    if (! identity.valid)
    {
        sha256 = hashFromStart();
        // An empty digest here means a failed read, since empty files were turned away above. The
        // rewind lets the importer start at byte 0.
        if (sha256.isEmpty() || ! input->setPosition (0))
            return failWith (error, bankImportText::kFileNotReadCompletely);
    }
    return true;
}

juce::String BankImportSourceFile::hashFromStart()
{
    try
    {
        Sha256Hasher hasher;
        std::vector<char> block (kHashBlockBytes);
        for (auto left = bytes; left > 0;)
        {
            // A file of 150000 bytes is read as 65536, 65536 and 18928.
            const auto wanted = int (juce::jmin (left, juce::int64 (kHashBlockBytes)));
            const auto got = input->read (block.data(), wanted);
            // The stream ended before the recorded length, so the digest would cover too little.
            if (got <= 0)
                return {};
            hasher.feed (block.data(), std::size_t (got));
            left -= got;
        }
        if (input->getPosition() != bytes || input->getStatus().failed())
            return {};
        return Sha256Hasher::toHex (hasher.finish());
    }
    catch (const std::exception&)
    {
        return {};
    }
}

bool BankImportSourceFile::isUnchanged (juce::String& error)
{
    const auto now = captureFileIdentity (source, false);
    const bool same = source.existsAsFile() && source.getSize() == bytes
                   && source.getFileIdentifier() == fileIdentifier && source.getLastModificationTime() == modified
                   && now == identity;
    if (! same)
        return failWith (error, bankImportText::kFileChanged);
    // No digest was taken because the identity was valid, so the comparison above decides alone.
    if (sha256.isEmpty())
        return true;
    // The import has moved the stream, and hashFromStart reads from the current position without
    // seeking itself.
    if (! input->setPosition (0) || input->getPosition() != 0)
        return failWith (error, bankImportText::kCannotRecheck);
    if (hashFromStart() != sha256)
        return failWith (error, bankImportText::kFileChanged);
    return true;
}
} // namespace tarvelo::state

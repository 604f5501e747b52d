/*
 * Compares a package folder with its receipt in two passes. The first takes each ledger entry to
 * its file and proves path, size and digest; the second scans the folder and looks each file up in
 * the set of paths the first pass returned. Changed or absent files end the first pass, extra
 * files the second, and each mismatch throws.
 */
#include "content/InstalledLedger.h"

#include "content/ContentFolderScan.h"
#include "content/ContentPaths.h"
#include "content/integrity/ContentTexts.h"
#include "content/DescriptorFields.h"
#include "content/InstallReceipt.h"
#include "content/OrdinaryFiles.h"
#include "content/integrity/Sha256Digests.h"

#include <set>
#include <stdexcept>

namespace tarvelo::state
{
namespace
{
[[noreturn]] void fail (const char* sentence)
{
    throw std::runtime_error (sentence);
}

bool isUnchangedFile (const juce::var& entry, const juce::File& file, const juce::File& folder)
{
    const auto sha256 = textField (entry, "sha256");
    // The cheap tests stand first: a file of the wrong size, or an entry with a malformed digest,
    // is refused without reading the file's content.
    return isOrdinaryFileInside (file, folder) && integerField (entry, "bytes") == file.getSize()
        && isSha256Digest (sha256) && sha256HexOfContentFile (file) == sha256;
}

// The ledger's paths; each file proved unchanged.
std::set<juce::String> verifyEntries (const juce::Array<juce::var>& entries, const juce::File& folder,
                                      const CancelCheck& cancel)
{
    std::set<juce::String> paths;
    for (const auto& entry : entries)
    {
        throwIfImportCancelled (cancel);
        const auto path = textField (entry, "path");
        // Has to come before getChildFile, which also accepts absolute paths and ".." and could
        // then name a file outside the folder.
        validateContentPath (path);
        // A path listed twice fails as well, so the set has as many paths as the ledger has
        // entries.
        if (! paths.insert (path).second || ! isUnchangedFile (entry, folder.getChildFile (path), folder))
            fail (contentText::kInstalledContentChanged);
    }
    return paths;
}
} // namespace

void verifyInstalledLedger (const juce::File& packageFolder, const juce::var& receipt, const CancelCheck& cancel)
{
    const auto* entries = receipt["files"].getArray();
    if (entries == nullptr || entries->size() > kMaxLedgerEntries)
        fail (contentText::kInvalidFileLedger);

    const auto listed = verifyEntries (*entries, packageFolder, cancel);
    const auto present = scanContentFolder (packageFolder);
    // The one file more is the receipt, which the ledger does not list: three listed files need
    // four present.
    if (present.size() != listed.size() + 1)
        fail (contentText::kUnexpectedInstalledFiles);
    for (const auto& file : present)
    {
        const auto path = portableRelativePath (file, packageFolder);
        if (path != kReceiptFileName && listed.count (path) == 0)
            fail (contentText::kUnexpectedInstalledFiles);
    }
}
} // namespace tarvelo::state

/*
 * Fills a staging folder with the selected items and then describes what the folder holds.
 * stageSelectedItems sends each item by kind to a skin, preset or audio routine, which proves the
 * source against the reviewed digest and reports the digest and size for the receipt.
 * ledgerOfStagedFolder hashes the folder again from disk, and checkStagedAudioAgainstLedger
 * compares those hashes with the receipt entries. The ledger therefore has to be taken after
 * staging has finished.
 */
#include "content/import/PublishStaging.h"

#include "content/ContentCopy.h"
#include "content/ContentFolderScan.h"
#include "content/ContentPaths.h"
#include "content/ContentProgress.h"
#include "content/integrity/ContentTexts.h"
#include "content/ExpansionSkinFolders.h"
#include "content/ExpansionSkinIntegrity.h"
#include "content/import/PresetInstallDocument.h"
#include "content/PublishTexts.h"
#include "content/integrity/Sha256Digests.h"
#include "content/StagedText.h"
#include "platform/RegularFile.h"

#include <map>
#include <stdexcept>

namespace tarvelo::state
{
namespace
{
using Item = ContentLibrary::Item;

constexpr juce::int64 kMaxInstalledBytes = 1073741824;

[[noreturn]] void fail (const char* sentence)
{
    throw std::runtime_error (sentence);
}

// What an item became in staging. A preset is rewritten on the way, so its digest and size can
// differ from the reviewed ones.
struct Installed
{
    juce::String sha256;
    juce::int64 bytes = 0;
};

void copyStagedFile (const juce::File& file, const juce::File& target, const CancelCheck& cancel)
{
    if (! file.existsAsFile() || file.isSymbolicLink())
        fail (contentText::kSourceMissingOrLinked);
    platform::RegularFileInputStream in (file);
    if (! in.openedOk())
        fail (contentText::kCannotReadSource);
    copyContentStream (in, target, std::uint64_t (file.getSize()), cancel, std::nullopt);
    // A failed read can look like the end of the data, so the stream's own status is asked after
    // the copy.
    if (in.getStatus().failed())
        fail (publishText::kSourceIncomplete);
}

// The reviewed skin folder copied file by file, then read and audited as installed.
Installed stageSkin (const Item& item, const juce::File& target, const CancelCheck& cancel)
{
    if (skin::readExpansionSkin (item.file).packageSha256 != item.sha256)
        fail (publishText::kReviewedSkinChanged);
    for (const auto& file : scanContentFolder (item.file))
        copyStagedFile (file, target.getChildFile (portableRelativePath (file, item.file)), cancel);
    const auto copy = skin::readExpansionSkin (target);
    skin::auditExpansionResources (copy, cancel);
    // The digest comes from the copy just read, while the size is the reviewed one and is not
    // measured again.
    return { copy.packageSha256, item.bytes };
}

// writeStagedText proves the file against the text's digest, so the text's digest is the file's.
Installed stagePreset (const Item& item, const std::vector<Item>& resolvable, const juce::File& target)
{
    const auto document = presetDocumentForInstall (item, resolvable);
    writeStagedText (target, document);
    // Progress counts the source size; the size returned below is that of the written document,
    // which embedded audio can make larger.
    advanceProgress (item.bytes);
    return { sha256HexOfText (document), juce::int64 (document.getNumBytesAsUTF8()) };
}

// copyContentFile proves the copy against the source, which was just proved against the review.
Installed stageAudio (const Item& item, const juce::File& target, const CancelCheck& cancel)
{
    if (! contentFileHasDigest (item.file, item.sha256))
        fail (publishText::kReviewedAudioChanged);
    copyContentFile (item.file, target, cancel);
    return { item.sha256, target.getSize() };
}

Installed stageItem (const Item& item, const std::vector<Item>& resolvable, const juce::File& target, const CancelCheck& cancel)
{
    if (item.isKind (ContentKind::skins))
        return stageSkin (item, target, cancel);
    if (item.isKind (ContentKind::presets))
        return stagePreset (item, resolvable, target);
    return stageAudio (item, target, cancel);
}

bool isAudio (const Item& item)
{
    return item.isKind (ContentKind::oneShots) || item.isKind (ContentKind::wavetables);
}
} // namespace

std::vector<ReceiptItem> stageSelectedItems (const std::vector<Item>& selected, const std::vector<Item>& resolvable,
                                             const juce::File& stageFolder, const CancelCheck& cancel)
{
    std::vector<ReceiptItem> entries;
    juce::int64 installedBytes = 0;
    for (const auto& item : selected)
    {
        throwIfImportCancelled (cancel);
        // The number of entries so far is the item's index in its path: 0 for the first item, 1
        // for the second.
        const auto path = receiptItemPath (int (entries.size()), item.kind, item.file.getFileExtension());
        const auto installed = stageItem (item, resolvable, stageFolder.getChildFile (path), cancel);
        installedBytes += installed.bytes;
        // Tested after the item is written: a total of exactly 1073741824 bytes passes, one byte
        // more throws.
        if (installedBytes > kMaxInstalledBytes)
            fail (publishText::kInstallationLimit);
        entries.push_back ({ item, path, installed.sha256, installed.bytes });
    }
    return entries;
}

std::vector<FileLedgerEntry> ledgerOfStagedFolder (const juce::File& stageFolder, const CancelCheck& cancel)
{
    const auto files = scanContentFolder (stageFolder);
    juce::int64 total = 0;
    // The sizes are summed in a pass of their own because the progress stage needs its total
    // before hashing starts.
    for (const auto& file : files)
        total += file.getSize();
    beginProgressStage (contentText::kStageVerifying, total);

    std::vector<FileLedgerEntry> ledger;
    for (const auto& file : files)
    {
        throwIfImportCancelled (cancel);
        const auto bytes = file.getSize();
        ledger.push_back ({ portableRelativePath (file, stageFolder), sha256HexOfContentFile (file), bytes });
        advanceProgress (bytes);
    }
    return ledger;
}

void checkStagedAudioAgainstLedger (const std::vector<ReceiptItem>& items, const std::vector<FileLedgerEntry>& ledger)
{
    std::map<juce::String, juce::String> digests;
    for (const auto& entry : ledger)
        digests[entry.path] = entry.sha256;
    // Looking up a path the ledger lacks gives an empty string, so missing audio fails the
    // comparison just as changed audio does.
    for (const auto& entry : items)
        if (isAudio (entry.item) && digests[entry.path] != entry.installedSha256)
            fail (publishText::kReviewedAudioChanged);
}
} // namespace tarvelo::state

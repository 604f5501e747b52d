#pragma once

#include "content/ContentDescriptor.h"
#include "content/ContentLibrary.h"
#include "content/FileLedgerEntry.h"

#include <juce_core/juce_core.h>

#include <vector>

// The install receipt "install.json" at the top of a package folder: what was installed, from
// which package and selection, and the ledger of every other file of the folder. This builds its
// object and text; installation writes the text with writeStagedText and proves the folder with
// verifyInstalledLedger. The factory index has the same form. [any]
namespace tarvelo::state
{
inline constexpr const char* kReceiptFileName = "install.json";
inline constexpr const char* kReceiptFormat = "QUORVANE installed content";
inline constexpr int kReceiptVersion = 1;
inline constexpr int kMaxReceiptItems = 4096;
inline constexpr std::int64_t kMaxReceiptBytes = kMaxDescriptorBytes; // what its reader accepts

// One installed item as its receipt records it.
struct ReceiptItem
{
    ContentLibrary::Item item;      // as reviewed: its sha256 is the digest the package gave it
    juce::String path;              // receiptItemPath
    juce::String installedSha256;   // of the installed file; a skin: of its "package.json"
    juce::int64 installedBytes = 0; // a skin: the reviewed size
};

struct InstallReceipt
{
    juce::String id, name, packageVersion;
    juce::String digest;    // the reviewed source's fingerprint
    juce::String selection; // the selection digest
    std::vector<ReceiptItem> items;
    std::vector<FileLedgerEntry> files; // every file of the package folder but the receipt, in scan order
};

// The package folder's name: the text digest of id ":" version ":" digest ":" selection.
juce::String packageFolderName (const juce::String& id, const juce::String& packageVersion,
                                const juce::String& digest, const juce::String& selection);

// "items/" + position + ".quorvanepreset" for a preset, "-skin" for a skin (a folder), else the
// source file's extension (with its point).
juce::String receiptItemPath (int position, int kind, const juce::String& sourceExtension);

// The receipt's JSON object, keys in their fixed order; "version" only on skin items.
juce::var receiptObject (const InstallReceipt& receipt);

// The framework's multi-line JSON text with up to 15 decimals; throws std::runtime_error
// "Installed content receipt exceeds its metadata limit." past 4 MiB of UTF-8.
juce::String receiptText (const InstallReceipt& receipt);
} // namespace tarvelo::state

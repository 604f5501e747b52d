/*
 * Moves retired skin folders back to where a receipt still expects them, then deletes the recovery
 * entries that are left. The list of folders is the shared state: recover fills it,
 * rollBackPackage takes out each folder it restores, and the remainder is deleted. Deletion
 * therefore has to wait until each receipt has had its turn, and it does not happen when a receipt
 * failed to read.
 */
#include "content/InterruptedRewrites.h"

#include "content/ContentFileMoves.h"
#include "content/ContentLibrary.h"
#include "content/ContentPaths.h"
#include "content/DescriptorFields.h"
#include "content/ExpansionSkinFolders.h"
#include "content/FolderRetirement.h"
#include "content/InstalledReceipts.h"
#include "content/OrdinaryFiles.h"
#include "content/integrity/Sha256Digests.h"
#include "platform/FolderListing.h"

#include <stdexcept>
#include <vector>

namespace tarvelo::state
{
namespace
{
// Kept apart because folders may be moved back, while files are only deleted.
struct RecoveryEntries
{
    std::vector<juce::File> folders, files;
};

RecoveryEntries recoveryEntriesOf (const juce::File& contentRoot)
{
    RecoveryEntries entries;
    for (const auto& entry : listFolderEntries (contentRoot))
    {
        if (! entry.hasUtf8Name() || ! entry.file.getFileName().startsWith (kRecoveryPrefix))
            continue;
        // Links and special files match neither test, so they enter no list and stay untouched.
        if (isOrdinaryFolder (entry.file))
            entries.folders.push_back (entry.file);
        else if (isOrdinaryFile (entry.file))
            entries.files.push_back (entry.file);
    }
    return entries;
}

// The digest that the receipt's ledger lists for the file at the path.
juce::String ledgerDigestOf (const juce::var& receipt, const juce::String& path)
{
    if (const auto* ledger = receipt["files"].getArray())
        for (const auto& entry : *ledger)
            if (entry["path"].toString() == path)
                return entry["sha256"].toString();
    // Empty text stands for "not listed"; rollBackPackage then has nothing to search for and skips
    // the item.
    return {};
}

// Turns the throwing check into a plain answer, so a bad path in a receipt costs only its own item
// and not the whole repair.
bool isValidPath (const juce::String& path)
{
    try
    {
        validateContentPath (path);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

bool isMissing (const juce::File& entry)
{
    // A dangling link still occupies its name, so it counts as present and no folder is moved onto
    // it.
    return ! entry.exists() && ! entry.isSymbolicLink();
}

// The recovery folder that holds the skin descriptor the ledger lists, if any.
std::vector<juce::File>::iterator findRetiredSkin (std::vector<juce::File>& folders, const juce::String& descriptorSha256)
{
    for (auto folder = folders.begin(); folder != folders.end(); ++folder)
    {
        const auto descriptor = folder->getChildFile (skin::kSkinDescriptorFileName);
        // The folder is recognised by the content of its descriptor; its own name plays no part in
        // the match.
        if (isOrdinaryFile (descriptor) && contentFileHasDigest (descriptor, descriptorSha256))
            return folder;
    }
    return folders.end();
}

// Moves back every recovery folder whose skin item the package's receipt still lists.
void rollBackPackage (const InstalledPackage& package, std::vector<juce::File>& folders)
{
    const auto* items = package.receipt["items"].getArray();
    if (items == nullptr)
        return;
    for (const auto& item : *items)
    {
        const auto path = textField (item, "path");
        if (integerField (item, "kind") != juce::int64 (ContentKind::skins) || ! isValidPath (path))
            continue;
        const auto former = package.folder.getChildFile (path);
        // For the item path "items/3-skin" this looks up "items/3-skin/" followed by the
        // descriptor's file name.
        const auto digest = ledgerDigestOf (package.receipt, path + "/" + skin::kSkinDescriptorFileName);
        // A folder still at its place was not moved aside or is already back, so it is left alone.
        if (! isMissing (former) || digest.isEmpty())
            continue;
        const auto retired = findRetiredSkin (folders, digest);
        // Once restored, the folder leaves the list, so no later item can claim it and the cleanup
        // in recover does not look for it.
        if (retired != folders.end() && contentFileMoves().move (*retired, former) == 0)
            folders.erase (retired);
    }
}

void recover (const juce::File& libraryBase)
{
    const auto root = contentLibraryRoot (libraryBase);
    // LibraryLock runs the repair each time it is taken, so the usual case of no recovery entries
    // ends here without parsing a receipt.
    if (! isOrdinaryFolder (root) || ! hasRecoveryEntries (root))
        return;
    auto entries = recoveryEntriesOf (root);
    // Collecting failures keeps the read tolerant: packages with good receipts are rolled back
    // even when another package's receipt is bad.
    PackageFailures failures;
    for (const auto& package : readInstalledReceipts (libraryBase, &failures))
        rollBackPackage (package, entries.folders);

    // A receipt that does not read may still need what is left: keep it for support then.
    if (! failures.empty())
        return;
    for (const auto& folder : entries.folders)
        platform::deleteRecursively (folder);
    for (const auto& file : entries.files)
        file.deleteFile();
}
} // namespace

bool hasRecoveryEntries (const juce::File& contentRoot)
{
    bool found = false;
    platform::visitFolder (contentRoot, false, [&] (const platform::FolderEntry& entry) {
        // found is overwritten for each entry, so the visit has to end at the first match or a
        // later entry would reset it.
        found = entry.hasUtf8Name() && entry.file.getFileName().startsWith (kRecoveryPrefix);
        return ! found;
    });
    return found;
}

void recoverInterruptedRewrites (const juce::File& libraryBase)
{
    // LibraryLock calls this from its constructor, where an exception would make taking the lock
    // fail; a repair that does not work out must not block the change itself.
    try
    {
        recover (libraryBase);
    }
    catch (...)
    {
    }
}
} // namespace tarvelo::state

/*
 * Removes chosen skins from installed packages, one package at a time. splitItems sorts a
 * receipt's items into kept and removed; a package with nothing removed is left alone, and one
 * with nothing kept is retired whole. For the others the new receipt is written beside the
 * packages first, then PackageRewrite moves the item folders aside and swaps the receipt in. The
 * moved folders are deleted only after the swap succeeds, because until then they are what a
 * rollback puts back.
 */
#include "content/ReceiptRewrite.h"

#include "content/ContentFileMoves.h"
#include "content/ContentLibrary.h"
#include "content/ContentPaths.h"
#include "content/integrity/ContentTexts.h"
#include "content/DescriptorFields.h"
#include "content/FolderRetirement.h"
#include "content/InstallReceipt.h"
#include "content/InstalledReceipts.h"
#include "content/OrdinaryFiles.h"
#include "platform/FolderListing.h"
#include "content/integrity/Sha256Digests.h"
#include "content/StagedText.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace tarvelo::state
{
namespace
{
constexpr int kMaxDecimalPlaces = 15;

// The two halves of a receipt's items. Kept entries stay as the original JSON values, so fields
// this code does not know survive the rewrite; of the removed ones only the path is needed.
struct ItemSplit
{
    juce::Array<juce::var> kept;
    juce::StringArray removedPaths;
};

bool isSkinItem (const juce::var& item)
{
    return integerField (item, "kind") == juce::int64 (ContentKind::skins);
}

ItemSplit splitItems (const juce::var& receipt, const SkinItemPredicate& remove)
{
    ItemSplit split;
    if (const auto* items = receipt["items"].getArray())
        for (const auto& item : *items)
        {
            // The kind is tested first, so the predicate is not asked about presets or sounds, and
            // an entry without a readable kind is kept.
            if (isSkinItem (item) && remove (textField (item, "id"), textField (item, "sha256")))
                split.removedPaths.add (textField (item, "path"));
            else
                split.kept.add (item);
        }
    return split;
}

// The added slash limits the match to whole folder names: removing "skins/neon" drops
// "skins/neon/a.png" but keeps "skins/neon2/a.png".
bool isUnderRemovedPath (const juce::String& path, const juce::StringArray& removedPaths)
{
    for (const auto& removed : removedPaths)
        if (path.startsWith (removed + "/"))
            return true;
    return false;
}

juce::String rewrittenReceiptText (const juce::var& receipt, const ItemSplit& split)
{
    juce::Array<juce::var> files;
    if (const auto* ledger = receipt["files"].getArray())
        for (const auto& entry : *ledger)
        {
            // The receipt's own ledger entry goes too, as it would describe the text that is being
            // replaced.
            const auto path = entry["path"].toString();
            if (path != kReceiptFileName && ! isUnderRemovedPath (path, split.removedPaths))
                files.add (entry);
        }

    // Reached only when an item was removed, so the receipt is known to be an object. Working on a
    // clone leaves the caller's receipt as read, and properties other than the two set here carry
    // over.
    const juce::DynamicObject::Ptr copy = receipt.getDynamicObject()->clone();
    copy->setProperty ("items", split.kept);
    copy->setProperty ("files", files);
    return juce::JSON::toString (juce::var (copy.get()), false, kMaxDecimalPlaces);
}

// A new replacement file in the content root; a failed write leaves no partial file behind.
juce::File writeReplacement (const juce::File& contentRoot, const juce::String& text)
{
    const auto replacement = newWorkingEntry (contentRoot, kReceiptReplacementPrefix);
    try
    {
        writeStagedText (replacement, text);
    }
    catch (...)
    {
        replacement.deleteFile();
        throw;
    }
    return replacement;
}

// A file that cannot be read counts as a mismatch. The callers are already handling a failure, and
// a second exception from here would hide the first error code.
bool hasDigest (const juce::File& file, const juce::String& sha256)
{
    try
    {
        return sha256HexOfContentFile (file) == sha256;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

// After a failed replacement: the old receipt is still in place, or comes back from its backup.
bool restoreOldReceipt (const juce::File& receiptFile, const juce::File& backup, const juce::String& sha256)
{
    // A receipt still in its place only needs its digest compared with the one taken before the
    // swap; a wrong one is reported and not overwritten.
    if (isOrdinaryFile (receiptFile))
        return hasDigest (receiptFile, sha256);
    // The backup is moved only into an empty place. A folder or a link found there, or a backup
    // that is not an ordinary file, ends the attempt.
    if (receiptFile.exists() || receiptFile.isSymbolicLink() || ! isOrdinaryFile (backup))
        return false;
    // A move that reports success is not enough: the bytes must also be those of the old receipt.
    return contentFileMoves().move (backup, receiptFile) == 0 && hasDigest (receiptFile, sha256);
}

// One package's receipt and item folders, rewritten together or put back.
class PackageRewrite
{
public:
    PackageRewrite (const juce::File& packageFolder, const juce::File& root, juce::File replacementFile)
        : folder (packageFolder), contentRoot (root), replacement (std::move (replacementFile))
    {
    }

    // Item folders go first and the receipt second, so a failure in either step can be undone by
    // moving the folders back. Call it once per object, as the replacement file is used up or
    // deleted.
    void run (const juce::StringArray& removedPaths)
    {
        try
        {
            for (const auto& path : removedPaths)
                retireItem (path);
            replaceReceipt();
        }
        catch (...)
        {
            restore();
            throw;
        }
        // Outside the try block on purpose of order: the new receipt is in force by now, and
        // moving folders back would make it disagree with the package.
        for (const auto& entry : retired)
            platform::deleteRecursively (entry.second);
    }

private:
    void retireItem (const juce::String& path)
    {
        validateContentPath (path);
        const auto former = folder.getChildFile (path);
        // The entry is added only after retireFolder has returned, so the list holds just the
        // folders that were really moved.
        retired.emplace_back (former, retireFolder (former, contentRoot, true));
    }

    void replaceReceipt()
    {
        const auto receiptFile = folder.getChildFile (kReceiptFileName);
        // Taken before the swap, since afterwards it is the only way to tell the old receipt from
        // the new one or from a damaged file.
        const auto oldSha256 = sha256HexOfContentFile (receiptFile);
        const auto backup = newWorkingEntry (contentRoot, kRecoveryPrefix);
        const int error = contentFileMoves().replace (receiptFile, replacement, backup);
        if (error == 0)
        {
            backup.deleteFile();
            return;
        }
        // The backup is kept in this case and named in the sentence, because it may be the last
        // copy of the old receipt. When the old receipt is proven to be back, the backup is
        // deleted and the milder sentence is thrown.
        if (! restoreOldReceipt (receiptFile, backup, oldSha256))
            throw std::runtime_error (contentText::receiptReplacementInterrupted (error, backup.getFileName()).toStdString());
        backup.deleteFile();
        throw std::runtime_error (contentText::receiptNotUpdated (error).toStdString());
    }

    // Moves the retired folders back, newest first; throws the interruption when one stays aside.
    void restore()
    {
        juce::StringArray notes;
        // Goes on after a failed move, so one stuck folder does not keep the others from
        // returning; each failure adds its present location and the system error.
        for (auto entry = retired.rbegin(); entry != retired.rend(); ++entry)
            if (const int error = contentFileMoves().move (entry->second, entry->first))
                notes.add (entry->second.getFullPathName() + contentText::systemErrorClause (error));
        replacement.deleteFile();
        // This exception takes the place of the one that caused the rollback. If every folder came
        // back, run() rethrows the original.
        if (! notes.isEmpty())
            throw std::runtime_error ((contentText::kSkinRemovalInterrupted + notes.joinIntoString ("; ")).toStdString());
    }

    const juce::File folder, contentRoot, replacement;
    std::vector<std::pair<juce::File, juce::File>> retired; // (former location, retired location)
};

void retireWholePackage (const juce::File& folder, const juce::File& contentRoot)
{
    platform::deleteRecursively (retireFolder (folder, contentRoot, false));
}
} // namespace

// Counts receipt items, not packages. If a package holds skins A and B and a second one only A,
// removing A rewrites the first, retires the second and returns 2.
int rewriteReceiptsWithout (const juce::File& libraryBase, const SkinItemPredicate& remove)
{
    const auto contentRoot = contentLibraryRoot (libraryBase);
    int removed = 0;
    for (const auto& package : readInstalledReceipts (libraryBase))
    {
        const auto split = splitItems (package.receipt, remove);
        if (split.removedPaths.isEmpty())
            continue;
        removed += split.removedPaths.size();
        if (split.kept.isEmpty())
        {
            retireWholePackage (package.folder, contentRoot);
            continue;
        }
        // Written before any folder is moved, so a full disk or a refused write leaves the package
        // untouched.
        const auto replacement = writeReplacement (contentRoot, rewrittenReceiptText (package.receipt, split));
        PackageRewrite (package.folder, contentRoot, replacement).run (split.removedPaths);
    }
    return removed;
}
} // namespace tarvelo::state

/*
 * Removes an expansion skin by id from both places it can live in: packages with a receipt, and
 * skin folders inside bank folders. removeSkin holds the library lock over both passes and adds up
 * their counts, and a total of zero becomes the not-installed error. Receipts go first, so if they
 * fail the bank folders have not been touched.
 */
#include "content/ContentLibrary.h"

#include "content/ContentDescriptor.h"
#include "content/ContentPaths.h"
#include "content/integrity/ContentTexts.h"
#include "content/ExpansionSkinDescriptor.h"
#include "content/ExpansionSkinFolders.h"
#include "content/ExpansionSkinListing.h"
#include "content/FolderRetirement.h"
#include "content/LibraryLock.h"
#include "content/OrdinaryFiles.h"
#include "platform/FolderListing.h"
#include "content/ReceiptRewrite.h"

#include <stdexcept>

namespace tarvelo::state
{
namespace
{
constexpr std::size_t kSkinsCountSlot = 1; // Result::counts: presets, skins, one-shots, wavetables

[[noreturn]] void fail (const char* sentence)
{
    throw std::runtime_error (sentence);
}

// Whether the bank folder's skin descriptor parses and names the id; any failure means no.
bool bankSkinHasId (const juce::File& skinFolder, const juce::String& skinId)
{
    const auto descriptor = skinFolder.getChildFile (skin::kSkinDescriptorFileName);
    // Checked before the descriptor is opened, so a linked one or one outside the skin folder is
    // not read.
    if (! skin::isSafeContainedFile (descriptor, skinFolder))
        return false;
    try
    {
        return skin::parseExpansionSkinPackage (readContentDescriptor (descriptor)).id == skinId;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

// Retires and deletes the matching ".quorvane-skin" folders of the base's bank folders.
int removeBankSkins (const juce::File& base, const juce::String& skinId)
{
    // A library folder that does not exist yet is no error; it just adds nothing to the count.
    if (! isOrdinaryFolder (base))
        return 0;
    int removed = 0;
    for (const auto& entry : listFolderEntries (base))
    {
        const auto& bank = entry.file;
        // Dot folders are passed over along with plain files, links and names that are not UTF-8.
        if (! entry.hasUtf8Name() || ! isOrdinaryFolder (bank) || bank.getFileName().startsWithChar ('.'))
            continue;
        const auto skinFolder = bank.getChildFile (skin::kBankSkinFolderName);
        if (! bankSkinHasId (skinFolder, skinId))
            continue;
        // Only the skin folder goes; the bank around it stays. It is moved into the content root
        // before deletion, so the bank does not hold a half-deleted skin if the deletion stops
        // midway.
        platform::deleteRecursively (retireFolder (skinFolder, contentLibraryRoot (base), false));
        ++removed;
    }
    return removed;
}
} // namespace

ContentLibrary::Result ContentLibrary::removeSkin (const juce::File& base, const juce::String& skinId,
                                                   const CancelCheck& cancel)
{
    if (! skin::isValidExpansionSkinId (skinId))
        fail (contentText::kOnlyExpansionSkinsRemovable);
    // The one point where a cancel is heeded. Once the lock is taken the removal runs to its end
    // or fails.
    throwIfImportCancelled (cancel);

    // Held until the function is left, by return or by exception, as rewriteReceiptsWithout
    // requires.
    const LibraryLock lock (base.getFullPathName());
    if (! lock.isHeld)
        fail (contentText::kLibraryBusy);

    // The digest is ignored, so every installed copy of the id goes, whatever its version or
    // artwork.
    int count = rewriteReceiptsWithout (base, [&] (const juce::String& id, const juce::String&) { return id == skinId; });
    count += removeBankSkins (base, skinId);
    if (count == 0)
        fail (contentText::kSkinNotInstalled);

    Result result;
    // Counts copies, not ids: two receipt items and one bank folder give 3.
    result.counts[kSkinsCountSlot] = count;
    result.message = contentText::kSkinRemoved;
    return result;
}
} // namespace tarvelo::state

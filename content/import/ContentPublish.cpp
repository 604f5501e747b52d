/*
 * Installs the chosen part of a reviewed import plan as one package folder. Under the library lock
 * it confirms that the source is unchanged, checks the selection against the installed receipts
 * and inventory, and builds the package in a staging folder with a receipt that lists its files. A
 * single move then makes it visible. Whatever can refuse the import runs before that move, while
 * older copies of updated skins are retired after it. A selection that is already installed is
 * verified and reported as unchanged.
 */
#include "content/ContentLibrary.h"

#include "content/ContentDescriptor.h"
#include "content/ContentFileMoves.h"
#include "content/ContentPaths.h"
#include "content/integrity/ContentTexts.h"
#include "content/FreeSpaceCheck.h"
#include "content/import/ImportConflicts.h"
#include "content/ImportPlan.h"
#include "content/ImportStage.h"
#include "content/InstalledInventory.h"
#include "content/InstalledLedger.h"
#include "content/InstalledReceipts.h"
#include "content/LibraryLock.h"
#include "content/PublishSelection.h"
#include "content/import/PublishStaging.h"
#include "content/PublishTexts.h"
#include "content/ReceiptItems.h"
#include "content/ReceiptRewrite.h"
#include "content/SkinVersionConflict.h"
#include "content/SourceFingerprint.h"
#include "content/StagedText.h"

#include <optional>
#include <stdexcept>

namespace tarvelo::state
{
namespace
{
using Item = ContentLibrary::Item;
using Plan = ContentLibrary::Plan;
using Result = ContentLibrary::Result;

constexpr int kAllKinds = 15;

[[noreturn]] void fail (const juce::String& sentence)
{
    throw std::runtime_error (sentence.toStdString());
}

void checkReviewStillHolds (const Plan& plan, const CancelCheck& cancel)
{
    if (sourceFingerprint (plan.source, cancel) != plan.fingerprint)
        fail (publishText::kSourceChangedAfterReview);
}

// One id and version must always mean the same bytes. With version 1.2 installed under digest A, a
// plan for 1.2 with digest B is refused, while 1.3 passes, and so does another selection from the
// package with digest A.
void checkVersionBytes (const Plan& plan, const std::vector<InstalledPackage>& receipts)
{
    for (const auto& package : receipts)
        if (package.receipt["id"].toString() == plan.id && package.receipt["packageVersion"].toString() == plan.packageVersion
            && package.receipt["digest"].toString() != plan.digest)
            fail (publishText::kExistsWithDifferentBytes);
}

// The selection found installed: proved in full, then reported without a change.
void verifyInstalledSelection (const Plan& plan, const juce::String& selectionDigest, const juce::File& destination,
                               const CancelCheck& cancel, const ContentLibrary::ActiveSkinContext& context)
{
    // The folder was found by name only, so its receipt must confirm the package and the selection
    // before its files are verified against the ledger.
    const auto receipt = readContentDescriptor (destination.getChildFile (kReceiptFileName));
    if (receipt["id"].toString() != plan.id || receipt["digest"].toString() != plan.digest
        || receipt["selection"].toString() != selectionDigest)
        fail (publishText::kUnrelatedDestination);
    verifyInstalledLedger (destination, receipt, cancel);
    ContentLibrary::collectActiveSkinUpdate (context, receipt["items"]);
    context.result.unchanged = true;
    context.result.message = publishText::kAlreadyInstalled;
}

void checkPresetConflicts (const Plan& plan, const Item& preset, const PresetManager::List& users,
                           const std::vector<InstalledPackage>& receipts)
{
    if (userPresetCollides (users, preset))
        fail (publishText::userPresetNamed (preset.name));
    if (otherPackagePresetCollides (receipts, plan.id, preset))
        fail (publishText::installedLibraryPresetNamed (preset.name));
}

// Refuses a skin that must not replace what is installed; returns it once per installed copy it updates.
std::vector<Item> checkSkinConflicts (const Item& skinItem, const juce::File& base, const std::vector<Item>& inventory)
{
    // A differing copy in a bank is refused whatever its version; only installed copies go on to
    // the version comparison.
    if (! bankSkinsOfOtherArtwork (base, skinItem).empty())
        fail (publishText::kBankProvidesSkin);
    std::vector<Item> updates;
    for (const auto& installed : installedSkinsOfOtherArtwork (inventory, skinItem))
    {
        const auto conflict = skinVersionConflictMessage (skinItem.name, skinItem.version, installedSkinVersion (installed.file));
        if (conflict.isNotEmpty())
            fail (conflict);
        // Two older installed copies put the same item in the list twice; updateSkins then names
        // it once and runs its rewrite twice.
        updates.push_back (skinItem);
    }
    return updates;
}

struct InstalledState
{
    std::vector<InstalledPackage> receipts;
    std::vector<Item> inventory;
};

// The skin updates of the selection; throws the first conflict.
std::vector<Item> checkConflicts (const Plan& plan, const std::vector<Item>& selected, const juce::File& base,
                                  const InstalledState& installed, const CancelCheck& cancel)
{
    // Filled at the first preset and reused for the rest, so a selection without presets never
    // scans the user's folders.
    std::optional<PresetManager::List> users;
    std::vector<Item> updates;
    for (const auto& item : selected)
    {
        if (item.isKind (ContentKind::presets))
        {
            if (! users)
                users = scanUserPresets (base, cancel);
            checkPresetConflicts (plan, item, *users, installed.receipts);
        }
        else if (item.isKind (ContentKind::skins))
        {
            const auto found = checkSkinConflicts (item, base, installed.inventory);
            updates.insert (updates.end(), found.begin(), found.end());
        }
    }
    return updates;
}

std::shared_ptr<ContentLibrary::Stage> newPublishStage (const juce::File& root)
{
    // Replaces the stage's own error text with the sentence for a failed publish.
    try
    {
        return ContentLibrary::Stage::create (root, ContentLibrary::Stage::Purpose::publish);
    }
    catch (const std::runtime_error&)
    {
        fail (publishText::kCannotStage);
    }
}

// Writes and proves the receipt in the staging folder; returns its object.
juce::var writeReceipt (const Plan& plan, const juce::String& selectionDigest, std::vector<ReceiptItem> items,
                        const juce::File& stageFolder, const CancelCheck& cancel)
{
    InstallReceipt receipt { plan.id, plan.name, plan.packageVersion, plan.digest, selectionDigest, std::move (items), {} };
    // The ledger is taken before the receipt is written, so the receipt does not list itself.
    // Files added to the staging folder after this line would be missing from it.
    receipt.files = ledgerOfStagedFolder (stageFolder, cancel);
    checkStagedAudioAgainstLedger (receipt.items, receipt.files);
    // The record passes the readers that will read it back, or it is not written.
    const auto object = receiptObject (receipt);
    if (! isValidReceipt (object))
        fail (contentText::kInvalidReceipt);
    readReceiptItems (stageFolder, object);
    writeStagedText (stageFolder.getChildFile (kReceiptFileName), receiptText (receipt));
    // Checks the folder once more against the object that was just written, as a later import of
    // the same selection will do after the move.
    verifyInstalledLedger (stageFolder, object, cancel);
    return object;
}

// The one step that makes the package visible: a move that never replaces its destination.
void publishFolder (const juce::File& stageFolder, const juce::File& destination)
{
    // The link test is separate because exists() is false for a link whose target is gone, and
    // such a link must block the move too. The mover reports success as 0.
    if (destination.exists() || destination.isSymbolicLink() || contentFileMoves().move (stageFolder, destination) != 0)
        fail (publishText::kNotPublished);
}

// Retires the older copies of the updated skins; a copy whose receipt cannot be rewritten stays.
juce::String updateSkins (const juce::File& base, const std::vector<Item>& updates)
{
    juce::StringArray names;
    for (const auto& update : updates)
    {
        names.addIfNotAlreadyThere (publishText::updatedSkin (update.name, update.version));
        // The new package is already in place at this point, so a failed rewrite must not turn the
        // import into an error; the loop goes on with the next skin.
        try
        {
            // Matches the same skin id with other artwork. The copy just published has the
            // update's own sha256 and is therefore not matched.
            rewriteReceiptsWithout (base, [&update] (const juce::String& id, const juce::String& sha256) {
                return id == update.id && sha256 != update.sha256;
            });
        }
        catch (const std::exception&)
        {
        }
    }
    return publishText::skinsUpdated (names);
}
} // namespace

ContentLibrary::Result ContentLibrary::publish (const std::shared_ptr<Plan>& plan, int selection, const juce::File& base,
                                                const CancelCheck& cancel, const ProgressCallback& progress)
{
    ProgressScope scope (progress);
    beginProgressStage (contentText::kStagePreparing, 0);
    // The plan must still own its stage, because the items to be copied come from the inspection.
    if (selection < 1 || selection > kAllKinds || plan == nullptr || plan->stage == nullptr)
        fail (publishText::kSelectContentType);

    throwIfImportCancelled (cancel);
    // Held until the function returns, so the conflict checks, the move and the receipt rewrites
    // see no change by another holder of this lock. The installed state must be read after this
    // line.
    const LibraryLock lock (base.getFullPathName());
    if (! lock.isHeld)
        fail (contentText::kLibraryBusy);
    checkReviewStillHolds (*plan, cancel);

    InstalledState installed { readInstalledReceipts (base), {} };
    checkVersionBytes (*plan, installed.receipts);
    installed.inventory = loadInstalledInventory (base);
    // Installed items join the plan's own, so that the selection and the staging can also resolve
    // against content that is already there.
    auto resolvable = plan->items;
    resolvable.insert (resolvable.end(), installed.inventory.begin(), installed.inventory.end());

    const auto chosen = selectPublishItems (*plan, selection, resolvable);
    const auto root = contentLibraryRoot (base);
    // The name includes the selection's digest, so the same choice from the same package leads to
    // the same folder, while another choice from it gets a folder of its own.
    const auto destination = root.getChildFile (packageFolderName (plan->id, plan->packageVersion, plan->digest, chosen.digest));
    Result result;
    result.counts = chosen.counts;
    result.skinIds = chosen.skinIds;

    // Comes before the package limit and the conflict checks, so importing an installed selection
    // again still succeeds in a full library.
    if (destination.exists() || destination.isSymbolicLink())
    {
        // The context refers to the local result, which the call fills in before it is returned.
        verifyInstalledSelection (*plan, chosen.digest, destination, cancel, { destination, cancel, plan, result });
        return result;
    }
    // Refuses at exactly the limit, since this publish would add one more package.
    if (installed.receipts.size() >= std::size_t (kMaxInstalledPackages))
        fail (publishText::kPackageLimit);
    const auto updates = checkConflicts (*plan, chosen.items, base, installed, cancel);

    juce::int64 bytes = 0;
    for (const auto& item : chosen.items)
        bytes += item.bytes;
    checkFreeSpace (root, bytes);
    beginProgressStage (contentText::kStageInstalling, bytes);

    const auto stage = newPublishStage (root);
    auto items = stageSelectedItems (chosen.items, resolvable, stage->folder(), cancel);
    const auto receipt = writeReceipt (*plan, chosen.digest, std::move (items), stage->folder(), cancel);
    // The last chance to cancel before the package becomes visible.
    throwIfImportCancelled (cancel);
    publishFolder (stage->folder(), destination);
    // Only after the move has succeeded does the stage give up its folder; any earlier exception
    // leaves it in charge of the unfinished copy.
    stage->release();
    collectActiveSkinUpdate ({ destination, cancel, plan, result }, receipt["items"]);

    // Older copies go last, so an interruption after the move leaves both versions installed
    // rather than none.
    result.message = updates.empty() ? juce::String (publishText::kImported) : updateSkins (base, updates);
    return result;
}
} // namespace tarvelo::state

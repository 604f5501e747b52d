/*
 * Deletes a bank the user has confirmed, provided it still matches what was confirmed. Under the
 * library lock the request is checked again, the in-memory list is compared with the disk, and
 * then the path splits. The presets of an installed bank are passed to updateCuration by identity
 * and no file is moved here; the files of a user bank go, with the bank's skin folder, to a
 * recovery folder that has a receipt. The checks come before the first move, so a failed check
 * leaves the bank's files in place.
 */
#include "content/InstalledInventory.h"
#include "content/LibraryLock.h"
#include "content/integrity/Sha256Digests.h"
#include "presets/BankDeletionTexts.h"
#include "presets/BankFolders.h"
#include "presets/BankRecovery.h"
#include "presets/PresetLibraryTexts.h"
#include "presets/PresetManager.h"
#include "presets/StepFailure.h"
#include "presets/format/PresetIdentities.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace tarvelo::state
{
namespace
{
namespace texts = bankDeletionTexts;
using List = PresetManager::List;

bool inBank (const PresetManager::Source& row, const juce::String& bank)
{
    return row.bank.equalsIgnoreCase (bank);
}

// The bank name isn't compared, since the current values were computed for the confirmation's own
// name.
bool sameConfirmation (const PresetManager::BankDeleteConfirmation& a, const PresetManager::BankDeleteConfirmation& b)
{
    return a.presetCount == b.presetCount && a.fingerprint == b.fingerprint && a.installed == b.installed;
}

// Every preset of the bank in the user folder on disk, duplicates included, is a listed user row
// with the same file, identity and bank.
bool listCoversDisk (const List& list, const juce::String& bank, const juce::File& userFolder)
{
    List scanned;
    PresetManager::KeySet keys;
    // Reads the folder afresh, because the fingerprint covers just the listed rows and the skin: a
    // fourth file added to a bank listed with three would leave it unchanged.
    PresetManager::scanPresetFolder (userFolder, false, scanned, keys, {}, false, true, false);
    const auto isListed = [&] (const PresetManager::Source& found) {
        return std::any_of (list.begin(), list.end(), [&] (const PresetManager::Source& row) {
            return ! row.factory && row.file == found.file && row.identity == found.identity && inBank (row, bank);
        });
    };
    return std::all_of (scanned.begin(), scanned.end(),
                        [&] (const PresetManager::Source& found) { return ! inBank (found, bank) || isListed (found); });
}

// Every installed preset item of the bank (the first of each category and name) is listed and
// still has its recorded digest.
bool installedFilesUnchanged (const List& list, const juce::String& bank, const juce::File& userFolder,
                              juce::String& error)
{
    try
    {
        std::set<juce::String> keys;
        for (const auto& item : loadInstalledInventory (userFolder))
        {
            // The key is recorded before the bank is compared, so an item of another bank with the
            // same category and name, coming first, hides this one.
            if (! item.isKind (ContentKind::presets) || ! keys.insert (presetNameKey (item.category, item.name)).second
                || ! item.bank.equalsIgnoreCase (bank))
                continue;
            const auto row = std::find_if (list.begin(), list.end(), [&] (const PresetManager::Source& r) {
                return r.file == item.file && inBank (r, bank);
            });
            if (row == list.end() || sha256HexOfFile (row->file) != item.sha256)
                return failWith (error, texts::kInstalledBankChanged);
        }
    }
    catch (const std::exception& e)
    {
        error = e.what();
        return false;
    }
    return true;
}

// Each listed preset of the bank still reads as the row it was listed as.
bool documentsUnchanged (const List& list, const juce::String& bank, const juce::File& userFolder, juce::String& error)
{
    for (const auto& row : list)
    {
        if (! inBank (row, bank))
            continue;
        PresetData data;
        if (! row.readPresetData (data, error))
            return false;
        PresetMetadata metadata;
        metadata.name = data.name;
        metadata.sourceCategory = data.category;
        metadata.bank = data.bank;
        // Rebuilds the row from the name, category and bank the file holds now. A preset that has
        // been given another bank since it was listed would otherwise be moved away with this one.
        const auto fresh = PresetManager::makeSource (row.file, false, std::move (metadata), userFolder, false);
        if (fresh.identity != row.identity || ! inBank (fresh, bank))
            return failWith (error, texts::kPresetChangedOnDisk);
    }
    return true;
}

juce::StringArray bankIdentities (const List& list, const juce::String& bank)
{
    juce::StringArray identities;
    for (const auto& row : list)
        if (inBank (row, bank))
            identities.add (row.identity);
    return identities;
}

std::vector<juce::File> bankFiles (const List& list, const juce::String& bank)
{
    std::vector<juce::File> files;
    for (const auto& row : list)
        if (inBank (row, bank))
            files.push_back (row.file);
    return files;
}

// The recovery folder, its receipt and the moves. False with the message; `filesRetained` when
// some moved files could not go back and stay in the recovery folder.
bool moveToRecovery (const juce::String& bank, const std::vector<juce::File>& files, const juce::File& userFolder,
                     const PresetManager::BankDeletionFiles& operations, juce::String& error, bool& filesRetained)
{
    juce::File skinFolder;
    try
    {
        // Looked up before anything is created, so an exception here leaves nothing to remove.
        skinFolder = findBankSkinFolder (userFolder, bank);
    }
    catch (const std::exception& e)
    {
        error = e.what();
        return false;
    }
    const auto root = bankRecoveryRoot (userFolder);
    // A linked root is refused before use, as the files would end up wherever the link points.
    if (root.isSymbolicLink() || root.createDirectory().failed())
        return failWith (error, texts::kRecoveryRootFailed);
    const auto folder = createBankStagingFolder (root, bank + "-");
    if (folder == juce::File())
        return failWith (error, texts::kRecoveryFolderFailed);

    const auto plan = planBankRecovery (files, skinFolder, userFolder, folder);
    // The receipt is written before the first move, so an interruption halfway still leaves it
    // beside the files already moved.
    if (operations.writeReceipt (folder.getChildFile (texts::kReceiptFileName),
                                 bankRecoveryReceiptText (bank, plan, userFolder))
            .failed())
    {
        folder.deleteRecursively();
        return failWith (error, texts::kReceiptNotSaved);
    }
    switch (carryOutBankRecovery (plan, userFolder, operations.move))
    {
        case BankRecoveryOutcome::moved:
            removeEmptiedFolders (plan, userFolder);
            return true;
        case BankRecoveryOutcome::restored:
            // The moved files are back in place, so the folder is no longer needed and goes with
            // its receipt.
            folder.deleteRecursively();
            return failWith (error, texts::kRestored);
        case BankRecoveryOutcome::partlyRestored:
            break;
    }
    // The folder must stay, since it holds files that couldn't go back; the message ends with its
    // path.
    filesRetained = true;
    error = texts::kPartlyRestored + folder.getFullPathName();
    return false;
}
} // namespace

bool PresetManager::deleteBank (const BankDeleteConfirmation& confirmation, juce::String& error)
{
    error.clear();
    const auto userFolder = getUserPresetFolder();
    // Held until the method returns, so the checks and the moves fall under one lock.
    const LibraryLock lock (userFolder.getFullPathName());
    if (! lock.isHeld)
        return failWith (error, presetLibraryTexts::kLibraryBusy);
    BankDeleteConfirmation current;
    if (! checkBankDeletable (confirmation.bank, current, error))
        return false;
    if (! sameConfirmation (current, confirmation))
        return failWith (error, texts::kChangedSinceConfirmation);
    const auto& bank = current.bank;
    if (! listCoversDisk (presets, bank, userFolder))
        return failWith (error, texts::kUnconfirmedFiles);

    if (current.installed)
    {
        // Has at least one element, because checkBankDeletable refuses a bank without rows;
        // identities[0] depends on that.
        const auto identities = bankIdentities (presets, bank);
        return installedFilesUnchanged (presets, bank, userFolder, error)
            && updateCuration (identities[0], true, false, error, identities);
    }

    bool filesRetained = false;
    if (! documentsUnchanged (presets, bank, userFolder, error)
        || ! moveToRecovery (bank, bankFiles (presets, bank), userFolder, bankDeletionFiles, error, filesRetained))
    {
        // Some files have moved although the deletion failed, so the list no longer matches the
        // disk. After the other failures the files are where they were and no rescan is started.
        if (filesRetained)
            rescanAsync (false);
        return false;
    }
    // Drops the bank's rows from the list right away; the rescan is started only after the
    // shortened list is in place.
    cancelScan();
    List remaining;
    std::copy_if (presets.begin(), presets.end(), std::back_inserter (remaining),
                  [&] (const Source& row) { return row.factory || ! inBank (row, bank); });
    sortPresetList (remaining);
    replacePresetList (std::move (remaining));
    rescanAsync (false);
    lastError.clear();
    error.clear();
    return true;
}
} // namespace tarvelo::state

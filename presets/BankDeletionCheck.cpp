/*
 * Decides whether a bank may be deleted and sums it up for the user's confirmation. It sorts the
 * bank's listed rows by the folder their file is in, collects one line for each and digests the
 * lines together with the skin's. deleteBank runs the check a second time and compares the two
 * results, so an unchanged bank has to give the same digest.
 */
#include "content/ContentPaths.h"
#include "content/OrdinaryFiles.h"
#include "platform/FileMoves.h"
#include "presets/BankDeletionTexts.h"
#include "presets/BankFolders.h"
#include "presets/BankInventory.h"
#include "presets/PresetCollections.h"
#include "presets/PresetFileWrite.h"
#include "presets/PresetManager.h"
#include "presets/StepFailure.h"

namespace tarvelo::state
{
namespace
{
namespace texts = bankDeletionTexts;

// The bank's preset lines with what kinds of rows carry them.
struct BankRows
{
    juce::StringArray lines;
    bool installed = false, user = false;
};
} // namespace

bool PresetManager::isUnlinkedFileInFolder (const juce::File& file, const juce::File& folder)
{
    return isOrdinaryFileInside (file, folder);
}

PresetManager::BankDeletionFiles PresetManager::platformBankDeletionFiles()
{
    return { platform::moveWithoutReplacing,
             [] (const juce::File& destination, const juce::String& text) {
                 return writePresetFileAtomically (destination, text);
             } };
}

bool PresetManager::checkBankDeletable (const juce::String& bank, BankDeleteConfirmation& confirmation,
                                        juce::String& error)
{
    // Filled in only at the very end, so a failed check hands back an empty confirmation.
    confirmation = {};
    error.clear();
    if (! listReady || importRunning)
        return failWith (error, texts::kWaitForOperation);
    if (! isValidBankName (bank))
        return failWith (error, texts::kSelectNamedBank);
    if (isBuiltInCollectionName (bank))
        return failWith (error, texts::kBuiltInCollection);

    const auto userFolder = getUserPresetFolder();
    const auto contentRoot = contentLibraryRoot (userFolder);
    BankRows rows;
    for (const auto& row : presets)
    {
        if (! row.bank.equalsIgnoreCase (bank))
            continue;
        // A row counts as installed when its file is in the content library, otherwise it must be
        // in the user folder; a single row in neither refuses the whole bank.
        const bool installed = isUnlinkedFileInFolder (row.file, contentRoot);
        if (row.factory || (! installed && ! isUnlinkedFileInFolder (row.file, userFolder)))
            return failWith (error, texts::kNotAUserBank);
        (installed ? rows.installed : rows.user) = true;
        rows.lines.add (presetInventoryLine (row.file, row.identity));
    }
    if (rows.lines.isEmpty())
        return failWith (error, texts::kBankGone);
    // deleteBank treats a bank entirely one way or the other, so both kinds together have no path.
    if (rows.installed && rows.user)
        return failWith (error, texts::kMixedBank);

    // Taken before the skin adds its line: 12 presets and a skin make 13 lines but a count of 12.
    const int presetCount = rows.lines.size();
    try
    {
        if (const auto skin = bankSkinFingerprint (findBankSkinFolder (userFolder, bank)); skin.isNotEmpty())
            rows.lines.add (skinInventoryLine (skin));
    }
    catch (const std::exception& e)
    {
        error = e.what();
        return false;
    }
    confirmation.bank = bank;
    confirmation.presetCount = presetCount;
    confirmation.installed = rows.installed;
    confirmation.fingerprint = inventoryDigest (rows.lines);
    return true;
}
} // namespace tarvelo::state

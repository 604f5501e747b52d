// Publishing a staged bank: the last checks, then one no-replace move of the staging folder.
#include "platform/FileMoves.h"
#include "presets/BankFolders.h"
#include "presets/StepFailure.h"
#include "presets/BankImportFolders.h"
#include "presets/BankImportSourceFile.h"
#include "presets/BankImportTexts.h"
#include "presets/BankImportWorker.h"
#include "presets/format/PresetIdentities.h"

namespace tarvelo::state
{
// A preset that reached the user folder since the import began must not end up beside its twin.
bool BankImportWorker::rescanFindsNoKey (juce::String& error) const
{
    PresetManager::List scanned;
    PresetManager::KeySet scannedKeys;
    PresetManager::scanPresetFolder (user, false, scanned, scannedKeys, cancel, true, false, false);
    // Tested before the rows are used: a scan that was cut short may have missed a twin, so
    // finding none would prove nothing.
    if (stopRequested (error))
        return false;
    for (const auto& row : scanned)
        if (keys.count (presetNameKey (row.sourceCategory, row.name)) != 0)
            return failWith (error, bankImportText::scannedPresetExists (row.name));
    return true;
}

bool BankImportWorker::publish (BankImportSourceFile* fileSource, PresetManager::List& published, juce::String& error)
{
    published.clear();
    // All kinds of source pass through here, so this is where a folder or file name taken over as
    // the bank name is checked.
    if (! isImportableBankName (bank))
        return failWith (error, bankImportText::kInvalidBankName);
    // Null for a folder import, which has no single open file to ask.
    if (fileSource != nullptr && fileSource->streamFailed())
        return failWith (error, bankImportText::kStreamFailed);

    const auto target = user.getChildFile (bank);
    // The rows already carry the paths the files will have after the move. Building them first
    // leaves no work that could throw between the move and the success return.
    PresetManager::List rows;
    for (const auto& preset : staged)
        rows.push_back (PresetManager::makeSource (target.getChildFile (preset.relativePath), false, preset.metadata,
                                                   user, false));

    if (stopRequested (error) || ! rescanFindsNoKey (error))
        return false;
    // Asked after the scan, which can take a while, so that a source changed in the meantime is
    // still noticed.
    if (fileSource != nullptr && ! fileSource->isUnchanged (error))
        return false;
    // The last chance to cancel; once the move succeeds the bank counts as imported.
    if (stopRequested (error))
        return false;
    // The look-up catches "Bank" beside "bank" on a case-sensitive disk, where the move alone
    // would succeed. The no-replace move covers a folder that appears just after the look-up; 0 is
    // its success value.
    if (hasChildFolderNamed (user, bank) || platform::moveWithoutReplacing (staging, target) != 0)
        return failWith (error, bankImportText::kCannotPublish);
    published = std::move (rows);
    isPublished = true;
    return true;
}
} // namespace tarvelo::state

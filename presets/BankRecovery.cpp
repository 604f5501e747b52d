/*
 * Moves a bank's preset files and skin folder into a recovery folder, following a plan that is
 * made first and then carried out in order. The plan is the shared data: the receipt text and the
 * folder clean-up are derived from the same steps, so the recovery names in the receipt match the
 * planned destinations. The caller supplies the move function, and a failure part-way sends the
 * entries already moved back through that same function.
 */
#include "presets/BankRecovery.h"

#include "content/ContentPaths.h"
#include "content/OrdinaryFiles.h"
#include "presets/BankDeletionTexts.h"

namespace tarvelo::state
{
namespace
{
namespace texts = bankDeletionTexts;

// Nothing is there, not even a dangling link.
bool isFree (const juce::File& path)
{
    return ! path.exists() && ! path.isSymbolicLink();
}

// The test runs right before each move, not when the plan is made, because the disk may have
// changed in between. Only preset files are tested against the user folder.
bool mayMove (const BankRecoveryMove& step, const juce::File& userFolder)
{
    return step.skinFolder ? isOrdinaryFolder (step.source) : isOrdinaryFileInside (step.source, userFolder);
}

bool tryMove (const BankRecoveryMove& step, const juce::File& userFolder, const BankFileMove& move)
{
    // The order matters: folders are created in the recovery tree only once the source and
    // destination have passed, and the move itself comes last.
    return mayMove (step, userFolder) && isFree (step.destination)
        && step.destination.getParentDirectory().createDirectory().wasOk() && move (step.source, step.destination) == 0;
}

// True when every moved entry went back.
bool undoMoves (const BankRecoveryPlan& plan, std::size_t movedCount, const BankFileMove& move)
{
    bool complete = true;
    // The index is unsigned, so it is tested before it is decremented: a count of 2 visits 1 and
    // then 0, and a count of 0 visits nothing and reports success.
    for (auto i = movedCount; i-- > 0;)
    {
        const auto& step = plan[i];
        // A failure is noted but does not end the loop, so the earlier entries still get their
        // chance to go back.
        if (! isFree (step.source) || move (step.destination, step.source) != 0)
            complete = false;
    }
    return complete;
}

// A preset file's place in the recovery folder, as the receipt names it.
juce::String recoveryPath (const juce::File& file, const juce::File& userFolder)
{
    return portableRelativePath (file, userFolder) + texts::kRecoverySuffix;
}

juce::var recoveryEntry (const juce::String& original, const juce::String& recovery)
{
    // The var returned below takes shared ownership of this reference-counted object, so it is not
    // deleted by hand.
    auto* entry = new juce::DynamicObject();
    entry->setProperty ("original", original);
    entry->setProperty ("recovery", recovery);
    return juce::var (entry);
}
} // namespace

juce::File bankRecoveryRoot (const juce::File& userFolder)
{
    return userFolder.getSiblingFile (texts::kRecoveryRootName);
}

BankRecoveryPlan planBankRecovery (const std::vector<juce::File>& presetFiles, const juce::File& skinFolder,
                                   const juce::File& userFolder, const juce::File& recoveryFolder)
{
    BankRecoveryPlan plan;
    for (const auto& file : presetFiles)
        plan.push_back ({ file, recoveryFolder.getChildFile (recoveryPath (file, userFolder)), false });
    // A default File stands for no skin. A skin folder that does not exist is left out too, and
    // the receipt then has no "skin" entry.
    if (skinFolder != juce::File() && skinFolder.exists())
        plan.push_back ({ skinFolder, recoveryFolder.getChildFile (texts::kSkinRecoveryName), true });
    return plan;
}

juce::String bankRecoveryReceiptText (const juce::String& bank, const BankRecoveryPlan& plan,
                                      const juce::File& userFolder)
{
    juce::Array<juce::var> presets;
    juce::var skin;
    for (const auto& step : plan)
    {
        if (step.skinFolder)
            skin = recoveryEntry (step.source.getFullPathName(), texts::kSkinRecoveryName);
        else
            presets.add (recoveryEntry (step.source.getFullPathName(), recoveryPath (step.source, userFolder)));
    }
    auto* receipt = new juce::DynamicObject();
    receipt->setProperty ("bank", bank);
    receipt->setProperty ("presets", presets);
    receipt->setProperty ("restore", texts::kRestoreInstruction);
    if (skin.isObject())
        receipt->setProperty ("skin", skin);
    return juce::JSON::toString (juce::var (receipt), false);
}

BankRecoveryOutcome carryOutBankRecovery (const BankRecoveryPlan& plan, const juce::File& userFolder,
                                          const BankFileMove& move)
{
    // When step i fails, i is also the number of moves already made: a failure at index 2 undoes 1
    // and 0. A failure at index 0 has nothing to undo and gives restored.
    for (std::size_t i = 0; i < plan.size(); ++i)
        if (! tryMove (plan[i], userFolder, move))
            return undoMoves (plan, i, move) ? BankRecoveryOutcome::restored : BankRecoveryOutcome::partlyRestored;
    return BankRecoveryOutcome::moved;
}

void removeEmptiedFolders (const BankRecoveryPlan& plan, const juce::File& userFolder)
{
    // The user folder itself is never deleted, and a source whose parent lies outside it is passed
    // over.
    for (const auto& step : plan)
        for (auto folder = step.source.getParentDirectory(); folder != userFolder && folder.isAChildOf (userFolder);
             folder = folder.getParentDirectory())
            if (! listFolderEntries (folder).empty() || ! folder.deleteFile())
                break;
}
} // namespace tarvelo::state

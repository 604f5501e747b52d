/*
 * Runs ContentLibrary::removeSkin on packages and bank copies and checks what is left on disk:
 * receipts, skin folders and the names in the content root. Folder moves and receipt replacements
 * pass through ScopedContentFileMoves, which lets a test refuse them with a chosen system error
 * and count the sleeps between retries. The failure tests take the receipt's text before the call
 * and compare it afterwards, because a package whose removal fails must end as it began. The last
 * test holds a removal open in a child process to show that a second one is turned away.
 */
#include "content/ContentLibrary.h"

#include "content/integrity/ContentTexts.h"
#include "content/FolderRetirement.h"
#include "content/InstalledLedger.h"
#include "content/InstalledReceipts.h"
#include "content/LibraryLock.h"
#include "support/FailureText.h"
#include "support/NonUtf8Names.h"
#include "support/ScopedLockFile.h"
#include "support/SkinLibraryFixture.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace tarvelo::state
{
namespace
{
using test::failureOf;
using test::ScopedContentFileMoves;
using test::SkinLibraryFixture;

const juce::String kSkinId = "expansion.test";
// Built from kSkinId, so it has to stay below it: namespace-scope objects of one source file are
// initialised in the order of their definitions.
const test::ExpansionSkinFixture kSkin = SkinLibraryFixture::skinWithId (kSkinId);

class SkinRemoval : public SkinLibraryFixture, public testing::Test
{
protected:
    ContentLibrary::Result remove (const juce::String& id = kSkinId, const CancelCheck& cancel = {})
    {
        return ContentLibrary::removeSkin (base, id, cancel);
    }

    // An empty string means that the removal went through; otherwise this is the text of the
    // exception.
    std::string failureOfRemoval (const juce::String& id = kSkinId)
    {
        return failureOf ([&] { remove (id); });
    }

    // The whole text is compared rather than parsed values, so a receipt rewritten with equal
    // values in another layout would show too.
    [[nodiscard]] juce::String receiptBytes (const juce::File& folder) const
    {
        return folder.getChildFile (kReceiptFileName).loadFileAsString();
    }

    // The package's receipt and folder agree, as after an install.
    static std::string ledgerFailure (const juce::File& folder)
    {
        return failureOf ([&] { verifyInstalledLedger (folder, receiptOf (folder), {}); });
    }

    // The skin is item 0 of a fixture package. Its presets follow as items/1, items/2 and so on.
    static juce::File skinFolderOf (const juce::File& package) { return package.getChildFile ("items/0-skin"); }
};

// The child removes the skin of the library and holds its first folder move until released.
const test::ChildRole removeSkinSlowly { "removeSkinSlowly", [] (const juce::StringArray& args, const test::Mailbox& mailbox) {
    ScopedContentFileMoves moves;
    moves.moveThrough ([&] (const juce::File&, const juce::File&) {
        mailbox.post ("moving");
        // Answering 0 lets the real move go ahead. Without a release within 30 seconds the move
        // fails with EIO, and the child then posts a failure text instead of "removed".
        return mailbox.waitFor ("release", 30000) ? 0 : EIO;
    });
    const auto failure = failureOf ([&] { ContentLibrary::removeSkin (juce::File (args[0]), args[1], {}); });
    mailbox.post ("result", failure.empty() ? juce::String ("removed") : juce::String (failure));
    return 0;
} };

TEST_F (SkinRemoval, RefusesIdsAndCancelledJobsBeforeTouchingTheLibrary)
{
    const auto package = installSkinPackage ("a", kSkin, 1);
    const auto bank = installBankSkin ("Bank", skinWithId ("expansion.other"));
    const auto before = receiptBytes (package);

    struct Case
    {
        const char* id;
        bool cancelled;
        const char* message;
    };
    // The first four fail on the form of the id: no dot, another prefix, nothing after the dot,
    // capitals. The fifth names the installed skin, so the cancel check alone can stop it. The
    // last is well formed but matches no installed skin.
    const Case cases[] = {
        { "expansion", false, contentText::kOnlyExpansionSkinsRemovable },
        { "skin.a", false, contentText::kOnlyExpansionSkinsRemovable },
        { "expansion.", false, contentText::kOnlyExpansionSkinsRemovable },
        { "Expansion.Test", false, contentText::kOnlyExpansionSkinsRemovable },
        { "expansion.test", true, contentText::kImportCancelled },
        { "expansion.elsewhere", false, contentText::kSkinNotInstalled },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        EXPECT_EQ (failureOf ([&] { remove (c.id, [&] { return c.cancelled; }); }), c.message);
        EXPECT_EQ (receiptBytes (package), before);
        EXPECT_TRUE (skinFolderOf (package).isDirectory());
        EXPECT_TRUE (bank.isDirectory());
        EXPECT_EQ (rootNames(), "a");
    }
}

TEST_F (SkinRemoval, APackageKeepsItsPresetsAndLosesTheSkinItemItsFilesAndItsFolder)
{
    const auto package = installSkinPackage ("a", kSkin, 2);
    const auto other = installSkinPackage ("b", skinWithId ("expansion.other"), 1);
    const auto otherBefore = receiptBytes (other);
    const auto nameBefore = receiptOf (package)["name"];
    test::writeNonUtf8Files (skinFolderOf (package).getChildFile ("extra")); // deleted with the skin

    const auto result = remove();

    EXPECT_EQ (result.message, contentText::kSkinRemoved);
    // Index 1 counts removed skins. The two presets that stay do not appear in any count.
    EXPECT_EQ (result.counts, (std::array<int, 4> { 0, 1, 0, 0 }));
    EXPECT_FALSE (result.unchanged);
    // The remaining items are not renumbered: the presets keep their ids and their file names 1
    // and 2 although item 0 is gone.
    EXPECT_EQ (receiptValues (package, "items", "id"), juce::StringArray ("preset.0", "preset.1"));
    EXPECT_EQ (receiptValues (package, "files", "path"), juce::StringArray ("items/1.quorvanepreset", "items/2.quorvanepreset"));
    EXPECT_EQ (receiptOf (package)["name"], nameBefore);
    EXPECT_FALSE (skinFolderOf (package).exists());
    EXPECT_EQ (ledgerFailure (package), "");
    EXPECT_EQ (receiptBytes (other), otherBefore);
    EXPECT_EQ (rootNames(), "a, b") << "no working file or folder is left";
}

// With no preset to keep, the package folder is removed too, rather than left behind with an empty
// item list.
TEST_F (SkinRemoval, ASkinOnlyPackageGoesAsAWhole)
{
    installSkinPackage ("a", kSkin);
    const auto kept = installSkinPackage ("b", skinWithId ("expansion.other"));

    EXPECT_EQ (remove().counts[1], 1);
    EXPECT_EQ (rootNames(), "b");
    EXPECT_EQ (readInstalledReceipts (base).size(), 1u);
    EXPECT_EQ (ledgerFailure (kept), "");
}

TEST_F (SkinRemoval, EveryPackageAndBankCopyIsCountedAndUnmatchedBankSkinsStay)
{
    installSkinPackage ("a", kSkin, 1);
    const auto bankCopy = installBankSkin ("Bank One", kSkin);
    const auto otherId = installBankSkin ("Bank Two", skinWithId ("expansion.other"));
    const auto unreadable = installBankSkin ("Bank Three", kSkin);
    unreadable.getChildFile ("package.json").replaceWithText ("{ not json");
    // This descriptor still parses and still carries the id, but lacks its name, so the copy does
    // not count as a match.
    const auto invalid = installBankSkin ("Bank Four", kSkin, [] (juce::var& d) { d.getDynamicObject()->removeProperty ("name"); });
    const auto hidden = installBankSkin (".Hidden Bank", kSkin);
    test::writeNonUtf8Files (bankCopy); // deleted with the copy
    test::writeNonUtf8Files (base);     // no bank's names
    // The literal is split because a \x escape takes in every hex digit that follows, and the "Ba"
    // of "Bank" would be read as part of it.
    test::makeNonUtf8Folder (base, "\x80" "Bank");

    const auto result = remove();

    // Package "a" and the copy in "Bank One" make 2.
    EXPECT_EQ (result.counts[1], 2);
    EXPECT_FALSE (bankCopy.exists());
    EXPECT_TRUE (bankCopy.getParentDirectory().isDirectory()) << "the bank itself stays";
    for (const auto& kept : { otherId, unreadable, invalid, hidden })
        EXPECT_TRUE (kept.getChildFile ("package.json").existsAsFile()) << kept.getFullPathName();
    EXPECT_EQ (rootNames(), "a");
    // Copies with this id still lie in the unreadable, the invalid and the hidden bank, yet a
    // second removal finds nothing installed: those copies are no match for it either.
    EXPECT_EQ (failureOfRemoval(), contentText::kSkinNotInstalled);
}

// Retirement moves that the system refuses: the retried errors give the long message once the
// clock passes 2000 ms, the others the short one at once; nothing changes either way.
TEST_F (SkinRemoval, ARefusedFolderMoveRemovesNothing)
{
    struct Case
    {
        int error;
        bool retried;
    };
    for (const auto c : { Case { EBUSY, true }, Case { EACCES, true }, Case { EPERM, true }, Case { EXDEV, false }, Case { EIO, false } })
    {
        SCOPED_TRACE (c.error);
        const auto package = installSkinPackage ("a" + juce::String (c.error), kSkin, 1);
        const auto bank = installBankSkin ("Bank", kSkin);
        const auto before = receiptBytes (package);
        ScopedContentFileMoves moves;
        moves.moveThrough ([&] (const juce::File&, const juce::File&) { return c.error; });

        EXPECT_EQ (failureOfRemoval(), contentText::skinNotRemoved (c.error, c.retried).toStdString());
        // A retried error costs 100 sleeps before the removal gives up. The next test shows that
        // 99 refusals are still survived.
        EXPECT_EQ (moves.sleeps, c.retried ? 100 : 0);
        EXPECT_EQ (receiptBytes (package), before);
        EXPECT_EQ (ledgerFailure (package), "");
        EXPECT_TRUE (bank.isDirectory());
        package.deleteRecursively();
        // installBankSkin returns the skin folder inside the bank, so its parent is the bank. Both
        // go, so that the next error starts with this package and this bank gone.
        bank.getParentDirectory().deleteRecursively();
    }
    // Spells the sentence out once, since the loop compares the message only with the function
    // that makes it.
    EXPECT_EQ (contentText::skinNotRemoved (EBUSY, true),
               "The skin could not be removed (system error 16). It may still be in use or access is restricted. "
               "Close other skin readers, then try again; nothing was removed.");
}

TEST_F (SkinRemoval, AFolderBusyForLessThan2000MsIsRemovedOnARetry)
{
    const auto package = installSkinPackage ("a", kSkin, 1);
    ScopedContentFileMoves moves;
    int refusals = 0;
    // Calls 1 to 99 answer EBUSY, and call 100 makes the count 100, which is past the limit, so
    // the move is let through after 99 sleeps.
    moves.moveThrough ([&] (const juce::File&, const juce::File&) { return ++refusals <= 99 ? EBUSY : 0; });

    EXPECT_EQ (remove().counts[1], 1);
    EXPECT_EQ (moves.sleeps, 99);
    EXPECT_FALSE (skinFolderOf (package).exists());
}

// How a failed receipt replacement leaves "install.json"; `backup` is where the old one was kept.
enum class Replacement
{
    untouched,        // fails before anything changed
    receiptMissing,   // kept the backup, then lost "install.json"
    receiptDamaged    // kept the backup, then wrote over "install.json"
};

int failReplacement (Replacement kind, const juce::File& target, const juce::File& backup)
{
    if (kind != Replacement::untouched)
    {
        // The copy has to come first: once the target is deleted or overwritten, the backup holds
        // the old receipt's only text.
        target.copyFileTo (backup);
        if (kind == Replacement::receiptMissing)
            target.deleteFile();
        else
            target.replaceWithText ("{}");
    }
    return EIO;
}

TEST_F (SkinRemoval, AFailedReplacementPutsTheFoldersAndTheOldReceiptBack)
{
    for (const auto kind : { Replacement::untouched, Replacement::receiptMissing, Replacement::receiptDamaged })
    {
        SCOPED_TRACE (int (kind));
        // Each round installs package "a" again, so what the last round left in the content root
        // has to go first.
        root().deleteRecursively();
        const auto package = installSkinPackage ("a", kSkin, 2);
        const auto before = receiptBytes (package);
        ScopedContentFileMoves moves;
        juce::File backup;
        // The removal chooses the backup's name itself, so the test notes it here for the checks
        // below.
        moves.replaceThrough ([&] (const juce::File& target, const juce::File&, const juce::File& backupFile) {
            backup = backupFile;
            return failReplacement (kind, target, backupFile);
        });

        const auto failure = failureOfRemoval();

        EXPECT_TRUE (skinFolderOf (package).isDirectory());
        // A receipt that is present but changed is not overwritten with the old one. The folder
        // still goes back, while the old text stays in the backup, which the message names. A
        // receipt that is merely missing is restored from the backup, and that case falls through
        // to the same checks as the untouched one.
        if (kind == Replacement::receiptDamaged)
        {
            EXPECT_EQ (failure, contentText::receiptReplacementInterrupted (EIO, backup.getFileName()).toStdString());
            EXPECT_EQ (backup.loadFileAsString(), before);
            EXPECT_EQ (rootNames(), backup.getFileName() + ", a");
            continue;
        }
        EXPECT_EQ (failure, "The content receipt could not be updated (system error 5). Nothing was removed.");
        EXPECT_EQ (receiptBytes (package), before);
        EXPECT_EQ (ledgerFailure (package), "");
        EXPECT_EQ (rootNames(), "a");
    }
}

TEST_F (SkinRemoval, AFolderThatCannotMoveBackIsNamedAndKeptForRecovery)
{
    const auto package = installSkinPackage ("a", kSkin, 1);
    const auto before = receiptBytes (package);
    ScopedContentFileMoves moves;
    juce::File recovery;
    // The first move takes the skin folder to a name with the recovery prefix; it is noted and let
    // through. The replacement below then fails, and the move back, whose source is that noted
    // folder, is refused.
    moves.moveThrough ([&] (const juce::File& source, const juce::File& destination) {
        if (destination.getFileName().startsWith (kRecoveryPrefix))
            recovery = destination;
        return source == recovery ? EACCES : 0;
    });
    moves.replaceThrough ([] (const juce::File&, const juce::File&, const juce::File&) { return EIO; });

    const auto failure = failureOfRemoval();
    // Error 13 is the EACCES of the move back, not the EIO of the replacement: the message reports
    // what keeps the folder from its place and where it lies now.
    EXPECT_EQ (failure, (contentText::kSkinRemovalInterrupted + recovery.getFullPathName() + " (system error 13)").toStdString());
    EXPECT_EQ (receiptBytes (package), before);
    EXPECT_TRUE (recovery.getChildFile ("package.json").existsAsFile());
    EXPECT_EQ (rootNames(), recovery.getFileName() + ", a");
}

TEST_F (SkinRemoval, AFailureInTheSecondPackageLeavesTheFirstRewritten)
{
    const auto first = installSkinPackage ("a", kSkin, 1);
    const auto second = installSkinPackage ("b", kSkin, 1);
    // Which package comes first is read from readInstalledReceipts instead of being taken from the
    // names "a" and "b", so the test expects the removal to work in that same order.
    const auto packages = readInstalledReceipts (base);
    ASSERT_EQ (packages.size(), 2u);
    const auto later = packages[1].folder;
    const auto laterBefore = receiptBytes (later);
    ScopedContentFileMoves moves;
    moves.replaceThrough ([&] (const juce::File& target, const juce::File& replacement, const juce::File& backup) {
        // Unlike a move handler, which answers 0 to let the move happen, this one carries out the
        // earlier package's replacement itself by calling systemReplace.
        return target.getParentDirectory() == later ? ENOSPC : ScopedContentFileMoves::systemReplace (target, replacement, backup);
    });

    EXPECT_EQ (failureOfRemoval(), contentText::receiptNotUpdated (ENOSPC).toStdString());

    const auto earlier = packages[0].folder;
    // A finished package is not rolled back when a later one fails. Each package is changed as a
    // unit of its own, so both still agree with their receipts.
    EXPECT_EQ (receiptValues (earlier, "items", "id"), juce::StringArray ("preset.0"));
    EXPECT_FALSE (skinFolderOf (earlier).exists());
    EXPECT_EQ (receiptBytes (later), laterBefore);
    EXPECT_TRUE (skinFolderOf (later).isDirectory());
    for (const auto& folder : { first, second })
        EXPECT_EQ (ledgerFailure (folder), "");
    EXPECT_EQ (rootNames(), "a, b");
}

TEST_F (SkinRemoval, ADamagedReceiptFailsTheRemovalWithItsReadersSentence)
{
    const auto package = installSkinPackage ("a", kSkin, 1);
    // The edit comes before the text is taken, so the comparison below is with the damaged
    // receipt, which has to stay as it is.
    editReceipt (package, [] (juce::var& receipt) { receipt.getDynamicObject()->setProperty ("version", 2); });
    const auto before = receiptBytes (package);

    EXPECT_EQ (failureOfRemoval(), contentText::kInvalidReceipt);
    EXPECT_EQ (receiptBytes (package), before);
    EXPECT_TRUE (skinFolderOf (package).isDirectory());
}

TEST_F (SkinRemoval, AnUnsafeItemPathRemovesNothing)
{
    const auto package = installSkinPackage ("a", kSkin, 1);
    // Seen from the package folder, "../a" leads back to the package itself, so following it would
    // move the presets along with the skin.
    editReceipt (package, [] (juce::var& receipt) { receipt["items"][0].getDynamicObject()->setProperty ("path", "../a"); });
    const auto before = receiptBytes (package);

    EXPECT_EQ (failureOfRemoval(), std::string (contentText::kAmbiguousContentPath) + "../a");
    EXPECT_EQ (receiptBytes (package), before);
    EXPECT_EQ (rootNames(), "a");
}

TEST_F (SkinRemoval, TheContentRootThatCannotBeCreatedIsReported)
{
    installBankSkin ("Bank", kSkin);
    // A plain file at the root's path keeps a folder from being created there. retireFolder is
    // called directly, so no other step of a removal can fail first.
    root().replaceWithText ("a file where the content root belongs");
    EXPECT_EQ (failureOf ([&] { retireFolder (base.getChildFile ("Bank/.quorvane-skin"), root(), false); }),
               contentText::kSkinFolderUnavailable);
}

TEST_F (SkinRemoval, OfTwoRemovalsInTwoProcessesOneProceedsAndTheOtherIsToldTheLibraryIsBusy)
{
    const auto package = installSkinPackage ("a", kSkin, 1);
    const test::ScopedLockFile lockFile (LibraryLock::lockNameFor (base.getFullPathName()));
    test::TestChildProcess child ("removeSkinSlowly", { base.getFullPathName(), kSkinId });
    // The child posts "moving" from inside its first folder move, so its removal is surely under
    // way before this process tries its own.
    ASSERT_TRUE (child.waitFor ("moving", 30000)) << child.output();

    EXPECT_EQ (failureOfRemoval(), contentText::kLibraryBusy);

    // The release has to precede the wait for the result, because the child stays in its move
    // until it arrives.
    child.mailbox().post ("release");
    EXPECT_EQ (child.waitFor ("result", 30000).value_or ("none"), "removed") << child.output();
    EXPECT_EQ (receiptValues (package, "items", "id"), juce::StringArray ("preset.0"));
}
} // namespace
} // namespace tarvelo::state

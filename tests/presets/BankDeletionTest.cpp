/*
 * Covers deleting a preset bank in its two steps: an inspection yields a confirmation record, and
 * the deletion compares the bank with that record before it acts. A user bank is moved into a
 * recovery folder beside a receipt, while a bank installed from a content package stays in place
 * and has its presets marked hidden. The tests share the BankLibrary fixture; files that its first
 * list should include are written before start(). Refusals are matched by their full message, and
 * tree snapshots show whether anything moved.
 */
#include "presets/PresetManager.h"

#include "content/ContentPaths.h"
#include "content/LibraryLock.h"
#include "content/integrity/Sha256Digests.h"
#include "presets/PresetCuration.h"
#include "support/BankLibraryFixture.h"
#include "support/ContentLibraryFixture.h"
#include "support/ScopedLockFile.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvelo::state
{
namespace
{
using test::BankLibrary;
using test::writePreset;

// These texts are compared whole, so a change of wording in the manager has to be repeated here.
const juce::String kWait ("Wait for the current library operation to finish.");
const juce::String kBuiltIn ("Built-in library collections cannot be deleted.");
const juce::String kSelect ("Select a named user bank.");
const juce::String kNotUser ("This bank includes factory, linked, or legacy files and cannot be deleted as a user bank.");
const juce::String kGone ("That user bank no longer exists.");
const juce::String kMixed ("This bank mixes installed library and edited user presets. Hide the library presets or "
                           "move the edited copies to a separate bank first.");
const juce::String kChanged ("This bank changed after the confirmation opened. Review the bank and try again.");
const juce::String kUnconfirmed ("This bank has new or duplicate files that were not in the confirmation. Rescan and "
                                 "review its files before deleting it.");
const juce::String kInstalledChanged ("This installed bank changed after confirmation. Rescan and review it before "
                                      "removing it.");
const juce::String kRestore ("Close QUORVANE. Move each recovery file back to its original path, removing only the "
                             "final .deleted suffix, then rescan.");

// Folds an inspection into one string, either "deletable" or the refusal text, so that tables of
// cases can compare it directly.
juce::String inspectionOutcome (PresetManager& manager, const juce::String& bank)
{
    // Starts with a value other than the reset one in each field, so a refusal that leaves a field
    // alone is caught below.
    PresetManager::BankDeleteConfirmation confirmation { "stale", "stale", 9, true };
    juce::String error;
    if (manager.checkBankDeletable (bank, confirmation, error))
        return "deletable";
    EXPECT_TRUE (confirmation.bank.isEmpty() && confirmation.fingerprint.isEmpty() && confirmation.presetCount == 0
                 && ! confirmation.installed)
        << "the record is reset for " << bank;
    return error;
}

// Two presets of the bank "Bank" installed from a content package in the user folder's content root.
juce::File installLibraryBank (const juce::File& userFolder)
{
    // Both items name the bank "Bank"; the tests rely on there being exactly two.
    const std::vector<test::ContentLibraryFixture::PackageItem> items = {
        { int (ContentKind::presets), "keys.one", test::presetText ("Item keys.one", "KEYS", "Bank") },
        { int (ContentKind::presets), "keys.two", test::presetText ("Item keys.two", "KEYS", "Bank") },
    };
    // Only files are written here, so this has to run before the scan that is meant to list the
    // bank. The folder is returned for snapshots and edits.
    const auto folder = contentLibraryRoot (userFolder).getChildFile ("keys-package");
    test::ContentLibraryFixture::writePackage (folder, test::ContentLibraryFixture::receiptFor ("keys", items), items);
    return folder;
}

// A file that is absent or is not JSON gives a void value, not an exception.
juce::var parsedReceipt (const juce::File& recoveryFolder)
{
    return juce::JSON::parse (recoveryFolder.getChildFile ("RESTORE.json"));
}
} // namespace

TEST (BankDeletion, AnUnlinkedFileInAFolderIsAFileBelowItWithNoLinkOnTheWay)
{
    test::ScopedTempFolder temp;
    const auto folder = temp.file ("User");
    const auto file = folder.getChildFile ("PAD/One.quorvanepreset");
    writePreset (file, "One", "PAD");
    const auto outside = temp.file ("Outside/Two.quorvanepreset");
    writePreset (outside, "Two", "PAD");
    // createSymbolicLink is called on the target and takes the place of the new link; true lets it
    // replace something already there.
    ASSERT_TRUE (outside.createSymbolicLink (folder.getChildFile ("PAD/Linked.quorvanepreset"), true));
    ASSERT_TRUE (outside.getParentDirectory().createSymbolicLink (folder.getChildFile ("Elsewhere"), true));
    // Here the folder being searched is itself the link, so the path of an ordinary file below it
    // passes through one.
    ASSERT_TRUE (folder.createSymbolicLink (temp.file ("Link to User"), true));

    const struct
    {
        juce::File file, folder;
        bool unlinked;
    } cases[] = {
        { file, folder, true },
        { file, folder.getChildFile ("PAD"), true },
        { folder.getChildFile ("PAD"), folder, false },
        { folder.getChildFile ("PAD/Missing.quorvanepreset"), folder, false },
        { outside, folder, false },
        { folder.getChildFile ("PAD/Linked.quorvanepreset"), folder, false },
        { folder.getChildFile ("Elsewhere/Two.quorvanepreset"), folder, false },
        { temp.file ("Link to User/PAD/One.quorvanepreset"), temp.file ("Link to User"), false },
        { folder, folder, false },
    };
    // The answer depends on the pair, not on the file alone: One.quorvanepreset is accepted below
    // User and below PAD, but refused when User is reached through its link. Directories, absent
    // files and the folder itself are refused as well.
    for (const auto& c : cases)
        EXPECT_EQ (PresetManager::isUnlinkedFileInFolder (c.file, c.folder), c.unlinked)
            << c.file.getFullPathName() << " in " << c.folder.getFullPathName();
}

TEST (BankDeletion, InspectionRefusesCollectionsBadNamesForeignRowsAndMissingBanks)
{
    BankLibrary library;
    // "Shared Bank" has one factory and one user preset, so a single row from outside the user
    // folder has to be enough to refuse the whole bank.
    writePreset (library.folders.factory.getChildFile ("PAD/Shared.quorvanepreset"), "Shared", "PAD", "Shared Bank");
    writePreset (library.folders.user.getChildFile ("PAD/Mine.quorvanepreset"), "Mine", "PAD", "Shared Bank");
    writePreset (library.folders.legacy.getChildFile ("PAD/Old.quorvanepreset"), "Old", "PAD", "Old Bank");
    installLibraryBank (library.folders.user);
    // Spelled "bank" while the installed presets say "Bank": the mixed-bank refusal below also
    // proves that the two are grouped without regard to case.
    writePreset (library.folders.user.getChildFile ("KEYS/Edited.quorvanepreset"), "Edited", "KEYS", "bank");

    // Created directly, not through start(), to leave a moment in which the first list is not
    // ready and inspection has to ask the user to wait.
    library.processor = std::make_unique<TarveloAudioProcessor>();
    EXPECT_EQ (inspectionOutcome (library.manager(), BankLibrary::kBank), kWait) << "before the first list";
    ASSERT_TRUE (test::waitForInstalledScan (library.manager()));

    // The two long names sit on either side of the length limit: 65 characters are refused as a
    // name, while 64 pass that check and the bank is then found not to exist. The last row shows
    // that a bank is found whatever its case.
    const struct
    {
        juce::String bank, outcome;
    } cases[] = {
        { "user presets", kBuiltIn },
        { "USER PRESETS", kBuiltIn },
        { "QUORVANE Factory", kBuiltIn },
        { "all libraries", kBuiltIn },
        { "", kSelect },
        { juce::String::repeatedString ("b", 65), kSelect },
        { " Night Drive", kSelect },
        { "Night/Drive", kSelect },
        { "Shared Bank", kNotUser },
        { "Old Bank", kNotUser },
        { "Bank", kMixed },
        { "Morning Drive", kGone },
        { juce::String::repeatedString ("b", 64), kGone },
        { "NIGHT DRIVE", "deletable" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (inspectionOutcome (library.manager(), c.bank), c.outcome) << c.bank;

    // The flag alone turns the bank that was deletable in the last row into a refusal. It is
    // cleared again so the manager does not stay in the import state.
    library.manager().setImportRunningForTesting (true);
    EXPECT_EQ (inspectionOutcome (library.manager(), "NIGHT DRIVE"), kWait) << "during a bank import";
    library.manager().setImportRunningForTesting (false);
}

TEST (BankDeletion, TheConfirmationCountsTheBankAndFingerprintsItsFilesAndSkin)
{
    BankLibrary library;
    library.start();
    const auto confirmation = library.confirm ("night DRIVE");
    // The record keeps the caller's spelling, but the fingerprint below is the same for "Night
    // Drive", so the spelling asked for does not enter it.
    EXPECT_EQ (confirmation.bank, "night DRIVE");
    EXPECT_EQ (confirmation.presetCount, 3);
    EXPECT_FALSE (confirmation.installed);
    EXPECT_TRUE (isSha256Digest (confirmation.fingerprint)) << confirmation.fingerprint;
    EXPECT_EQ (library.confirm ("Night Drive").fingerprint, confirmation.fingerprint);

    const auto skinFile = library.skinFolder.getChildFile ("silver-console/skin.json");
    // Only the time moves and the contents stay the same, so the fingerprint has to cover
    // modification times, including those of skin files.
    skinFile.setLastModificationTime (skinFile.getLastModificationTime() + juce::RelativeTime::seconds (5));
    EXPECT_NE (library.confirm().fingerprint, confirmation.fingerprint) << "the skin is part of the inventory";
}

TEST (BankDeletion, DeletionRefusesABankThatChangedSinceItsConfirmation)
{
    const struct
    {
        const char* change;
        // The first runs before the first scan, the second between confirmation and deletion. An
        // empty function skips that step.
        std::function<void (BankLibrary&)> beforeStart, afterConfirmation;
        juce::String outcome;
    } cases[] = {
        { "a preset file added on disk", {},
          [] (BankLibrary& l) { writePreset (l.bankFolder.getChildFile ("PAD/0002.quorvanepreset"), "New", "PAD"); },
          kUnconfirmed },
        { "a duplicate the list dropped",
          [] (BankLibrary& l) { writePreset (l.bankFolder.getChildFile ("PAD/0009.quorvanepreset"), "Glass", "PAD"); },
          {}, kUnconfirmed },
        { "a listed file touched", {},
          [] (BankLibrary& l) {
              // Moves the time by five seconds without changing a byte; the deletion must still
              // treat the file as changed.
              l.loose.setLastModificationTime (l.loose.getLastModificationTime() + juce::RelativeTime::seconds (5));
          },
          kChanged },
        { "a listed preset added to the bank", {},
          [] (BankLibrary& l) {
              // Rewrites the preset of another bank so that it joins this one. After the rescan
              // the list itself differs from the confirmation, unlike the first case, where the
              // new file is on disk but not listed.
              writePreset (l.other, "Other", "PAD", BankLibrary::kBank);
              l.manager().rescanAsync (false);
              // A failed ASSERT inside a lambda leaves only the lambda, so the case still runs on
              // to its own checks.
              ASSERT_TRUE (test::waitForInstalledScan (l.manager()));
          },
          kChanged },
        { "a skin file touched", {},
          [] (BankLibrary& l) {
              const auto file = l.skinFolder.getChildFile ("silver-console/projection.json");
              file.setLastModificationTime (file.getLastModificationTime() + juce::RelativeTime::seconds (5));
          },
          kChanged },
        { "a listed preset moved to another bank in place", {},
          [] (BankLibrary& l) {
              // "Night Drivf" is as long as "Night Drive" and the old time is put back, so size
              // and time do not give the edit away. The deletion has to read the preset again to
              // notice that it now belongs to another bank.
              const auto time = l.first.getLastModificationTime();
              writePreset (l.first, "Glass", "PAD", "Night Drivf");
              l.first.setLastModificationTime (time);
          },
          "A bank preset changed on disk. Rescan and review the bank before deleting it." },
        { "a second skin for the bank", {},
          [] (BankLibrary& l) { test::ExpansionSkinFixture().write (l.bankFolder.getChildFile (".quorvane-skin")); },
          "Optional skin ownership is linked or ambiguous." },
        { "the bank's files gone", {},
          [] (BankLibrary& l) {
              // Removes the bank's files from both places they occupy. The rescan then drops the
              // bank from the list, so the answer is that it no longer exists, not that it
              // changed.
              l.folders.user.getChildFile ("LEAD").deleteRecursively();
              l.bankFolder.deleteRecursively();
              l.manager().rescanAsync (false);
              ASSERT_TRUE (test::waitForInstalledScan (l.manager()));
          },
          kGone },
    };
    for (const auto& c : cases)
    {
        // A new library for each case keeps one case's edits out of the next.
        BankLibrary library;
        if (c.beforeStart)
            c.beforeStart (library);
        library.start();
        const auto confirmation = library.confirm();
        if (c.afterConfirmation)
            c.afterConfirmation (library);
        // Taken after the case's own edit, so the comparisons below measure only what the refused
        // deletion did.
        const auto before = test::snapshotTree (library.folders.user);
        const auto listed = library.countInBank();

        EXPECT_EQ (library.deletionOutcome (confirmation), c.outcome) << c.change;
        EXPECT_EQ (test::snapshotTree (library.folders.user), before) << c.change;
        EXPECT_EQ (library.countInBank(), listed) << c.change;
        EXPECT_TRUE (library.recoveryFolders().isEmpty()) << c.change;
    }
}

TEST (BankDeletion, DeletionIsRefusedAtOnceWhileAnotherProcessHoldsTheLibraryLock)
{
    BankLibrary library;
    // The lock's name is derived from the user folder's path, and the child is given the same
    // path, so both processes contend for one lock.
    const test::ScopedLockFile lockFile (LibraryLock::lockNameFor (library.folders.user.getFullPathName()));
    library.start();
    const auto confirmation = library.confirm();

    test::TestChildProcess child ("holdLibraryLock", { library.folders.user.getFullPathName() });
    // The deletion must not be tried before the child reports that it holds the lock, or it could
    // succeed.
    ASSERT_EQ (child.waitFor ("entered", 30000).value_or ("none"), "held") << child.output();
    EXPECT_EQ (library.deletionOutcome (confirmation),
               "Another QUORVANE instance is changing this library. Please try again.");
    EXPECT_EQ (library.countInBank(), 3);
    child.mailbox().post ("release");
    // Waiting for the child to end makes sure the lock is free. The same confirmation then still
    // works, so the refused attempt left the bank as it was.
    EXPECT_EQ (child.waitForExit (30000), std::optional<juce::uint32> (0));
    EXPECT_EQ (library.deletionOutcome (confirmation), "deleted");
}

TEST (BankDeletion, AUserBankMovesIntoOneRecoveryFolderWithItsReceipt)
{
    BankLibrary library;
    library.start();
    // Maps relative paths to SHA-256 digests; the loop below uses it to prove that the moved files
    // kept their bytes.
    const auto before = test::snapshotTree (library.folders.user);
    ASSERT_EQ (library.deletionOutcome (library.confirm()), "deleted");
    EXPECT_EQ (library.countInBank(), 0) << "gone from the list before the rescan ends";
    // The one preset left is library.other, which belongs to a different bank.
    EXPECT_EQ (library.manager().getNumPresets(), 1);
    EXPECT_TRUE (library.manager().isScanning());

    const auto folders = library.recoveryFolders();
    ASSERT_EQ (folders.size(), 1);
    const auto recovery = folders[0];
    // The folder is named after the bank, followed by a dash and 32 lowercase hex digits; this
    // takes the part after the dash.
    const auto suffix = recovery.getFileName().fromFirstOccurrenceOf ("Night Drive-", false, false);
    EXPECT_TRUE (suffix.length() == 32 && suffix.containsOnly ("0123456789abcdef")) << recovery.getFileName();

    const auto text = recovery.getChildFile ("RESTORE.json").loadFileAsString();
    EXPECT_TRUE (text.containsChar ('\n')) << "indented";
    const auto receipt = parsedReceipt (recovery);
    auto* object = receipt.getDynamicObject();
    ASSERT_NE (object, nullptr) << text;
    juce::StringArray keys;
    for (const auto& property : object->getProperties())
        keys.add (property.name.toString());
    // Joined into one string so that the order of the keys is checked too.
    EXPECT_EQ (keys.joinIntoString (","), "bank,presets,restore,skin");
    EXPECT_EQ (receipt["bank"].toString(), "Night Drive");
    EXPECT_EQ (receipt["restore"].toString(), kRestore);
    EXPECT_EQ (receipt["skin"]["original"].toString(), library.skinFolder.getFullPathName());
    EXPECT_EQ (receipt["skin"]["recovery"].toString(), "optional-skin.deleted");

    const auto* presets = receipt["presets"].getArray();
    ASSERT_NE (presets, nullptr);
    ASSERT_EQ (presets->size(), 3);
    juce::StringArray originals;
    for (const auto& row : *presets)
    {
        const auto original = row["original"].toString(), path = row["recovery"].toString();
        originals.add (original);
        const juce::File source (original);
        // The recovery path repeats the path below the user folder with a suffix added:
        // PAD/A.quorvanepreset would become PAD/A.quorvanepreset.deleted. The folders therefore
        // survive the move, and a file's old place can be read from its new one.
        EXPECT_EQ (path, source.getRelativePathFrom (library.folders.user) + ".deleted");
        EXPECT_FALSE (source.exists()) << original;
        EXPECT_EQ (sha256HexOfFile (recovery.getChildFile (path)),
                   before.at (source.getRelativePathFrom (library.folders.user)))
            << path;
    }
    // The order of the receipt's rows is not part of this check, so both lists are sorted before
    // they are compared.
    originals.sort (false);
    juce::StringArray expected { library.second.getFullPathName(), library.first.getFullPathName(),
                                 library.loose.getFullPathName() };
    expected.sort (false);
    EXPECT_EQ (originals, expected);
    EXPECT_TRUE (recovery.getChildFile ("optional-skin.deleted/package.json").existsAsFile());

    EXPECT_FALSE (library.bankFolder.exists()) << "emptied bank folder removed";
    // The folders around the skin and the loose preset are emptied by the move as well and have to
    // go, while the other bank's preset stays where it was.
    EXPECT_FALSE (library.skinFolder.getParentDirectory().exists());
    EXPECT_FALSE (library.loose.getParentDirectory().exists());
    EXPECT_TRUE (library.other.existsAsFile());

    // Checked again after the rescan, which would list the bank once more if it still found its
    // files.
    ASSERT_TRUE (test::waitForInstalledScan (library.manager()));
    EXPECT_EQ (library.countInBank(), 0);
}

TEST (BankDeletion, TheUserFolderStaysWhenTheDeletedBankWasAllItHeld)
{
    BankLibrary library;
    // Leaves nothing but the bank in the user folder, so removing emptied folders could climb all
    // the way up to it.
    library.other.getParentDirectory().deleteRecursively();
    library.start();
    ASSERT_EQ (library.deletionOutcome (library.confirm()), "deleted");
    EXPECT_TRUE (library.folders.user.isDirectory());
    // An empty tree also shows that the recovery folder and its receipt are kept outside the user
    // folder.
    EXPECT_TRUE (test::snapshotTree (library.folders.user).empty());
}

TEST (BankDeletion, FollowingTheReceiptByHandBringsTheBankBackAsItWas)
{
    BankLibrary library;
    library.start();
    const auto confirmation = library.confirm();
    const auto before = test::snapshotTree (library.folders.user);
    ASSERT_EQ (library.deletionOutcome (confirmation), "deleted");
    ASSERT_TRUE (test::waitForInstalledScan (library.manager()));

    const auto recovery = library.recoveryFolders()[0];
    const auto receipt = parsedReceipt (recovery);
    // Does by hand what the receipt's restore text asks for. The parent is created first because
    // the deletion removes the folders it empties, and a move needs an existing target folder.
    const auto moveBack = [] (const juce::File& from, const juce::File& to) {
        to.getParentDirectory().createDirectory();
        EXPECT_TRUE (from.moveFileTo (to)) << from.getFullPathName();
    };
    for (const auto& row : *receipt["presets"].getArray())
    {
        const auto path = row["recovery"].toString();
        ASSERT_TRUE (path.endsWith (".deleted")) << path;
        // ".deleted" has eight characters, so only that last suffix is cut and the preset's own
        // extension stays.
        moveBack (recovery.getChildFile (path), library.folders.user.getChildFile (path.dropLastCharacters (8)));
    }
    // The skin's recovery name is fixed and says nothing of its old place, so the target comes
    // from the receipt's "original" path.
    moveBack (recovery.getChildFile (receipt["skin"]["recovery"].toString()), juce::File (receipt["skin"]["original"].toString()));
    library.manager().rescanAsync (false);
    ASSERT_TRUE (test::waitForInstalledScan (library.manager()));

    EXPECT_EQ (test::snapshotTree (library.folders.user), before);
    EXPECT_EQ (library.countInBank(), 3);
    // Both directions have to be moves that keep file times: a copy with a new time would change
    // the fingerprint, as the touched-file cases above show.
    const auto again = library.confirm();
    EXPECT_EQ (again.fingerprint, confirmation.fingerprint) << "same files, identities, sizes and times";
}

TEST (BankDeletion, AnInstalledBankIsHiddenInOneCurationChangeAndNothingMoves)
{
    BankLibrary library;
    const auto package = installLibraryBank (library.folders.user);
    library.start();
    // Digests of the package before the deletion; the equal snapshot below proves that hiding did
    // not write into it.
    const auto content = test::snapshotTree (package);
    const auto confirmation = library.confirm ("bank");
    EXPECT_TRUE (confirmation.installed);
    EXPECT_EQ (confirmation.presetCount, 2);

    ASSERT_EQ (library.deletionOutcome (confirmation), "deleted");
    EXPECT_EQ (test::snapshotTree (package), content);
    EXPECT_TRUE (library.recoveryFolders().isEmpty());
    // Hidden presets remain in the manager's list with a flag, so they are counted there instead
    // of being expected to vanish.
    int hidden = 0;
    for (int i = 0; i < library.manager().getNumPresets(); ++i)
        if (library.manager().getPreset (i).bank == "Bank")
        {
            EXPECT_TRUE (library.manager().getPreset (i).hidden);
            ++hidden;
        }
    EXPECT_EQ (hidden, 2);
    // The choice is stored in a file in the user folder, with one row in "hidden" for each of the
    // two presets.
    const auto curation = juce::JSON::parse (library.folders.user.getChildFile (kCurationFileName));
    ASSERT_NE (curation["hidden"].getArray(), nullptr);
    EXPECT_EQ (curation["hidden"].getArray()->size(), 2);
    EXPECT_EQ (library.countInBank(), 3) << "the user bank is untouched";
}

TEST (BankDeletion, AnInstalledBankWhoseFileNoLongerMatchesItsDigestIsNotHidden)
{
    BankLibrary library;
    const auto package = installLibraryBank (library.folders.user);
    // Replaces one item after the receipt recorded its digest, but before the first scan. The
    // confirmation therefore already covers the altered file, and only comparing it with its
    // recorded digest can refuse the deletion.
    writePreset (package.getChildFile ("items/1.quorvanepreset"), "Item keys.2", "KEYS", "Bank");
    library.start();
    const auto confirmation = library.confirm ("Bank");
    ASSERT_TRUE (confirmation.installed);
    EXPECT_EQ (library.deletionOutcome (confirmation), kInstalledChanged);
    // No preset may be hidden, not even the package's intact item: the change applies to the whole
    // bank or not at all.
    for (int i = 0; i < library.manager().getNumPresets(); ++i)
        EXPECT_FALSE (library.manager().getPreset (i).hidden);
    // The refusal must come before anything is saved, so the curation file is not even created.
    EXPECT_FALSE (library.folders.user.getChildFile (kCurationFileName).exists());
}
} // namespace tarvelo::state

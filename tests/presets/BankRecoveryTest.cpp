/*
 * Tests what deleting a bank does to the disk when something goes wrong part way. A replaceable
 * move function counts its calls, fails at a chosen one and can run a hook first, so a test can
 * stop the deletion at an exact step and watch the undo. Each case starts a library, obtains the
 * confirmation, then arranges the failure and compares the outcome text, the user folder and the
 * recovery folders. A final test checks the planned destinations directly, without a library.
 */
#include "presets/BankRecovery.h"

#include "platform/FileMoves.h"
#include "presets/PresetFileWrite.h"
#include "presets/PresetManager.h"
#include "support/BankLibraryFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

namespace tarvelo::state
{
namespace
{
using test::BankLibrary;

const juce::String kRestored ("The bank could not be removed. All moved presets and skin files were restored.");
// Only the beginning of the message; the recovery folder's full path follows it.
const juce::String kPartly ("The bank could not be fully removed or restored. Retained files and RESTORE.json are in ");

constexpr int kBankMoves = 4; // three presets, then the skin folder

// The platform's move, failing at one call and recording what it moved.
struct FailingMove
{
    // Counts from 1, because calls is raised before it is compared; 0 makes no call fail.
    int failAt = 0;
    int failure = EACCES;
    // Runs before calls is raised, so during the third call it still sees 2.
    std::function<void (const juce::File& source, const juce::File& destination)> beforeCall;
    int calls = 0;
    std::vector<juce::File> movedSources;

    int operator() (const juce::File& source, const juce::File& destination)
    {
        if (beforeCall)
            beforeCall (source, destination);
        // Only the one matching call fails. Later calls use the real move, which lets the undo
        // work.
        if (++calls == failAt)
            return failure;
        const int result = platform::moveWithoutReplacing (source, destination);
        // Keeps the sources of forward moves only; moves made after the failing call belong to the
        // undo and are left out.
        if (result == 0 && calls < failAt)
            movedSources.push_back (source);
        return result;
    }
};

void installMove (BankLibrary& library, std::shared_ptr<FailingMove> move)
{
    // The installed function shares ownership of the move, so the test can read its counters after
    // the deletion.
    library.manager().bankDeletionFiles.move = [move] (const juce::File& s, const juce::File& d) { return (*move) (s, d); };
}
} // namespace

TEST (BankRecovery, AMoveThatFailsPutsBackEveryMovedFileAndRemovesTheRecoveryFolder)
{
    // A move across file systems fails like any other: it is undone, never copied.
    const struct
    {
        int failAt, failure;
    } cases[] = { { 1, EACCES }, { 2, EXDEV }, { 3, EEXIST }, { kBankMoves, EXDEV } };
    for (const auto [failAt, failure] : cases)
    {
        BankLibrary library;
        library.start();
        const auto confirmation = library.confirm();
        const auto before = test::snapshotTree (library.folders.user);
        auto move = std::make_shared<FailingMove>();
        move->failAt = failAt;
        move->failure = failure;
        installMove (library, move);

        EXPECT_EQ (library.deletionOutcome (confirmation), kRestored) << failAt;
        // With failAt at 3 there are two good moves, one failed move and two moves back, which
        // makes 5.
        EXPECT_EQ (move->calls, 2 * failAt - 1) << "every made move was undone";
        EXPECT_EQ (test::snapshotTree (library.folders.user), before) << failAt;
        EXPECT_TRUE (library.recoveryFolders().isEmpty()) << failAt;
        EXPECT_EQ (library.countInBank(), 3) << failAt;
        // A complete restore leaves the library as it was, so no scan is expected here, unlike
        // after a partial one.
        EXPECT_FALSE (library.manager().isScanning()) << failAt;
    }
}

TEST (BankRecovery, AFileThatAppearsAtAFormerPathIsLeftAloneAndTheReceiptStays)
{
    const juce::String intruderText ("appeared during the undo");
    const struct
    {
        const char* when;
        bool beforeUndo; // seen by the free-path test, else met by the no-replace move itself
        // The third move fails after two files have gone. An intruder planted before the undo is
        // seen by the free-path test, so only the other file is moved back, giving 3 + 1 calls.
        // One planted during the first move back lets that call run and be refused, and the other
        // file follows, giving 3 + 2.
        int calls;       // three forward moves, then the moves back that were tried
    } cases[] = { { "before the undo", true, 4 }, { "at the move back", false, 5 } };

    for (const auto& c : cases)
    {
        BankLibrary library;
        library.start();
        const auto confirmation = library.confirm();
        auto move = std::make_shared<FailingMove>();
        move->failAt = 3;
        juce::File intruder;
        // Captures a raw pointer because the hook is stored inside the FailingMove itself; a
        // shared pointer would form a cycle and keep the object alive.
        move->beforeCall = [&, raw = move.get()] (const juce::File& source, const juce::File& destination) {
            // The failing call is recognised by calls being one below failAt, and the first move
            // back by calls being equal to it, since the hook comes before the increment.
            const bool failing = raw->calls + 1 == raw->failAt, firstBack = raw->calls == raw->failAt;
            // Once the intruder is placed, later calls pass through without planting another.
            if (intruder != juce::File() || ! (c.beforeUndo ? failing : firstBack))
                return;
            // Before the undo, the chosen path is where the last moved file came from; during it,
            // the path the current move is about to fill.
            intruder = c.beforeUndo ? raw->movedSources.back() : destination;
            EXPECT_FALSE (intruder.exists()) << source.getFullPathName();
            intruder.replaceWithText (intruderText, false, false, nullptr);
        };
        installMove (library, move);

        const auto outcome = library.deletionOutcome (confirmation);
        const auto folders = library.recoveryFolders();
        ASSERT_EQ (folders.size(), 1) << c.when;
        EXPECT_EQ (outcome, kPartly + folders[0].getFullPathName()) << c.when;
        EXPECT_EQ (intruder.loadFileAsString(), intruderText) << c.when;
        EXPECT_TRUE (folders[0].getChildFile ("RESTORE.json").existsAsFile()) << c.when;
        EXPECT_EQ (folders[0].findChildFiles (juce::File::findFiles, true, "*.deleted").size(), 1)
            << "only the file that could not go back stays, " << c.when;
        EXPECT_EQ (move->calls, c.calls) << c.when;
        EXPECT_TRUE (library.manager().isScanning()) << "a rescan shows what is left, " << c.when;
        // Lets the rescan finish before the library of this case is destroyed.
        EXPECT_TRUE (test::waitForInstalledScan (library.manager()));
    }
}

TEST (BankRecovery, NothingMovesWhenTheReceiptOrTheRecoveryRootCannotBeMade)
{
    const juce::String kReceipt ("The bank recovery receipt could not be saved. No presets were removed.");
    const juce::String kRoot ("The deleted-bank recovery folder could not be created. No presets were removed.");
    const struct
    {
        const char* failure;
        std::function<void (BankLibrary&)> arrange;
        juce::String outcome;
    } cases[] = {
        { "the receipt does not read back",
          [] (BankLibrary& l) {
              l.manager().bankDeletionFiles.writeReceipt = [] (const juce::File& destination, const juce::String& text) {
                  // The extra character is added to the file after it is written, so its content
                  // no longer equals the receipt text.
                  return writePresetFileAtomically (destination, text,
                                                    [] (const juce::File& written) { written.appendText ("x"); });
              };
          },
          kReceipt },
        { "the recovery root is a file",
          [] (BankLibrary& l) { l.recoveryRoot().replaceWithText ("not a folder", false, false, nullptr); }, kRoot },
        { "the recovery root is a link",
          [] (BankLibrary& l) {
              const auto target = l.folders.temp.file ("Elsewhere");
              target.createDirectory();
              // The link leads to a real, empty folder, so a test for a directory alone would
              // accept it; the link has to be detected as such.
              ASSERT_TRUE (target.createSymbolicLink (l.recoveryRoot(), true));
          },
          kRoot },
    };
    for (const auto& c : cases)
    {
        BankLibrary library;
        library.start();
        const auto confirmation = library.confirm();
        // Arranged after the confirmation, so that the failure is met by the deletion itself.
        c.arrange (library);
        const auto before = test::snapshotTree (library.folders.user);
        auto move = std::make_shared<FailingMove>();
        installMove (library, move);

        EXPECT_EQ (library.deletionOutcome (confirmation), c.outcome) << c.failure;
        EXPECT_EQ (move->calls, 0) << c.failure;
        EXPECT_EQ (test::snapshotTree (library.folders.user), before) << c.failure;
        EXPECT_EQ (library.countInBank(), 3) << c.failure;
        // When the root is a file or a link there is no proper folder to list, so the check is
        // left out.
        if (library.recoveryRoot().isDirectory() && ! library.recoveryRoot().isSymbolicLink())
            EXPECT_TRUE (library.recoveryFolders().isEmpty()) << "no recovery folder is left, " << c.failure;
        // Nothing may have been written through the link; in the other cases the folder does not
        // exist and the list is empty as well.
        EXPECT_TRUE (library.folders.temp.file ("Elsewhere").findChildFiles (juce::File::findFilesAndDirectories, true).isEmpty());
    }
}

TEST (BankRecovery, ThePlanNamesEachFileBelowTheUserFolderAndTheSkinLast)
{
    const juce::File user ("/data/User"), recovery ("/data/Deleted QUORVANE Banks/B-0");
    // The paths need not exist for the presets, which are planned from their names alone.
    const auto plan = planBankRecovery ({ user.getChildFile ("B/PAD/0000.quorvanepreset"), user.getChildFile ("x.quorvanepreset") },
                                        juce::File ("/data/User/b/.quorvane-skin"), user, recovery);
    ASSERT_EQ (plan.size(), 2u) << "a skin folder that does not exist is not planned";
    // The path below the user folder is kept and ".deleted" is added after the full name, so files
    // from different folders do not collide.
    EXPECT_EQ (plan[0].destination, recovery.getChildFile ("B/PAD/0000.quorvanepreset.deleted"));
    EXPECT_EQ (plan[1].destination, recovery.getChildFile ("x.quorvanepreset.deleted"));
    // The recovery root is a sibling of the user folder, not a child, so snapshots of the user
    // folder do not include it.
    EXPECT_EQ (bankRecoveryRoot (user), juce::File ("/data/Deleted QUORVANE Banks"));
}
} // namespace tarvelo::state

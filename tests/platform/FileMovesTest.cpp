/*
 * Checks moveWithoutReplacing and replaceKeepingBackup on real files while some of their system
 * calls are swapped. The calls sit in the shared table that fileMoveCalls returns. RecordedCalls
 * installs a folder sync that logs each path before doing the real work and, on request, a rename
 * or hard link that refuses; its destructor puts the system's calls back. Outcomes are read from
 * the returned errno, the files on disk and the list of synced folders.
 */
#include "platform/FileMoves.h"

#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace tarvelo::platform
{
namespace
{
// The system calls for one test, with every folder sync recorded and the chosen calls refusing.
class RecordedCalls
{
public:
    // The stored lambda keeps `this`, so the object has to stay in place for as long as the table
    // holds it. Two of them alive at once would overwrite each other's entries.
    RecordedCalls()
    {
        auto& calls = fileMoveCalls();
        calls.syncFolder = [this] (const std::string& folder) {
            synced.push_back (folder);
            // The real sync still runs and its result is passed on, so the code under test sees a
            // true failure if there is one.
            return systemFileMoveCalls().syncFolder (folder);
        };
    }
    // Resetting the whole table also undoes the refusals set below. As a destructor it runs even
    // when a failed ASSERT leaves the test early.
    ~RecordedCalls() { fileMoveCalls() = systemFileMoveCalls(); }
    // A copy's destructor would reset the table while the first object still relies on it.
    RecordedCalls (const RecordedCalls&) = delete;
    RecordedCalls& operator= (const RecordedCalls&) = delete;

    // renameat2 answers EINVAL, as on file systems that lack the no-replace flag.
    void withoutNoReplaceFlag()
    {
        fileMoveCalls().renameNoReplace = [this] (const std::string&, const std::string&) {
            ++flagRefusals;
            return EINVAL;
        };
    }

    // EPERM is what link() reports on file systems that have no hard links.
    void withoutHardLinks()
    {
        fileMoveCalls().hardLink = [] (const std::string&, const std::string&) { return EPERM; };
    }

    // Paths in call order, repeats included, so a test can check the sequence as well as the set.
    std::vector<std::string> synced;
    // Shows that the flagged rename was really tried before the other way was taken.
    int flagRefusals = 0;
};

std::string pathOf (const juce::File& file) { return file.getFullPathName().toStdString(); }

juce::File writeText (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    // No UTF-16, no byte order mark and line ends left alone: the bytes on disk are exactly those
    // of `text`.
    file.replaceWithText (text, false, false, nullptr);
    return file;
}

// An empty folder is a case of its own because a plain rename() may replace an empty folder with
// another folder, while it refuses one that has content.
enum class Existing
{
    file,
    emptyFolder,
    folderWithFile
};

void makeExisting (const juce::File& destination, Existing kind)
{
    if (kind == Existing::file)
        writeText (destination, "kept");
    else
        destination.createDirectory();
    if (kind == Existing::folderWithFile)
        writeText (destination.getChildFile ("inside.txt"), "kept");
}

bool isUnchanged (const juce::File& destination, Existing kind)
{
    if (kind == Existing::file)
        return destination.loadFileAsString() == "kept";
    // The count matters: a source moved into the folder, instead of being refused, would leave it
    // a folder but no longer empty.
    if (kind == Existing::emptyFolder)
        return destination.isDirectory() && destination.getNumberOfChildFiles (juce::File::findFilesAndDirectories) == 0;
    return destination.getChildFile ("inside.txt").loadFileAsString() == "kept";
}
} // namespace

TEST (FileMoves, AMoveOntoAnExistingFileOrFolderFailsAndChangesNeitherWithOrWithoutTheFlag)
{
    // Twelve combinations, each with its own temporary folder and a freshly set call table.
    for (const bool flagMissing : { false, true })
        for (const auto existing : { Existing::file, Existing::emptyFolder, Existing::folderWithFile })
            for (const bool sourceIsFolder : { false, true })
            {
                SCOPED_TRACE (testing::Message() << "flag missing " << flagMissing << ", existing " << int (existing)
                                                 << ", source folder " << sourceIsFolder);
                test::ScopedTempFolder temp;
                RecordedCalls calls;
                if (flagMissing)
                    calls.withoutNoReplaceFlag();
                // For a folder source the file is written first and its parent is what gets moved.
                const auto source = sourceIsFolder ? writeText (temp.file ("source/a.txt"), "moving").getParentDirectory()
                                                   : writeText (temp.file ("source.txt"), "moving");
                const auto destination = temp.file ("destination");
                makeExisting (destination, existing);

                EXPECT_EQ (moveWithoutReplacing (source, destination), EEXIST);
                EXPECT_TRUE (isUnchanged (destination, existing));
                EXPECT_TRUE (source.exists());
                // With the flag missing, the refusing call is made exactly once and EEXIST must
                // then come from the other way of moving.
                EXPECT_EQ (calls.flagRefusals, flagMissing ? 1 : 0);
                // A refused move changes no folder, so there is nothing to sync.
                EXPECT_TRUE (calls.synced.empty());
            }
}

TEST (FileMoves, AMoveSyncsTheDestinationFolderAndTheSourceFolderWhenItDiffers)
{
    for (const bool flagMissing : { false, true })
    {
        SCOPED_TRACE (flagMissing);
        test::ScopedTempFolder temp;
        RecordedCalls calls;
        if (flagMissing)
            calls.withoutNoReplaceFlag();
        const auto folder = writeText (temp.file ("from/skin/package.json"), "{}").getParentDirectory();
        const auto across = temp.file ("to/.retired-1");
        temp.file ("to").createDirectory();

        ASSERT_EQ (moveWithoutReplacing (folder, across), 0);
        EXPECT_EQ (across.getChildFile ("package.json").loadFileAsString(), "{}");
        EXPECT_FALSE (folder.exists());
        // The vector fixes the order: the folder that gains the entry comes first, then the one
        // that lost it.
        EXPECT_EQ (calls.synced, (std::vector<std::string> { pathOf (temp.file ("to")), pathOf (temp.file ("from")) }));

        // Start a new list for the second move. Source and destination now share one parent, which
        // must be synced once and not twice.
        calls.synced.clear();
        ASSERT_EQ (moveWithoutReplacing (across, temp.file ("to/back")), 0);
        EXPECT_EQ (calls.synced, std::vector<std::string> { pathOf (temp.file ("to")) });
    }
}

TEST (FileMoves, AMoveOfAMissingSourceReportsItsErrnoAndSyncsNothing)
{
    test::ScopedTempFolder temp;
    RecordedCalls calls;
    EXPECT_EQ (moveWithoutReplacing (temp.file ("missing"), temp.file ("destination")), ENOENT);
    EXPECT_TRUE (calls.synced.empty());
}

TEST (FileMoves, AReplacementKeepsTheOldBytesAsBackupWithOrWithoutHardLinks)
{
    for (const bool hardLinks : { true, false })
    {
        SCOPED_TRACE (hardLinks);
        test::ScopedTempFolder temp;
        RecordedCalls calls;
        if (! hardLinks)
            calls.withoutHardLinks();
        const auto target = writeText (temp.file ("root/package/install.json"), "old receipt");
        const auto replacement = writeText (temp.file ("root/.receipt-1"), "new receipt");
        const auto backup = temp.file ("root/.skin-removal-recovery-1");

        ASSERT_EQ (replaceKeepingBackup (target, replacement, backup), 0);
        EXPECT_EQ (target.loadFileAsString(), "new receipt");
        EXPECT_EQ (backup.loadFileAsString(), "old receipt");
        // The replacement is moved into place, not copied, so its old name is gone.
        EXPECT_FALSE (replacement.exists());
        const auto root = pathOf (temp.file ("root")), package = pathOf (temp.file ("root/package"));
        // root holds the backup and the replacement, and package holds the target. root is
        // therefore expected twice, before and after the target's folder, and the order must be
        // the same without hard links.
        EXPECT_EQ (calls.synced, (std::vector<std::string> { root, package, root }));
    }
}

TEST (FileMoves, AReplacementRefusesAnExistingBackupAndLeavesTheTargetAlone)
{
    test::ScopedTempFolder temp;
    RecordedCalls calls;
    const auto target = writeText (temp.file ("install.json"), "old receipt");
    const auto replacement = writeText (temp.file (".receipt-1"), "new receipt");
    const auto backup = writeText (temp.file (".skin-removal-recovery-1"), "someone else's");

    // A taken backup name stops the replacement before any step that changes a folder: all three
    // files stay as they were and no sync is logged.
    EXPECT_EQ (replaceKeepingBackup (target, replacement, backup), EEXIST);
    EXPECT_EQ (target.loadFileAsString(), "old receipt");
    EXPECT_EQ (backup.loadFileAsString(), "someone else's");
    EXPECT_TRUE (replacement.exists());
    EXPECT_TRUE (calls.synced.empty());
}
} // namespace tarvelo::platform

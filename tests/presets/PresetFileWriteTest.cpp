/*
 * Checks that a preset file is replaced by the complete new text or left as it was. The writer
 * prepares a temporary file, and an optional callback receives that file before it is verified,
 * which lets the tests damage it. After each failure the folder must hold the old content and no
 * leftover file.
 */
#include "presets/PresetFileWrite.h"

#include "presets/PresetTexts.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace tarvelo::state
{
namespace
{
namespace texts = presetTexts;

// Every file in the folder, hidden ones included.
juce::StringArray filesIn (const juce::File& folder)
{
    // Folders are listed too. The names are sorted because the order of a directory listing is not
    // fixed.
    juce::StringArray names;
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false))
        names.add (f.getFileName());
    names.sort (false);
    return names;
}

// Writes larger than `bytes` fail with EFBIG for the scope instead of raising SIGXFSZ.
class ScopedFileSizeLimit
{
public:
    // The signal is ignored before the limit drops, as its default action would end the process.
    // Lowering just the soft limit lets the destructor raise it again. Both settings apply to the
    // whole process, so the scope should stay short.
    explicit ScopedFileSizeLimit (rlim_t bytes)
    {
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        getrlimit (RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        setrlimit (RLIMIT_FSIZE, &limited);
    }
    // Undone in reverse, so the low limit is never in force with the previous handler.
    ~ScopedFileSizeLimit()
    {
        setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

private:
    rlimit previous {};
    void (*previousHandler) (int) = nullptr;
};
} // namespace

TEST (PresetFileWrite, ReplacesTheDestinationWithTheVerifiedText)
{
    test::ScopedTempFolder folder;
    const auto destination = folder.file ("Pad.quorvanepreset");
    // The accented letter takes two bytes, so the size check below compares bytes and not
    // characters.
    const juce::String text (juce::CharPointer_UTF8 ("<r name=\"Caf\xc3\xa9\"/>\n"));
    ASSERT_TRUE (writePresetFileAtomically (destination, text).wasOk());
    juce::MemoryBlock written;
    destination.loadFileAsData (written);
    EXPECT_EQ (written.toString(), text);
    EXPECT_EQ (written.getSize(), text.getNumBytesAsUTF8()); // no byte-order mark
    EXPECT_EQ (filesIn (folder.root), juce::StringArray ("Pad.quorvanepreset"));
}

TEST (PresetFileWrite, FailuresLeaveTheDestinationAndNoTemporaryFile)
{
    test::ScopedTempFolder folder;
    const auto destination = folder.file ("Pad.quorvanepreset");
    destination.replaceWithText ("old content");

    const auto folderInTheWay = folder.file ("Folder.quorvanepreset");
    folderInTheWay.createDirectory();
    EXPECT_EQ (writePresetFileAtomically (folderInTheWay, "x").getErrorMessage(), texts::kFolderInTheWay);
    EXPECT_EQ (folderInTheWay.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

    // The first callback replaces the text and the second leaves a correct beginning, "new", so
    // the check must notice a short file as well as a different one.
    const auto corrupt = [] (const juce::File& temporary) { temporary.replaceWithText ("changed"); };
    EXPECT_EQ (writePresetFileAtomically (destination, "new content", corrupt).getErrorMessage(), texts::kSaveCheckFailed);
    const auto truncate = [] (const juce::File& temporary) { temporary.replaceWithText ("new"); };
    EXPECT_EQ (writePresetFileAtomically (destination, "new content", truncate).getErrorMessage(), texts::kSaveCheckFailed);
    {
        // The text has 11 bytes and the limit allows 4, so the write itself fails before any
        // check.
        ScopedFileSizeLimit limit (4);
        EXPECT_EQ (writePresetFileAtomically (destination, "new content").getErrorMessage(), texts::kIncompleteWrite);
    }
    // The parent folder does not exist, and the writer reports that instead of creating it.
    EXPECT_EQ (writePresetFileAtomically (folder.file ("missing/Pad.quorvanepreset"), "x").getErrorMessage(),
               texts::kNoTemporaryFile);

    // Checked once, after all the failed attempts.
    EXPECT_EQ (destination.loadFileAsString(), "old content");
    EXPECT_EQ (filesIn (folder.root), juce::StringArray ("Folder.quorvanepreset", "Pad.quorvanepreset"));
}
} // namespace tarvelo::state

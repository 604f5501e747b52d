/*
 * Builds archives from staged files and reads them back with juce::ZipFile to check entry order,
 * names and times. Adding a file only registers it; writeTo needs it to be there still, which the
 * second test shows by deleting it in between.
 */
#include "presets/BankArchiveWriter.h"

#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tarvelo::state
{
TEST (BankArchiveWriter, EntryTimesReadBackAsTheStagedFilesTimesInTwoSecondSteps)
{
    test::ScopedTempFolder temp;
    BankArchiveWriter writer;
    // Odd and even seconds, with both ends of the minute, to cover the rounding.
    const int seconds[] = { 0, 1, 30, 31, 32, 45, 59 };
    for (const int s : seconds)
    {
        const auto file = temp.file ("stage/" + juce::String (s));
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("entry " + juce::String (s));
        ASSERT_TRUE (file.setLastModificationTime (juce::Time (2026, 4, 17, 13, 58, s, 0, true)));
        writer.addStagedFile (file, "presets/" + juce::String (s));
    }
    writer.addManifest (juce::MemoryBlock ("{}", 2));
    EXPECT_EQ (writer.numEntries(), 8);

    const auto archive = temp.file ("a.zip");
    {
        // This scope closes the stream before the archive is opened for reading.
        juce::FileOutputStream out (archive);
        ASSERT_TRUE (writer.writeTo (out));
    }
    juce::ZipFile zip (archive);
    ASSERT_EQ (zip.getNumEntries(), 8);
    for (int i = 0; i < 7; ++i)
    {
        const auto* entry = zip.getEntry (i);
        EXPECT_EQ (entry->filename, "presets/" + juce::String (seconds[i]));
        // Integer division drops the odd second: 31 becomes 30 and 59 becomes 58.
        EXPECT_EQ (entry->fileTime, juce::Time (2026, 4, 17, 13, 58, seconds[i] / 2 * 2, 0, true)) << seconds[i];
    }
    EXPECT_EQ (zip.getEntry (7)->filename, "bank.json");
    // The manifest has no staged file to take a time from, so it is held against the clock, with
    // room for the two-second step.
    EXPECT_LE (std::abs (zip.getEntry (7)->fileTime.toMilliseconds() - juce::Time::getCurrentTime().toMilliseconds()), 4000);
}

TEST (BankArchiveWriter, AStagedFileThatVanishedFailsTheWrite)
{
    test::ScopedTempFolder temp;
    BankArchiveWriter writer;
    const auto file = temp.file ("0.quorvanepreset");
    file.replaceWithText ("x");
    writer.addStagedFile (file, "presets/0000.quorvanepreset");
    file.deleteFile();
    juce::MemoryOutputStream out;
    EXPECT_FALSE (writer.writeTo (out));
}
} // namespace tarvelo::state

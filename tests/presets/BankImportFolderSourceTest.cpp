/*
 * Imports banks from plain folders and single preset or archive files, and compares the message,
 * the published rows and the files on disk with what each case expects. Helpers write presets,
 * filler entries and sparse files below a fixture's source folder. The table cases each run in a
 * fresh fixture, so no bank or listed preset carries over from one to the next. A refusal has to
 * show in the message and also in the user folder, which must gain no bank.
 */
#include "presets/BankImportTexts.h"
#include "support/BankImportFixture.h"
#include "support/FifoWatchdog.h"
#include "support/NonUtf8Names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace tarvelo::state
{
namespace
{
namespace text = bankImportText;
using test::BankImportFixture;

// Creates missing parent folders first, so cases can name nested paths such as
// sub/One.quorvanepreset directly.
void writeBytes (const juce::File& file, const juce::MemoryBlock& bytes)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithData (bytes.getData(), bytes.getSize());
}

void writePresetAt (const juce::File& file, const juce::String& name, const juce::String& category = "BASS")
{
    writeBytes (file, test::presetBytes (name, category));
}

// Two presets and enough other entries (a sub-folder, hidden and foreign files) for `entries`.
void fillFolder (const juce::File& folder, int entries)
{
    // The three presets and the folder sub make four entries. The loop therefore starts at 4: for
    // 4096 it adds 4092 text files, which gives exactly 4096 entries.
    writePresetAt (folder.getChildFile ("sub/One.quorvanepreset"), "One");
    writePresetAt (folder.getChildFile ("Two.QUORVANEPRESET"), "Two");
    // The content is a valid preset, so if hidden files were read, the name Hidden would turn up
    // in the rows.
    writeBytes (folder.getChildFile (".hidden.quorvanepreset"), test::presetBytes ("Hidden"));
    for (int i = 4; i < entries; ++i)
        writeBytes (folder.getChildFile ("sub/notes" + juce::String (i) + ".txt"), test::textBytes ("x"));
}

struct FolderCase
{
    const char* name;
    // Receives the bank folder, which exists already, and a path outside the sources that a case
    // creates only if it writes there.
    std::function<void (const juce::File& folder, const juce::File& outside)> fill;
    juce::String expectedError; // empty: published
    // In the order of the outcome's rows; a refused import must have no rows.
    juce::StringArray expectedNames;
};

// The first two cases stand on either side of the entry limit: 4096 entries pass and 4097 are
// refused, although just two of them become rows. Files that are skipped therefore still count.
TEST (BankImportFolderSource, CountsEveryEntrySkipsLinksHiddenAndForeignFilesAndReadsInPathOrder)
{
    const std::vector<FolderCase> cases {
        { "4096 entries", [] (const juce::File& f, const juce::File&) { fillFolder (f, 4096); }, {}, { "One", "Two" } },
        { "4097 entries", [] (const juce::File& f, const juce::File&) { fillFolder (f, 4097); }, text::kFolderTooLarge, {} },
        { "linked file and folder",
          [] (const juce::File& f, const juce::File& outside) {
              writePresetAt (f.getChildFile ("Real.quorvanepreset"), "Real");
              writePresetAt (outside.getChildFile ("Far.quorvanepreset"), "Far");
              writePresetAt (outside.getChildFile ("deep/Deep.quorvanepreset"), "Deep");
              // Both links lead to valid presets, so following either of them would add Far or
              // Deep to the expected Real.
              outside.getChildFile ("Far.quorvanepreset").createSymbolicLink (f.getChildFile ("Link.quorvanepreset"), true);
              outside.getChildFile ("deep").createSymbolicLink (f.getChildFile ("linked"), true);
          },
          {}, { "Real" } },
        { "no presets", [] (const juce::File& f, const juce::File&) { writeBytes (f.getChildFile ("a.txt"), test::textBytes ("a")); },
          text::kFolderEmpty, {} },
        { "empty preset file", [] (const juce::File& f, const juce::File&) { f.getChildFile ("a.quorvanepreset").create(); },
          text::kFolderPresetUnreadable, {} },
        { "not XML", [] (const juce::File& f, const juce::File&) { writeBytes (f.getChildFile ("a.quorvanepreset"), test::textBytes ("junk")); },
          text::kNotXml, {} },
        { "file names not UTF-8",
          [] (const juce::File& f, const juce::File&) {
              // A readable preset stands beside the badly named files, so the refusal shows that
              // such names stop the whole folder and are not just skipped.
              writePresetAt (f.getChildFile ("Real.quorvanepreset"), "Real");
              test::writeNonUtf8Files (f.getChildFile ("sub"), ".quorvanepreset");
          },
          text::kFolderPresetUnreadable, {} },
        { "folder name not UTF-8",
          [] (const juce::File& f, const juce::File&) {
              writePresetAt (f.getChildFile ("Real.quorvanepreset"), "Real");
              // The literal is in pieces because a hex escape takes in every hex digit that
              // follows, and the letter a is one. The byte 0xE2 opens a three-byte UTF-8 sequence
              // that a cannot continue, which makes the name invalid.
              test::makeNonUtf8Folder (f, "\xe2" "a\xe2" "a");
          },
          text::kFolderPresetUnreadable, {} },
        { "names differing in case",
          [] (const juce::File& f, const juce::File&) {
              // Both presets get the default category BASS, where names that differ only in letter
              // case count as duplicates.
              writePresetAt (f.getChildFile ("a.quorvanepreset"), "Wide Bass");
              writePresetAt (f.getChildFile ("b.quorvanepreset"), "WIDE bass");
          },
          text::duplicatePresetNames ("BASS"), {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BankImportFixture fixture;
        const auto folder = fixture.sources.getChildFile ("My Bank");
        folder.createDirectory();
        test::writeNonUtf8Files (fixture.user); // beside the bank folder the publish looks for
        c.fill (folder, fixture.temp.file ("Outside"));
        const auto outcome = fixture.import (folder);
        EXPECT_EQ (outcome.error, c.expectedError);
        EXPECT_EQ (outcome.published, c.expectedError.isEmpty());
        // Row order is part of the check. One lies in sub and Two at the top, and sub comes before
        // Two only when letter case is ignored; by byte value the capital T would come first.
        juce::StringArray names;
        for (const auto& row : outcome.rows)
            names.add (row.name);
        EXPECT_EQ (names, c.expectedNames);
        EXPECT_EQ (fixture.stagingFolders(), 0);
        // The bank folder must exist exactly when no error is expected.
        EXPECT_EQ (fixture.user.getChildFile ("My Bank").isDirectory(), c.expectedError.isEmpty());
    }
}

// A source is read as text: one whose own path is not UTF-8 is refused before anything walks it.
TEST (BankImportFolderSource, ASourceWhosePathIsNotUtf8IsRefused)
{
    const std::string cut = test::kNonUtf8Names[1];
    BankImportFixture fixture;
    const auto folder = test::makeNonUtf8Folder (fixture.sources, cut);
    EXPECT_EQ (fixture.import (juce::File (juce::String::fromUTF8 (folder.c_str()))).error, text::kFolderPresetUnreadable);

    // The same bad name on a file gives the message for a file that cannot be opened, where the
    // folder above gives the one for an unreadable preset.
    const auto file = test::rawChildPath (fixture.sources, cut + ".zip");
    test::writeRawFile (file);
    EXPECT_EQ (fixture.import (juce::File (juce::String::fromUTF8 (file.c_str()))).error, text::kCannotOpenFile);
    EXPECT_EQ (fixture.stagingFolders(), 0);
}

TEST (BankImportFolderSource, PublishedRowsPointIntoTheBankFolderInStagingOrderWithTheBankWritten)
{
    BankImportFixture fixture;
    const auto folder = fixture.sources.getChildFile ("Night Keys");
    // Zulu is written first, so the order of creation differs from the path order the rows must
    // have.
    writePresetAt (folder.getChildFile ("b/Zulu.quorvanepreset"), "Zulu", "KEYS");
    writePresetAt (folder.getChildFile ("a/Alpha.quorvanepreset"), "Alpha", "PAD");
    writePresetAt (folder.getChildFile ("a/Beta.quorvanepreset"), "Beta", "KEYS");

    const auto outcome = fixture.import (folder);
    ASSERT_TRUE (outcome.published) << outcome.error;
    const auto bank = fixture.user.getChildFile ("Night Keys");
    // Files are numbered in path order across all categories: a/Alpha takes 0000 in PAD, a/Beta
    // 0001 and b/Zulu 0002 in KEYS. The count does not start again in each category.
    const juce::StringArray expected { "PAD/0000.quorvanepreset", "KEYS/0001.quorvanepreset", "KEYS/0002.quorvanepreset" };
    // Must stop the test on failure, because the loop would read past the end of a shorter list.
    ASSERT_EQ (outcome.rows.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        const auto& row = outcome.rows[size_t (i)];
        EXPECT_EQ (row.file, bank.getChildFile (expected[i]));
        EXPECT_FALSE (row.factory);
        EXPECT_EQ (row.bank, "Night Keys");
        PresetData data;
        juce::String error;
        ASSERT_TRUE (row.readPresetData (data, error)) << error;
        EXPECT_EQ (data.bank, "Night Keys");
        EXPECT_EQ (data.name, row.name);
    }
    EXPECT_EQ (outcome.rows[0].name, "Alpha");
    EXPECT_EQ (outcome.rows[2].name, "Zulu");
}

// Grows an empty file to the given length without writing its content, so a file of more than a
// gigabyte is made quickly and, where the file system supports sparse files, takes hardly any disk
// space. The added bytes read as zeros.
void writeSparse (const juce::File& file, std::uintmax_t bytes)
{
    file.getParentDirectory().createDirectory();
    file.create();
    std::filesystem::resize_file (file.getFullPathName().toStdString(), bytes);
}

TEST (BankImportFolderSource, APresetFileNamesItsBankAndFilesAreBoundedBeforeTheyAreRead)
{
    struct Case
    {
        const char* name;
        // The bank takes its name from this file name and not from the preset inside, which is why
        // Solo Lead differs from Solo.
        const char* fileName;
        std::function<void (const juce::File&)> write;
        juce::String expectedError;
    };
    // The sizes lie right at the limits. 76 * 1024 * 1024 is 79691776, which passes the size check
    // and then fails as XML, while one byte more is refused for its size. 1152 * 1024 * 1024 is
    // 1207959552, so the archive is also one byte over.
    const std::vector<Case> cases {
        { "preset", "Solo Lead.quorvanepreset", [] (const juce::File& f) { writePresetAt (f, "Solo"); }, {} },
        { "upper-case extension", "Solo Lead.QuorvanePreset", [] (const juce::File& f) { writePresetAt (f, "Solo"); }, {} },
        { "missing", "Solo Lead.quorvanepreset", [] (const juce::File&) {}, text::kCannotOpenFile },
        { "empty", "Solo Lead.quorvanepreset", [] (const juce::File& f) { f.create(); }, text::kFileEmpty },
        { "preset over 76 MiB", "Solo Lead.quorvanepreset", [] (const juce::File& f) { writeSparse (f, 79691777); },
          text::kPresetFileTooLarge },
        { "preset of 76 MiB of zeros", "Solo Lead.quorvanepreset", [] (const juce::File& f) { writeSparse (f, 79691776); },
          text::kNotXml },
        { "archive over 1152 MiB", "Solo Lead.zip", [] (const juce::File& f) { writeSparse (f, 1207959553); },
          text::kBankFileTooLarge },
        { "bad bank name", "Solo#Lead.quorvanepreset", [] (const juce::File& f) { writePresetAt (f, "Solo"); },
          text::kInvalidBankName },
        { "user preset already listed", "Solo Lead.quorvanepreset", [] (const juce::File& f) { writePresetAt (f, "SOLO"); },
          text::userPresetExists ("SOLO", "BASS") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BankImportFixture fixture;
        PresetManager::Source listed;
        listed.name = "solo";
        listed.sourceCategory = "BASS";
        listed.factory = false;
        // A factory preset of the same name and category must not stop an import, so the cases
        // other than the listed user preset run with this twin in the list.
        PresetManager::Source factoryTwin = listed;
        factoryTwin.factory = true;
        // The case is picked by its name text. If that text changes in the table alone, the
        // factory twin is listed instead and the expected error does not come.
        fixture.list = { std::string (c.name) == "user preset already listed" ? listed : factoryTwin };

        const auto file = fixture.sources.getChildFile (c.fileName);
        c.write (file);
        const auto before = test::snapshotFolder (fixture.user);
        const auto outcome = fixture.import (file);
        EXPECT_EQ (outcome.error, c.expectedError);
        if (c.expectedError.isEmpty())
        {
            ASSERT_EQ (outcome.rows.size(), 1u);
            // The folder comes from the source's file name, the sub-folder from the preset's
            // category, and the numbering starts at 0000.
            EXPECT_EQ (outcome.rows[0].file, fixture.user.getChildFile ("Solo Lead/BASS/0000.quorvanepreset"));
        }
        else
            EXPECT_EQ (test::snapshotFolder (fixture.user), before);
    }
}
} // namespace

// Opening a FIFO for reading normally blocks until a writer opens it, so an import that opened its
// source without looking at the file type first could hang here.
TEST (BankImportFolderSource, AFifoAsTheSourceOrInTheFolderIsUnreadableWithoutBlockingAndLeavesNoStaging)
{
    struct Case
    {
        const char* name;
        const char* fifoPath; // below the sources
        // What the import is given, also below the sources: the FIFO itself, or in the last case
        // the folder that holds it.
        const char* source;
        juce::String expectedError;
    };
    const Case cases[] {
        { "preset file", "Piped.quorvanepreset", "Piped.quorvanepreset", text::kCannotOpenFile },
        { "archive", "Piped.zip", "Piped.zip", text::kCannotOpenFile },
        { "bank archive", "Piped.quorvanebank", "Piped.quorvanebank", text::kCannotOpenFile },
        { "in a folder", "Leads/Piped.quorvanepreset", "Leads", text::kFolderPresetUnreadable },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BankImportFixture fixture;
        // A readable preset next to the pipe, so that the folder case has something to import and
        // its refusal can only come from the pipe.
        writePresetAt (fixture.sources.getChildFile ("Leads/Fine.quorvanepreset"), "Fine");
        const test::ScopedFifo fifo (fixture.sources.getChildFile (c.fifoPath));
        ASSERT_TRUE (fifo.exists());
        const auto before = test::snapshotFolder (fixture.user);
        test::BankImportOutcome outcome;
        EXPECT_TRUE (test::returnsWithoutBlocking (fifo, [&] { outcome = fixture.import (fixture.sources.getChildFile (c.source)); }));
        EXPECT_FALSE (outcome.published);
        EXPECT_EQ (outcome.error, c.expectedError);
        EXPECT_EQ (test::snapshotFolder (fixture.user), before);
        EXPECT_EQ (fixture.stagingFolders(), 0);
    }
}

TEST (BankImportFolderSource, ABankNamedLikeABuiltInCollectionOrWithALineBreakOrTabIsRefusedAndNothingIsWritten)
{
    // The names vary in letter case, as in "all banks", so the comparison with the built-in names
    // has to ignore it. The last three hold control characters, which POSIX file systems allow in
    // names.
    for (const auto* bank : { "User Presets", "all banks", "Factory", "QUORVANE Factory", "Signature Presets",
                              "All Presets", "All Libraries", "Line\nFeed", "Tab\tName", "Return\rHere" })
    {
        SCOPED_TRACE (bank);
        BankImportFixture fixture;
        const auto folder = fixture.sources.getChildFile (bank);
        writePresetAt (folder.getChildFile ("One.quorvanepreset"), "One");
        const auto file = fixture.sources.getChildFile (juce::String (bank) + ".quorvanepreset");
        writePresetAt (file, "Two");
        // A bank takes its name from a folder or from a file without its extension, so both ways
        // have to refuse it.
        for (const auto& source : { folder, file })
        {
            const auto outcome = fixture.import (source);
            EXPECT_FALSE (outcome.published);
            EXPECT_EQ (outcome.error, text::kInvalidBankName);
            // The user folder starts out empty, so it must equal an empty snapshot after both
            // refusals.
            EXPECT_EQ (test::snapshotFolder (fixture.user), test::FolderSnapshot());
        }
    }
}
} // namespace tarvelo::state

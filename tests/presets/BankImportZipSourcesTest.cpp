/*
 * Checks how preset archives are accepted or refused, from whole imports of plain zips down to the
 * directory validation on its own. Small helpers describe an archive as a list of entries, a case
 * changes one thing about it, and a builder turns the result into bytes. The import tests look at
 * the outcome, the rows and what is left on disk, while the directory tests call
 * validateBankZipDirectory on a memory stream or on a stream that yields no data. Several cases
 * rely on the order of the shared base entries, so that order must be kept.
 */
#include "presets/BankImportTexts.h"
#include "presets/BankImportZipDirectory.h"
#include "presets/BankTexts.h"
#include "support/BankImportFixture.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvelo::state
{
namespace
{
namespace text = bankImportText;
using test::BankImportFixture;
using test::presetEntry;
using test::ZipTestArchive;
using test::ZipTestEntry;

// Only the first and last entries are presets to import; the last also tests a backslash separator
// and an upper-case extension. The "._" entries hold plain text under a preset extension, so an
// import that failed to skip them would stop on content that is not XML. Other tests edit the
// readme.txt entry as index 5, so inserting anything before it would bend the wrong entry.
std::vector<ZipTestEntry> macEntries()
{
    return { presetEntry ("Pads/Warm.quorvanepreset", "Warm"),
             { "__MACOSX/Pads/._Warm.quorvanepreset", test::textBytes ("fork") },
             { "Pads/._Cold.quorvanepreset", test::textBytes ("fork") },
             { "._Top.quorvanepreset", test::textBytes ("fork") },
             { "Pads/", {} },
             { "readme.txt", test::textBytes ("read me") },
             presetEntry ("Pads\\Cold.QUORVANEPRESET", "Cold", "PAD") };
}

std::vector<ZipTestEntry> withEntry (ZipTestEntry extra)
{
    auto entries = macEntries();
    // Appending keeps Warm and Cold ahead of the extra entry, which the checks on rows 0 and 1
    // need.
    entries.push_back (std::move (extra));
    return entries;
}

// Changes only the size the entry declares; its bytes stay as they were, so a small archive can
// claim a huge expansion.
ZipTestEntry claiming (ZipTestEntry entry, std::uint32_t uncompressedSize)
{
    entry.uncompressedSize = uncompressedSize;
    return entry;
}

std::vector<ZipTestEntry> repeated (int count, const ZipTestEntry& entry)
{
    std::vector<ZipTestEntry> entries;
    for (int i = 0; i < count; ++i)
    {
        entries.push_back (entry);
        // The index becomes a folder prefix, as in "0/a.txt" and "1/a.txt", so the paths are
        // unique and a count limit is met rather than a clash of paths.
        entries.back().name = juce::String (i) + "/" + entry.name;
    }
    return entries;
}

struct ZipCase
{
    const char* name;
    const char* fileName;
    std::vector<ZipTestEntry> entries;
    juce::String expectedError; // empty: published
};

TEST (BankImportZipSources, PlainZipsImportTheirPresetsAndRefuseUnsafeOrOversizedEntries)
{
    auto link = presetEntry ("Linked.quorvanepreset", "Linked");
    link.externalAttributes = test::kZipLinkAttributes;
    auto deflated = presetEntry ("Squeezed.quorvanepreset", "Squeezed");
    deflated.deflate = true;
    // Limits are tested one step past the edge. 76 MiB is 79691776 bytes, so 79691777 is refused
    // for that entry alone, while 15 entries of exactly 79691776 each pass that check and add up
    // to 1195376640, above the 1073741824 bytes of 1 GiB. The 4097 text entries exceed the entry
    // limit of 4096 without any preset among them, and 1025 presets exceed the preset limit of
    // 1024 while staying well below the entry limit.
    const std::vector<ZipCase> cases {
        { "plain zip", "Pads.zip", macEntries(), {} },
        { "upper-case extension", "Pads.ZIP", macEntries(), {} },
        { "deflated entry", "Pads.zip", withEntry (deflated), {} },
        { "bank extension without manifest", "Pads.quorvanebank", macEntries(), text::kNoManifest },
        { "other extension without manifest", "Pads.bin", macEntries(), text::kNoManifest },
        { "parent step", "Pads.zip", withEntry (presetEntry ("a/../../Evil.quorvanepreset", "Evil")), text::kInvalidZipPresetEntry },
        { "backslash parent step", "Pads.zip", withEntry (presetEntry ("..\\Evil.quorvanepreset", "Evil")), text::kInvalidZipPresetEntry },
        { "absolute", "Pads.zip", withEntry (presetEntry ("/Evil.quorvanepreset", "Evil")), text::kInvalidZipPresetEntry },
        { "drive", "Pads.zip", withEntry (presetEntry ("C:Evil.quorvanepreset", "Evil")), text::kInvalidZipPresetEntry },
        { "link", "Pads.zip", withEntry (link), text::kInvalidZipPresetEntry },
        { "empty entry", "Pads.zip", withEntry ({ "Empty.quorvanepreset", {} }), text::kInvalidZipPresetEntry },
        { "entry claiming over 76 MiB", "Pads.zip", withEntry (claiming (presetEntry ("Big.quorvanepreset", "Big"), 79691777)),
          text::kInvalidZipPresetEntry },
        { "entry claiming more than it holds", "Pads.zip", withEntry (claiming (presetEntry ("Short.quorvanepreset", "Short"), 4000000)),
          text::kZipPresetUnreadable },
        { "not XML", "Pads.zip", withEntry ({ "Junk.quorvanepreset", test::textBytes ("junk") }), text::kNotXml },
        { "no presets", "Pads.zip", { { "readme.txt", test::textBytes ("x") } }, text::kZipEmpty },
        { "4097 entries", "Pads.zip", repeated (4097, { "a.txt", test::textBytes ("x") }),
          text::plainZipTooLarge (4096, 1024) },
        { "1025 presets", "Pads.zip", repeated (1025, { "a.quorvanepreset", test::textBytes ("x") }), text::tooManyPresets (1024) },
        { "over 1 GiB claimed", "Pads.zip", repeated (15, claiming ({ "a.quorvanepreset", test::textBytes ("x") }, 79691776)),
          bankTexts::kExpandedTooLarge },
        { "names differing in case", "Pads.zip",
          { presetEntry ("a.quorvanepreset", "Wide Bass"), presetEntry ("b.quorvanepreset", "WIDE BASS") },
          text::duplicatePresetNames ("BASS") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new fixture for each case keeps one case's published bank out of the next one's folder
        // check.
        BankImportFixture fixture;
        const auto outcome = fixture.import (fixture.writeZip (c.fileName, c.entries));
        EXPECT_EQ (outcome.error, c.expectedError);
        EXPECT_EQ (outcome.published, c.expectedError.isEmpty());
        // Holds for success and refusal alike: no staging folder may outlive the import.
        EXPECT_EQ (fixture.stagingFolders(), 0);
        if (c.expectedError.isEmpty())
        {
            // At least two, because the deflated case publishes a third preset after Warm and
            // Cold.
            EXPECT_GE (outcome.rows.size(), 2u);
            EXPECT_EQ (outcome.rows[0].name, "Warm");
            EXPECT_EQ (outcome.rows[1].name, "Cold");
            EXPECT_EQ (outcome.rows[0].bank, "Pads");
        }
        else
            EXPECT_TRUE (test::snapshotFolder (fixture.user).empty());
    }
}

// Uses the system's zip tool so that the link attributes come from a real archiver and not from
// the test's own builder; without the tool the test is skipped.
TEST (BankImportZipSources, AnEntryThatInfoZipStoresAsALinkIsRefused)
{
    if (! juce::File ("/usr/bin/zip").existsAsFile())
        GTEST_SKIP() << "/usr/bin/zip is not installed, so no linked entry can be written";
    BankImportFixture fixture;
    const auto folder = fixture.temp.file ("zipped");
    test::writePreset (folder.getChildFile ("Real.quorvanepreset"), "Real", "BASS");
    // The call is made on the target and its argument is the link to create, so Link points to
    // Real.
    folder.getChildFile ("Real.quorvanepreset").createSymbolicLink (folder.getChildFile ("Link.quorvanepreset"), true);
    const auto archive = fixture.sources.getChildFile ("Linked.zip");
    // With --symlinks the tool stores the link itself and not the contents of its target. Changing
    // into the folder first keeps the entry names relative, since an absolute name would be a
    // different reason for refusal.
    const auto zipped = test::runCommand ({ "/bin/sh", "-c",
                                            "cd '" + folder.getFullPathName() + "' && /usr/bin/zip -q --symlinks '"
                                                + archive.getFullPathName() + "' Real.quorvanepreset Link.quorvanepreset" });
    ASSERT_EQ (zipped.exitCode, 0u) << zipped.output;

    const auto outcome = fixture.import (archive);
    EXPECT_EQ (outcome.error, text::kInvalidZipPresetEntry);
    // The archive also holds the valid Real preset, so this shows that one bad entry refuses the
    // whole archive.
    EXPECT_TRUE (test::snapshotFolder (fixture.user).empty());
}

// The first 30 bytes of a directory header, naming one byte: written last in the directory, the
// rest of the header and its name are the end record's.
juce::MemoryBlock partialDirectoryHeader()
{
    // A directory header has 46 fixed bytes, followed by its name. These 30 bytes leave 16 fixed
    // bytes and one name byte to find, and the 22-byte end record that follows can supply all 17.
    // Only a check against the directory's own end can therefore tell that the header is
    // incomplete.
    juce::MemoryBlock header (30, true);
    header[0] = 'P';
    header[1] = 'K';
    header[2] = 1;
    header[3] = 2;
    // Low byte of the name length; the zeros around it leave the high byte and the extra field's
    // length at 0.
    header[28] = 1;
    return header;
}

struct EndRecordFields
{
    std::uint32_t size = 0, offset = 0;
};

// The directory's size and offset as the archive's end record gives them.
EndRecordFields endRecordOf (const ZipTestArchive& archive)
{
    const auto bytes = test::ZipArchiveBuilder::build (archive);
    // The end record has 22 fixed bytes followed by the comment, so its start is found by stepping
    // back over both. Bytes placed after the comment are not counted here, so afterComment must be
    // empty when this is called.
    const auto* record = static_cast<const char*> (bytes.getData()) + bytes.getSize() - archive.comment.getSize() - 22;
    return { juce::ByteOrder::littleEndianInt (record + 12), juce::ByteOrder::littleEndianInt (record + 16) };
}

// The archive's bytes with the end record moved or bent as the case says.
struct DirectoryCase
{
    const char* name;
    // Runs on the base archive before it is built, so it can set fields that the builder then
    // writes.
    std::function<void (ZipTestArchive&)> bend;
    // Empty when the directory must be accepted.
    juce::String expectedError;
};

TEST (BankImportZipSources, TheEndRecordMustEndTheFileAndDescribeOneBoundedDirectory)
{
    // The name cases replace entry 5. The euro sign takes three bytes in UTF-8, so "readme.tx"
    // plus its first two is an 11-byte name that stops inside a character. The "\x80" literal is
    // kept apart from "eadme.txt" because the hex escape would otherwise swallow the letters "ea"
    // as further digits. The size case uses 8388609, one byte more than 8 MiB.
    const std::vector<DirectoryCase> cases {
        { "valid", [] (ZipTestArchive&) {}, {} },
        { "with a comment", [] (ZipTestArchive& a) { a.comment = test::textBytes ("made by hand"); }, {} },
        { "22 bytes after the end record", [] (ZipTestArchive& a) { a.afterComment.setSize (22, true); }, text::kNoZipDirectory },
        { "one byte after the comment", [] (ZipTestArchive& a) {
              a.comment = test::textBytes ("c");
              a.afterComment = test::textBytes ("x");
          },
          text::kNoZipDirectory },
        { "second disk", [] (ZipTestArchive& a) { a.thisDisk = 1; }, text::kInvalidZipDirectory },
        { "directory on another disk", [] (ZipTestArchive& a) { a.directoryDisk = 1; }, text::kInvalidZipDirectory },
        { "counts disagree", [] (ZipTestArchive& a) { a.entriesOnDisk = 1; }, text::kInvalidZipDirectory },
        { "no entries", [] (ZipTestArchive& a) { a.entriesOnDisk = a.totalEntries = 0; }, text::kInvalidZipDirectory },
        { "9218 entries", [] (ZipTestArchive& a) { a.entriesOnDisk = a.totalEntries = 9218; }, text::kInvalidZipDirectory },
        { "directory size 0", [] (ZipTestArchive& a) { a.directorySize = 0; }, text::kInvalidZipDirectory },
        { "directory over 8 MiB", [] (ZipTestArchive& a) { a.directorySize = 8388609; }, text::kInvalidZipDirectory },
        { "directory not before the record", [] (ZipTestArchive& a) { a.afterDirectory.setSize (4, true); }, text::kInvalidZipDirectory },
        { "a name in UTF-8 beyond ASCII", [] (ZipTestArchive& a) { a.entries[5].name = juce::String::fromUTF8 ("\xe2\x82\xac.txt"); }, {} },
        { "a name that ends inside a character", [] (ZipTestArchive& a) { a.entries[5].nameBytes = juce::MemoryBlock ("readme.tx\xe2\x82", 11); }, text::kUnreadableZipEntry },
        { "a name with a stray continuation byte", [] (ZipTestArchive& a) { a.entries[5].nameBytes = juce::MemoryBlock ("\x80" "eadme.txt", 10); }, text::kUnreadableZipEntry },
        { "a last header that runs into the end record", [] (ZipTestArchive& a) {
              a.afterDirectory = partialDirectoryHeader();
              a.afterDirectoryCounted = true;
              // Counting the partial header makes 8 entries out of 7, so reading the directory has
              // to go on into it.
              a.entriesOnDisk = a.totalEntries = std::uint16_t (a.entries.size() + 1);
          },
          text::kUnreadableZipEntry },
        { "a directory offset just past a header's signature", [] (ZipTestArchive& a) {
              // The archive is built once unbent to learn where its directory lies; the fields set
              // below apply to the next build.
              const auto record = endRecordOf (a);
              // Offset and size move by 4 in opposite directions, so the range still ends at the
              // end record and the bounds agree. What gives the case away is that the first header
              // no longer starts with its signature.
              a.directoryOffset = record.offset + 4;
              a.directorySize = record.size - 4;
          },
          text::kUnreadableZipEntry },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ZipTestArchive archive;
        archive.entries = macEntries();
        c.bend (archive);
        const auto bytes = test::ZipArchiveBuilder::build (archive);
        // With false the stream reads the block in place, so bytes must outlive it.
        juce::MemoryInputStream stream (bytes, false);
        BankZipDirectory directory;
        juce::String error;
        EXPECT_EQ (validateBankZipDirectory (stream, stream.getTotalLength(), directory, error), c.expectedError.isEmpty());
        EXPECT_EQ (error, c.expectedError);
        if (c.expectedError.isEmpty())
        {
            EXPECT_EQ (directory.entries, int (archive.entries.size()));
            // The reported length stops after the end record's fixed part, so a trailing comment
            // is left out of it.
            EXPECT_EQ (directory.archiveLength, juce::int64 (bytes.getSize() - archive.comment.getSize()));
        }
    }
}

// A stream whose reads stop short of what it claims.
struct ShortStream final : juce::InputStream
{
    juce::int64 claimed = 0;
    juce::int64 getTotalLength() override { return claimed; }
    bool isExhausted() override { return true; }
    // Delivers nothing, while setPosition reports success, so a failure has to be noticed from the
    // read count.
    int read (void*, int) override { return 0; }
    juce::int64 getPosition() override { return 0; }
    bool setPosition (juce::int64) override { return true; }
};

TEST (BankImportZipSources, ShortOrTinySourcesHaveNoDirectory)
{
    ShortStream stream;
    BankZipDirectory directory;
    juce::String error;
    // Long enough to hold an end record, so the validation has to read and meets the short read.
    stream.claimed = 4096;
    EXPECT_FALSE (validateBankZipDirectory (stream, stream.claimed, directory, error));
    EXPECT_EQ (error, text::kZipDirectoryUnreadable);
    // One byte less than the 22 an end record needs, so the answer is a missing directory and not
    // a read error.
    stream.claimed = 21;
    EXPECT_FALSE (validateBankZipDirectory (stream, stream.claimed, directory, error));
    EXPECT_EQ (error, text::kNoZipDirectory);

    BankImportFixture fixture;
    // The end record's signature alone, four bytes, must not pass for a record.
    const auto outcome = fixture.import (fixture.writeSource ("Tiny.zip", test::textBytes ("PK\x05\x06")));
    EXPECT_EQ (outcome.error, text::kNoZipDirectory);
}
} // namespace
} // namespace tarvelo::state

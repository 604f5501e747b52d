/*
 * Builds zip archives, mostly malformed ones, and runs them through validateZipArchive to check
 * the refusal text, the files left in the destination and the shared counters. The fixture sets
 * the destination beside a sibling folder in one temporary root. A snapshot of everything but the
 * destination's contents and the archives, taken before and after, shows whether an extraction
 * wrote elsewhere. Expected refusals are table rows that pair an archive builder with its message,
 * and an empty message stands for success.
 */
#include "content/ZipArchiveCheck.h"

#include "content/ContentLibrary.h"
#include "content/ContentPaths.h"
#include "content/integrity/ContentTexts.h"
#include "content/integrity/Sha256Digests.h"
#include "support/FailureText.h"
#include "support/ScopedTempFolder.h"
#include "support/ZipArchiveBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <utility>

namespace tarvelo::state
{
namespace
{
using test::failureOf;
using test::ZipArchiveBuilder;
using test::zipBytes;
using test::ZipTestArchive;
using test::ZipTestEntry;

// The limit on expanded bytes that the counter test below starts just short of.
constexpr juce::int64 kGiB = 1073741824;

ZipTestEntry fileEntry (const juce::String& name, const juce::String& text, bool deflate = false)
{
    ZipTestEntry entry;
    entry.name = name;
    entry.data = zipBytes (text);
    entry.deflate = deflate;
    return entry;
}

ZipTestArchive archiveOf (std::vector<ZipTestEntry> entries)
{
    ZipTestArchive archive;
    archive.entries = std::move (entries);
    return archive;
}

ZipTestArchive oneFile() { return archiveOf ({ fileEntry ("a.txt", "alpha") }); }

// Every file below the folder with its digest, by relative path.
std::map<juce::String, juce::String> treeOf (const juce::File& folder)
{
    std::map<juce::String, juce::String> tree;
    // The search is recursive and lists folders too, so an empty folder that appears or vanishes
    // also changes the tree.
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, true))
        tree[portableRelativePath (f, folder)] = f.isDirectory() ? "folder" : sha256HexOfContentFile (f);
    return tree;
}

// The destination among siblings, the free-space probe answering "unknown" so that rows whose
// declared sums are large never meet a small disk first.
class ZipArchiveCheck : public ::testing::Test
{
protected:
    // The probe is reached through a reference that outlives the fixture, so the old one is kept
    // here and put back by the destructor. Without that, later tests in the process would go on
    // getting the 0 answer.
    ZipArchiveCheck() : previousProbe (std::exchange (ContentLibrary::freeSpaceProbe(), [] (const juce::File&) {
                            return juce::int64 (0);
                        }))
    {
        makeFolders();
    }
    ~ZipArchiveCheck() override { ContentLibrary::freeSpaceProbe() = previousProbe; }

    // The sibling holds both a file with known text and an empty folder, so an overwrite, a
    // deletion or an added entry there shows up in outside().
    void makeFolders()
    {
        destination.createDirectory();
        temp.file ("in").createDirectory();
        sibling.getChildFile ("b").createDirectory();
        sibling.getChildFile ("x").replaceWithText ("keep");
    }

    // The counters are a copy here, so the totals are lost to the caller. A test that wants to
    // read them afterwards writes the archive itself and calls the overload that takes a file and
    // a reference.
    std::string failureExtracting (const ZipTestArchive& archive, ImportCounters counters = {},
                                   const CancelCheck& cancel = {})
    {
        // A fresh name for each archive keeps one call from reading or overwriting the file of
        // another.
        const auto file = ZipArchiveBuilder::write (temp.file ("in/" + juce::Uuid().toString() + ".zip"), archive);
        return failureExtracting (file, counters, cancel);
    }

    // Returns the refusal's text, or an empty string when the extraction went through.
    std::string failureExtracting (const juce::File& file, ImportCounters& counters, const CancelCheck& cancel = {})
    {
        return failureOf ([&] { validateZipArchive (file, destination, counters, cancel); });
    }

    // Everything outside the destination, archives aside.
    std::map<juce::String, juce::String> outside()
    {
        auto tree = treeOf (temp.root);
        // Erasing returns the next iterator, so the loop header has no increment of its own. The
        // entry "dest" lacks the slash and therefore stays in the snapshot, which means the
        // destination folder has to exist whenever two snapshots are compared.
        for (auto it = tree.begin(); it != tree.end();)
            it = it->first.startsWith ("dest/") || it->first.startsWith ("in") ? tree.erase (it) : std::next (it);
        return tree;
    }

    // Must stay declared before destination and sibling, because members are initialised in
    // declaration order and both paths are taken from it.
    test::ScopedTempFolder temp;
    const juce::File destination = temp.file ("dest");
    const juce::File sibling = temp.file ("sibling");
    ContentLibrary::FreeSpaceProbe previousProbe;
};

// Asks the path check itself for its wording, so the path rows in refusals() expect the same
// sentence that validateContentPath gives for that name.
std::string pathMessageOf (const juce::String& path)
{
    return failureOf ([&] { validateContentPath (path); });
}

// One row of the refusal table. The archive is a function, so it is built when its row runs and
// not while the table is being made.
struct Refusal
{
    const char* what;
    std::function<ZipTestArchive()> archive;
    std::string message;
};

// Takes the archive by value and returns the changed copy, which lets a row build and damage an
// archive in one expression.
template <typename Edit>
ZipTestArchive edited (ZipTestArchive archive, Edit edit)
{
    edit (archive);
    return archive;
}

// Applies the edit to the single entry of the one-file archive, "a.txt" with the five bytes
// "alpha".
template <typename Edit>
ZipTestArchive withEntry (Edit edit)
{
    return edited (oneFile(), [&] (ZipTestArchive& a) { edit (a.entries[0]); });
}

std::vector<Refusal> refusals()
{
    using namespace contentText;
    // The rows run after this function has returned, so they capture these two helpers by value; a
    // reference would dangle.
    const auto stored = [] (const juce::String& n, const juce::String& t) { return fileEntry (n, t); };
    const auto folder = [] (const juce::String& n) { return fileEntry (n, ""); };
    // Each row breaks one thing in an otherwise well-formed archive. The limits are passed
    // narrowly: 8388609 is 8 MiB plus one byte, and two sizes of 536870913 add up to 1 GiB plus
    // two. The header that does not fit comes from declaring 2 entries and writing 1. The stored
    // row declares 2 of its 5 bytes, the deflated row 100 of its 8 * 64 = 512. "a" and "a/"
    // collide because both name the same path.
    return {
        { "bytes after the comment", [] { return edited (oneFile(), [] (auto& a) { a.afterComment = zipBytes ("junk"); }); }, kInvalidZipDirectory },
        { "another disk", [] { return edited (oneFile(), [] (auto& a) { a.thisDisk = 1; }); }, kUnsupportedZipDirectory },
        { "directory on another disk", [] { return edited (oneFile(), [] (auto& a) { a.directoryDisk = 1; }); }, kUnsupportedZipDirectory },
        { "counts differ", [] { return edited (oneFile(), [] (auto& a) { a.entriesOnDisk = 2; }); }, kUnsupportedZipDirectory },
        { "no entries", [] { return archiveOf ({}); }, kUnsupportedZipDirectory },
        { "directory of 0 bytes", [] { return edited (oneFile(), [] (auto& a) { a.directorySize = 0; }); }, kUnsupportedZipDirectory },
        { "directory above 8 MiB", [] { return edited (oneFile(), [] (auto& a) { a.directorySize = 8388609; }); }, kUnsupportedZipDirectory },
        { "bytes between directory and record", [] { return edited (oneFile(), [] (auto& a) { a.afterDirectory = zipBytes ("gap"); }); }, kUnsupportedZipDirectory },
        { "a header that does not fit", [] { return edited (oneFile(), [] (auto& a) { a.entriesOnDisk = a.totalEntries = 2; }); }, kInvalidZipEntry },
        { "wrong directory signature", [] { return withEntry ([] (auto& e) { e.badDirectorySignature = true; }); }, kEncryptedOrMalformedZip },
        { "encrypted", [] { return withEntry ([] (auto& e) { e.flags = 1; }); }, kEncryptedOrMalformedZip },
        { "a name that ends inside a character", [] { return withEntry ([] (auto& e) { e.nameBytes = juce::MemoryBlock ("abc.t\xe2\x82", 7); }); }, kInvalidZipEntry },
        { "a name with an overlong zero", [] { return withEntry ([] (auto& e) { e.nameBytes = juce::MemoryBlock ("ab\xc0\x80.txt", 8); }); }, kInvalidZipEntry },
        { "a name with a stray continuation byte", [] { return withEntry ([] (auto& e) { e.nameBytes = juce::MemoryBlock ("\x80.txt", 5); }); }, kInvalidZipEntry },
        { "bzip2", [] { return withEntry ([] (auto& e) { e.method = 12; }); }, kUnsupportedZipCompression },
        { "LZMA", [] { return withEntry ([] (auto& e) { e.method = 14; }); }, kUnsupportedZipCompression },
        { "directory longer than its entries", [] { return edited (oneFile(), [] (auto& a) { a.afterDirectory = zipBytes ("pad"); a.afterDirectoryCounted = true; }); }, kInvalidZipDirectorySize },
        { "declared sizes past 1 GiB", [] { return edited (archiveOf ({ fileEntry ("a", "x"), fileEntry ("b", "y") }), [] (auto& a) { for (auto& e : a.entries) e.uncompressedSize = 536870913; }); }, kExpansionLimit },
        { "symbolic link", [] { return withEntry ([] (auto& e) { e.externalAttributes = 0xA1FF0000; }); }, kLinkedZipContent },
        { "names differing in case", [=] { return archiveOf ({ stored ("A.txt", "1"), stored ("a.txt", "2") }); }, kZipPathCollision },
        { "a file beside its folder entry", [=] { return archiveOf ({ stored ("a", "1"), folder ("a/") }); }, kZipPathCollision },
        { "a folder entry with data", [=] { return archiveOf ({ stored ("d/", "data") }); }, kInvalidZipPayload },
        { "parent path", [=] { return archiveOf ({ stored ("../x", "1") }); }, pathMessageOf ("../x") },
        { "absolute path", [=] { return archiveOf ({ stored ("/x", "1") }); }, pathMessageOf ("/x") },
        { "home path", [=] { return archiveOf ({ stored ("~/x", "1") }); }, pathMessageOf ("~/x") },
        { "backslash", [=] { return archiveOf ({ stored ("a\\b", "1") }); }, pathMessageOf ("a\\b") },
        { "CRC mismatch", [] { return withEntry ([] (auto& e) { e.crc32 = 0x12345678; }); }, kCrcFailed },
        { "stored data longer than declared", [] { return withEntry ([] (auto& e) { e.uncompressedSize = 2; }); }, kExceedsDeclaredSize },
        { "deflated data longer than declared", [] { return edited (archiveOf ({ fileEntry ("a.txt", juce::String::repeatedString ("deflate ", 64), true) }), [] (auto& a) { a.entries[0].uncompressedSize = 100; }); }, kExceedsDeclaredSize },
        { "wrong local signature", [] { return withEntry ([] (auto& e) { e.badLocalSignature = true; }); }, kTruncatedOrFull },
    };
}
} // namespace

TEST_F (ZipArchiveCheck, EveryCraftedRefusalGivesItsSentenceAndChangesNothingOutsideTheDestination)
{
    const auto before = outside();
    for (const auto& row : refusals())
    {
        // An empty expected text would match a successful extraction, so a row with a blank
        // message must fail here by itself.
        EXPECT_FALSE (row.message.empty()) << row.what;
        EXPECT_EQ (failureExtracting (row.archive()), row.message) << row.what;
        EXPECT_EQ (outside(), before) << row.what;
        // A refusal can leave files that were already extracted, so each row starts from an empty
        // destination. The folder is made again because "dest" itself is part of the snapshot.
        destination.deleteRecursively();
        destination.createDirectory();
    }
}

TEST_F (ZipArchiveCheck, ArchivesTooShortOrTooLargeAreRefusedBeforeTheDirectory)
{
    const auto shortFile = temp.file ("in/short.zip");
    shortFile.getParentDirectory().createDirectory();
    // A zip end record takes at least 22 bytes, so 21 cannot hold one.
    shortFile.replaceWithData (juce::MemoryBlock (21, true).getData(), 21);
    ImportCounters counters;
    EXPECT_EQ (failureExtracting (shortFile, counters), contentText::kMissingZipDirectory);

    const auto sparse = temp.file ("in/sparse.zip");
    sparse.create();
    // Sets the length to one byte past the limit without writing any content. The refusal is the
    // same sentence that a missing file gives below.
    std::filesystem::resize_file (sparse.getFullPathName().toStdString(), kMaxContentArchiveBytes + 1);
    EXPECT_EQ (failureExtracting (sparse, counters), contentText::kCannotOpenArchive);
    EXPECT_EQ (failureExtracting (temp.file ("in/missing.zip"), counters), contentText::kCannotOpenArchive);
}

TEST_F (ZipArchiveCheck, AFalseEndRecordInTheCommentIsPassedOver)
{
    auto archive = oneFile();
    archive.comment = zipBytes ("before ");
    // The false signature lies in the comment and so nearer the end of the file than the true
    // record. Only these 8 bytes and the 6 of " after" follow from its start, 14 in all, which is
    // too few for a 22-byte end record.
    const char signature[] = { 'P', 'K', 5, 6, 0, 0, 0, 0 };
    archive.comment.append (signature, sizeof (signature));
    archive.comment.append (" after", 6);
    EXPECT_EQ (failureExtracting (archive), "");
    EXPECT_EQ (destination.getChildFile ("a.txt").loadFileAsString(), "alpha");
}

TEST_F (ZipArchiveCheck, SharedCountersRefuseAtTheEntryThatPassesTheirLimits)
{
    const auto archive = archiveOf ({ fileEntry ("small.txt", "12345"), fileEntry ("large.txt", juce::String::repeatedString ("x", 100)) });
    // The fields are the expanded bytes and then the entries. The archive's own 105 bytes are far
    // below the limit, so the refusal can come only from what the counters already hold: 5 bytes
    // fit in the remaining 10, and the next 100 do not.
    ImportCounters nearlyFull { kGiB - 10, 7 };
    EXPECT_EQ (failureExtracting (ZipArchiveBuilder::write (temp.file ("in/budget.zip"), archive), nearlyFull),
               contentText::kExpansionLimit);
    // Both entries are counted, 7 + 2 = 9, although the second was refused, while the byte total
    // holds just the 5 bytes of small.txt.
    EXPECT_EQ (nearlyFull.entries, 9);
    EXPECT_EQ (nearlyFull.expandedBytes, kGiB - 5);
    EXPECT_TRUE (destination.getChildFile ("small.txt").existsAsFile());
    EXPECT_FALSE (destination.getChildFile ("large.txt").exists());

    destination.deleteRecursively();
    // Two entries on top of 9215 make 9217 and are refused, while 9214 + 2 = 9216 is accepted.
    // Starting at 9217, already past the limit, must not turn the remaining allowance into a huge
    // number.
    EXPECT_EQ (failureExtracting (archive, { 0, 9215 }), contentText::kUnsupportedZipDirectory);
    EXPECT_EQ (failureExtracting (archive, { 0, 9217 }), contentText::kUnsupportedZipDirectory) << "no wrap";
    EXPECT_EQ (failureExtracting (archive, { 0, 9214 }), "");
}

TEST_F (ZipArchiveCheck, ACancelStopsBeforeTheNextEntry)
{
    int asked = 0;
    // Answers no to the first question and yes from the second on, which lets a.txt through and
    // stops before b.txt. The file already written stays in the destination.
    const CancelCheck cancelSecond = [&] { return ++asked > 1; };
    const auto archive = archiveOf ({ fileEntry ("a.txt", "1"), fileEntry ("b.txt", "2") });
    EXPECT_EQ (failureExtracting (archive, {}, cancelSecond), contentText::kImportCancelled);
    EXPECT_TRUE (destination.getChildFile ("a.txt").existsAsFile());
    EXPECT_FALSE (destination.getChildFile ("b.txt").exists());
}

TEST_F (ZipArchiveCheck, StoredAndDeflatedArchivesExtractTheSameTreeAndCountIgnoredEntries)
{
    // Both variants have the same names and contents, and the flag changes just how the file data
    // is stored. The second entry also carries an extra field and a comment, which the reader has
    // to step over. The extra field's size is passed explicitly because its bytes include zeros.
    const auto entriesOf = [] (bool deflate) {
        auto folderEntry = fileEntry ("docs/", "");
        auto extra = fileEntry ("docs/read me.txt", juce::String::repeatedString ("words ", 5000), deflate);
        extra.extra = juce::MemoryBlock ("\x55\x54\x05\x00\x01\x00\x00\x00\x00", 9);
        extra.comment = "an entry comment";
        auto empty = fileEntry ("empty.bin", "", deflate);
        return archiveOf ({ folderEntry, extra, fileEntry ("sub/deep/x.txt", "x", deflate), empty,
                            fileEntry ("__MACOSX/._x.txt", "resource fork", deflate), fileEntry ("Presets/Pad one.txt", "p", deflate),
                            fileEntry (juce::String::fromUTF8 ("Pr\xc3\xa9sets/\xe2\x82\xac.txt"), "e", deflate) });
    };
    // Indexed by the deflate flag: 0 holds the stored tree and 1 the deflated one.
    std::map<juce::String, juce::String> trees[2];
    for (const bool deflate : { false, true })
    {
        // The folder is not made again here, so this also shows that extraction creates a missing
        // destination.
        destination.deleteRecursively();
        ImportCounters counters;
        EXPECT_EQ (failureExtracting (ZipArchiveBuilder::write (temp.file ("in/" + juce::String (int (deflate)) + ".zip"), entriesOf (deflate)), counters), "");
        // All seven entries count, among them the folder, the empty file and the ignored __MACOSX
        // one. The 13 in the byte sum below is "resource fork", read and counted though it is not
        // written to the destination.
        EXPECT_EQ (counters.entries, 7);
        EXPECT_EQ (counters.expandedBytes, 30000 + 1 + 13 + 1 + 1);
        trees[deflate] = treeOf (destination);
    }
    EXPECT_EQ (trees[0], trees[1]);
    EXPECT_EQ (trees[0].count ("docs/read me.txt"), 1u);
    EXPECT_EQ (trees[0].count ("empty.bin"), 1u);
    EXPECT_EQ (trees[0].count ("Presets/Pad one.txt"), 1u);
    EXPECT_EQ (trees[0].count (juce::String::fromUTF8 ("Pr\xc3\xa9sets/\xe2\x82\xac.txt")), 1u);
    EXPECT_EQ (trees[0].count ("__MACOSX"), 0u);
}

TEST_F (ZipArchiveCheck, EveryFlippedByteAndEveryTruncationOfSmallArchivesStaysInsideTheDestination)
{
    const auto before = outside();
    const auto file = temp.file ("in/corrupt.zip");
    // The result is dropped on purpose: a damaged archive may be refused or may still extract, and
    // what matters is that nothing outside the destination changes.
    const auto extractBytes = [&] (const void* data, std::size_t size) {
        file.replaceWithData (data, size);
        ImportCounters counters;
        failureExtracting (file, counters);
        destination.deleteRecursively();
        destination.createDirectory();
    };
    for (const auto& sample : test::sampleZipArchives())
    {
        for (std::size_t i = 0; i < sample.getSize(); ++i)
        {
            auto flipped = sample;
            // The mask is not zero, so the byte really changes. Each round damages one byte of a
            // fresh copy and then also tries the first i bytes of the sample, from an empty file
            // up to one byte short of the whole.
            static_cast<char*> (flipped.getData())[i] ^= char (0xA5);
            extractBytes (flipped.getData(), flipped.getSize());
            extractBytes (sample.getData(), i);
        }
        // Checked once per sample, after all its variants, since a stray write by any of them
        // would still be there unless a later one undid it.
        ASSERT_EQ (outside(), before);
    }
}
} // namespace tarvelo::state

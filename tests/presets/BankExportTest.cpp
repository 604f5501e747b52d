/*
 * Tests the export that turns a list of presets, and a bank's optional skin, into one archive. An
 * export picks the visible entries, reads and stages them, adds skin resources where the bank owns
 * a skin, writes the manifest last and then replaces the destination file. The fixtures hand it a
 * BankExportSources whose hooks for opening the archive, verifying artwork and looking up macro
 * names can be swapped to cause a failure at a chosen step. Failures are checked twice: by
 * message, and by the output folder being as it was before.
 */
#include "presets/BankExport.h"

#include "content/ExpansionSkinFolders.h"
#include "platform/FileReplace.h"
#include "presets/BankArchiveFormat.h"
#include "presets/PresetMacroNameTables.h"
#include "support/ArtworkContract.h"
#include "support/BankExportFixture.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace tarvelo::state
{
namespace
{
using test::ArchiveEntry;
using test::BankExportFolders;
using test::readArchiveEntries;
using test::textOf;

constexpr int kDeflate = 8;

juce::StringArray pathsOf (const std::vector<ArchiveEntry>& entries)
{
    juce::StringArray paths;
    for (const auto& entry : entries)
        paths.add (entry.path);
    return paths;
}

// Keeps the stored order, so comparing the result also checks the order of the manifest's keys.
juce::StringArray keysOf (const juce::var& object)
{
    juce::StringArray keys;
    for (const auto& property : object.getDynamicObject()->getProperties())
        keys.add (property.name.toString());
    return keys;
}

// Takes the last entry as the manifest, which holds only because the export writes it after
// everything else. An empty archive gives a void value.
juce::var manifestOf (const std::vector<ArchiveEntry>& entries)
{
    return entries.empty() ? juce::var() : juce::JSON::parse (textOf (entries.back().bytes));
}

// Every row names the entry at its index, in order, and carries that entry's digest.
void expectRowsMatchEntries (const juce::var& manifest, const std::vector<ArchiveEntry>& entries, int presets)
{
    // A void or malformed manifest has no array here and ends the helper. The ASSERTs leave only
    // this function, so the calling test continues.
    const auto* rows = manifest["presets"].getArray();
    ASSERT_NE (rows, nullptr);
    ASSERT_EQ (rows->size(), presets);
    for (int n = 0; n < presets; ++n)
    {
        const auto& row = rows->getReference (n);
        EXPECT_EQ (keysOf (row), juce::StringArray ({ "path", "sha256" }));
        EXPECT_EQ (row["path"].toString(), bankPresetPath (n));
        EXPECT_EQ (entries[size_t (n)].path, bankPresetPath (n));
        // The digest is computed from the unpacked bytes, so a row made from the file on disk
        // instead of the exported text would not match.
        EXPECT_EQ (row["sha256"].toString(), sha256HexOfMemoryBlock (entries[size_t (n)].bytes)) << n;
    }
}

// A FileOutputStream that refuses every write after the first `limit` bytes.
struct RefusingStream final : juce::FileOutputStream
{
    // The base class gets a 32768-byte buffer, but the limit counts the bytes offered to write(),
    // so a refusal does not wait for a flush.
    RefusingStream (const juce::File& file, size_t limitBytes) : juce::FileOutputStream (file, 32768), limit (limitBytes) {}
    bool write (const void* data, size_t numBytes) override
    {
        // A write that would cross the limit is refused whole: with a limit of 100 and 90 bytes
        // taken, 20 more are turned down, not cut to 10. Refused bytes are not counted.
        if (written + numBytes > limit)
            return false;
        written += numBytes;
        return juce::FileOutputStream::write (data, numBytes);
    }
    size_t limit, written = 0;
};

// The rename under the final replace refuses every attempt for one scope.
struct RefusedReplace
{
    RefusedReplace()
    {
        // Replaces the rename in a table of calls that the export's final step uses. The lambda
        // captures this object, which therefore has to outlive any replace made in its scope.
        platform::fileReplaceCalls().rename = [this] (const std::string&, const std::string&) {
            ++attempts;
            return EBUSY;
        };
        // Retries would otherwise wait between attempts.
        platform::fileReplaceCalls().pause = [] (int) {};
    }
    // Puts the whole table back, so later replaces reach the system again.
    ~RefusedReplace() { platform::fileReplaceCalls() = platform::systemFileReplaceCalls(); }
    int attempts = 0;
};
} // namespace

TEST (BankExport, TheArchiveHoldsTheVisiblePresetsInListOrderThenTheManifestAllDeflated)
{
    BankExportFolders folders;
    folders.add ("Warm Pad");
    folders.add ("Hidden", "PAD", false, "User Presets", true);
    folders.add ("Factory Bass", "BASS", true, "Factory");
    folders.add ("Warm Pad", "LEAD"); // the same name in another category is no duplicate
    // Lower bound for the entry times checked below.
    const auto before = juce::Time::getCurrentTime();

    ASSERT_EQ (folders.exportTo ("Mine.quorvanebank", "Mine"), "");
    const auto archive = folders.output.getChildFile ("Mine.quorvanebank");
    EXPECT_EQ (test::folderNames (folders.output), juce::StringArray ({ "Mine.quorvanebank" })) << "no staging left";

    const auto entries = readArchiveEntries (archive);
    EXPECT_EQ (pathsOf (entries), juce::StringArray ({ "presets/0000.quorvanepreset", "presets/0001.quorvanepreset",
                                                       "presets/0002.quorvanepreset", "bank.json" }));
    // Indices into the fixture's list. The hidden preset is entry 1, so archive rows 0, 1 and 2
    // come from entries 0, 2 and 3, with no gap in the numbering.
    const int listed[] = { 0, 2, 3 };
    for (size_t n = 0; n < 3; ++n)
        EXPECT_EQ (textOf (entries[n].bytes), folders.list[size_t (listed[n])].file.loadFileAsString()) << n;
    for (const auto& entry : entries)
    {
        EXPECT_EQ (entry.method, kDeflate) << entry.path;
        EXPECT_EQ (entry.uncompressedBytes, juce::int64 (entry.bytes.getSize())) << entry.path;
        // Stored in two-second steps, at the time the entry was staged or the manifest written.
        EXPECT_GE (entry.time.toMilliseconds(), before.toMilliseconds() - 2000) << entry.path;
        EXPECT_LE (entry.time.toMilliseconds(), juce::Time::getCurrentTime().toMilliseconds()) << entry.path;
    }

    const auto manifest = manifestOf (entries);
    EXPECT_EQ (keysOf (manifest), juce::StringArray ({ "format", "version", "name", "presets" }));
    EXPECT_EQ (manifest["format"].toString(), "QUORVANE preset bank");
    EXPECT_EQ (manifest["version"], juce::var (1));
    EXPECT_EQ (manifest["name"].toString(), "Mine");
    expectRowsMatchEntries (manifest, entries, 3);
    EXPECT_TRUE (textOf (entries.back().bytes).containsChar ('\n')) << "indented multi-line JSON";

    // Has a separate tool read the archive, so the result does not rest on this test's own reader.
    // It needs unzip on the machine.
    const auto tested = test::runCommand ({ "unzip", "-t", archive.getFullPathName() });
    EXPECT_EQ (tested.exitCode, 0u) << tested.output;
    EXPECT_TRUE (tested.output.contains ("No errors detected")) << tested.output;
}

TEST (BankExport, RefusedExportsNameTheirFaultAndLeaveNothingBehind)
{
    struct Case
    {
        const char* what;
        // Fills the list for one case; the refusals come from the state it leaves behind.
        std::function<void (BankExportFolders&)> fill;
        juce::String bankName;
        bool includeFactory;
        juce::String filter;
        juce::String message;
    };
    // One exportable preset, so that the bank name is the only thing wrong in the cases that use
    // it.
    const auto visible = [] (BankExportFolders& f) { f.add ("One"); };
    const Case cases[] = {
        { "hidden presets only", [] (BankExportFolders& f) { f.add ("A", "PAD", false, "User Presets", true); }, "B", true, {},
          "No visible presets are available for this export." },
        { "user presets over factory ones only", [] (BankExportFolders& f) { f.add ("A", "PAD", true, "Factory"); }, "B", false, {},
          "No visible presets are available for this export." },
        { "a filter no entry's bank equals exactly", [] (BankExportFolders& f) { f.add ("A", "PAD", false, "Keys"); }, "keys", true,
          "keys", "No visible presets are available for this export." },
        { "names that differ only in case",
          [] (BankExportFolders& f) {
              // The two names stand apart in the list, so comparing only neighbours would miss
              // them. The message quotes the later one, in its own spelling.
              f.add ("Pad Two");
              f.add ("Other");
              f.add ("PAD two");
          },
          "B", true, {}, "Rename or hide the duplicate preset 'PAD two' in PAD before exporting." },
        { "an empty bank name", visible, "", true, {}, "Use a bank name of 1-64 characters without path separators." },
        { "a bank name with a separator", visible, "a/b", true, {}, "Use a bank name of 1-64 characters without path separators." },
        { "a bank name starting with a point", visible, ".b", true, {}, "Use a bank name of 1-64 characters without path separators." },
        { "a listed file that is gone", [] (BankExportFolders& f) { f.add ("A").file.deleteFile(); }, "B", true, {},
          "The preset file no longer exists." },
        { "a document that does not read",
          [] (BankExportFolders& f) { f.add ("A").file.replaceWithText ("<TARVELO_ANALOG_M1 name=\"A\"/>"); }, "B", true, {},
          "The preset was written by a different version of QUORVANE." },
        { "an installed document that changed",
          [] (BankExportFolders& f) { f.add ("A", "PAD", true, "Factory").expectedSha256 = sha256HexOfText ("other"); }, "B", true,
          {}, "The installed factory preset has changed: A" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // New folders for each case, so the check for an empty output folder covers only this
        // export.
        BankExportFolders folders;
        c.fill (folders);
        // The archive name is valid in all cases; an empty filter selects from all banks.
        EXPECT_EQ (folders.exportTo ("x.quorvanebank", c.bankName, c.includeFactory, c.filter), c.message);
        // Covers the staging folder as well as the archive.
        EXPECT_TRUE (test::folderNames (folders.output).isEmpty()) << test::folderNames (folders.output).joinIntoString (", ");
    }
}

TEST (BankExport, ExactlyTheLimitExportsAndOneMoreFailsBeforeItIsRead)
{
    BankExportFolders folders;
    // Fills the limit exactly. With the manifest the archive has 1025 entries, and the last preset
    // is number 1023.
    for (int i = 0; i < 1024; ++i)
        folders.add ("Preset " + juce::String (i));
    ASSERT_EQ (folders.exportTo ("full.quorvanebank", "Full"), "");
    const auto entries = readArchiveEntries (folders.output.getChildFile ("full.quorvanebank"));
    ASSERT_EQ (entries.size(), 1025u);
    EXPECT_EQ (entries[1023].path, "presets/1023.quorvanepreset");
    EXPECT_EQ (entries[1023].bytes, juce::MemoryBlock (folders.list[1023].file.loadFileAsString().toRawUTF8(),
                                                      folders.list[1023].file.getSize()));
    expectRowsMatchEntries (manifestOf (entries), entries, 1024);

    // The file does not exist. If the export read this entry, it would report an absent preset
    // instead of the limit.
    folders.list.push_back (test::presetEntry (folders.documents.getChildFile ("missing.quorvanepreset"), "More", false, "User Presets"));
    // The counter keeps running across exports, so only its growth during the next one counts.
    const auto reads = PresetSource::documentReads();
    EXPECT_EQ (folders.exportTo ("over.quorvanebank", "Over"), "Export supports at most 1024 visible presets per bank.");
    EXPECT_EQ (PresetSource::documentReads() - reads, 1024) << "the 1025th entry is not read";
    EXPECT_EQ (test::folderNames (folders.output), juce::StringArray ({ "full.quorvanebank" }));
}

TEST (BankExport, MacroNamesFromATableAreWrittenIntoTheExportedDocumentAndItsDigest)
{
    BankExportFolders folders;
    const auto original = folders.add ("Tabled").file.loadFileAsString();
    folders.add ("Plain");
    // A named variable, because the row below takes a pointer into its text that must stay valid
    // until the export is done.
    const auto digest = sha256HexOfText (original);
    // The digest of the first document selects set 0, the only set. "Plain" has a different text,
    // so no row matches it.
    const MacroNameDigestRow rows[] = { { digest.toRawUTF8(), 0 } };
    const MacroNameSet sets[] = { { "TONE", "SPACE", "WIDTH", "DRIVE" } };
    const MacroNameTables tables { rows, 1, sets, 1, nullptr, 0 };
    auto sources = folders.sources();
    sources.macroNameTables = &tables;

    ASSERT_EQ (folders.exportWith (sources, "t.quorvanebank", "T"), "");
    const auto entries = readArchiveEntries (folders.output.getChildFile ("t.quorvanebank"));
    ASSERT_EQ (entries.size(), 3u);
    const auto exported = textOf (entries[0].bytes);
    EXPECT_NE (exported, original);
    EXPECT_TRUE (exported.contains ("\r\n")) << "the framework's default text form";
    EXPECT_EQ (textOf (entries[1].bytes), folders.list[1].file.loadFileAsString()) << "a document without table names is kept";
    // The rows must carry the digests of the rewritten text; the digest of the original document
    // would fail here.
    expectRowsMatchEntries (manifestOf (entries), entries, 2);

    PresetData data;
    juce::String error;
    // Read back without passing the test's tables, so the four names can only come from the
    // exported document.
    ASSERT_TRUE (readPresetFile (exported, data, error)) << error;
    EXPECT_FALSE (data.macroNamesFromTable) << "the names are the document's own now";
    EXPECT_EQ (data.macroNames, (MacroNames { "TONE", "SPACE", "WIDTH", "DRIVE" }));
    EXPECT_EQ (data.name, "Tabled");
}

TEST (BankExport, AFailedWriteOrReplaceLeavesTheDestinationAsItWasAndNoTemporaryFiles)
{
    BankExportFolders folders;
    folders.add ("One");
    folders.add ("Two");
    const auto destination = folders.output.getChildFile ("kept.quorvanebank");
    // 18 characters repeated 60000 times make 1,080,000 bytes, far more than the new archive of
    // two presets. Old bytes left at the end would show in the size check.
    const auto oldBytes = juce::String::repeatedString ("old archive bytes ", 60000);
    destination.replaceWithText (oldBytes);
    // Run after each failure: the old content is whole, and nothing else lies next to it.
    const auto unchanged = [&] {
        EXPECT_EQ (destination.loadFileAsString(), oldBytes);
        EXPECT_EQ (test::folderNames (folders.output), juce::StringArray ({ "kept.quorvanebank" }));
    };

    auto refusing = folders.sources();
    // 100 bytes are too few for an archive of two presets, so the write fails part of the way
    // through.
    refusing.openArchive = [] (const juce::File& file) { return std::make_unique<RefusingStream> (file, 100); };
    EXPECT_EQ (folders.exportWith (refusing, "kept.quorvanebank", "Kept"), "The bank could not be written.");
    unchanged();

    // A stream whose flush fails: its own error text is the message.
    const juce::File device ("/dev/full");
    // The expected text comes from a real failed flush, since the wording belongs to the system.
    // /dev/full can be opened, but reports a full disk when written to.
    const auto flushError = [&] {
        juce::FileOutputStream stream (device, 32768);
        // One byte stays in the stream's buffer, so the error appears only at the flush.
        stream.write ("x", 1);
        stream.flush();
        return stream.getStatus().getErrorMessage();
    }();
    ASSERT_TRUE (flushError.isNotEmpty());
    auto full = folders.sources();
    // Ignores the file it is given and writes to the device, so the failure happens in the stream
    // and not when it is opened.
    full.openArchive = [&] (const juce::File&) { return std::make_unique<juce::FileOutputStream> (device, 32768); };
    EXPECT_EQ (folders.exportWith (full, "kept.quorvanebank", "Kept"), flushError);
    unchanged();

    {
        // The scope ends the refusal before the successful export further down.
        RefusedReplace refused;
        EXPECT_EQ (folders.exportTo ("kept.quorvanebank", "Kept"), "The completed bank could not replace the selected file.");
        // EBUSY counts as a passing condition: the replace is tried up to its limit before the
        // export gives up.
        EXPECT_EQ (refused.attempts, platform::kReplaceAttempts);
        unchanged();
    }

    // A larger old file is replaced whole, not overwritten in place.
    ASSERT_EQ (folders.exportTo ("kept.quorvanebank", "Kept"), "");
    EXPECT_LT (destination.getSize(), juce::int64 (oldBytes.length()));
    EXPECT_EQ (pathsOf (readArchiveEntries (destination)),
               juce::StringArray ({ "presets/0000.quorvanepreset", "presets/0001.quorvanepreset", "bank.json" }));
    EXPECT_EQ (test::folderNames (folders.output), juce::StringArray ({ "kept.quorvanebank" }));
}

TEST (BankExport, ADestinationFolderThatDoesNotExistGetsNoStagingFolder)
{
    BankExportFolders folders;
    folders.add ("One");
    juce::String error;
    // Calls the export directly, with a destination whose parent folder does not exist.
    EXPECT_FALSE (exportBankArchive ({ folders.temp.file ("absent/x.quorvanebank"), "X" }, folders.sources(), error));
    EXPECT_EQ (error, "The temporary export folder could not be created.");
    // The export must not create the parent folder on its own.
    EXPECT_FALSE (folders.temp.file ("absent").exists());
}

TEST (BankExport, BeforeTheListIsReadyNothingHappens)
{
    BankExportFolders folders;
    folders.add ("One");
    auto waiting = folders.sources();
    waiting.listReady = false;
    // The bank name is invalid too, so this message proves that readiness is checked before the
    // name.
    EXPECT_EQ (folders.exportWith (waiting, "x.quorvanebank", ".invalid"), "Wait for the library scan before exporting a bank.");
    EXPECT_TRUE (test::folderNames (folders.output).isEmpty());
}

// A bank "Keys" in the user folder owning an expansion skin that passes verification against the
// synthetic contract, and entries of that bank.
struct SkinnedBank
{
    // Members are initialised in this order, and each step needs the ones before it: the contract
    // and skin folder take paths from the folders, and the descriptor is the result of writing the
    // skin there.
    BankExportFolders folders;
    test::ArtworkContract contract { folders.temp.file ("skins"), folders.temp.file ("orders") };
    const juce::File skinFolder = folders.user.getChildFile ("Keys/.quorvane-skin");
    juce::String descriptor = contract.expansion().write (skinFolder);
    // Called right after a successful verification and before the export goes on, which lets a
    // case change files between the two.
    std::function<void()> afterVerification;
    bool installedVerifier = false; // this build's verifier, against the process's skin root, not the contract

    SkinnedBank()
    {
        // Two entries belong to "Keys" and one to "Pads" lies between them, so an export filtered
        // by "Keys" has exactly two presets.
        folders.add ("Bright", "KEYS", false, "Keys");
        folders.add ("Other Bank", "KEYS", false, "Pads");
        folders.add ("Dark", "KEYS", true, "Keys");
    }

    // The hook captures this object, so the returned sources must not be used after it is gone.
    [[nodiscard]] BankExportSources sources()
    {
        auto s = folders.sources();
        if (! installedVerifier)
            s.verifyArtwork = [this] (const skin::ExpansionSkin& skin, const juce::File&, bool allowProof, const CancelCheck& cancel,
                                  std::shared_ptr<const skin::native::Package>* kept, bool checkOrders) {
            // An export passes no cancel check and asks for no package to be kept, but does want
            // the orders checked.
            EXPECT_FALSE (cancel);
            EXPECT_EQ (kept, nullptr);
            EXPECT_TRUE (checkOrders);
            // Uses the contract's own root in place of the one passed in, because the synthetic
            // skin is known only there. A refusal leaves by exception, so the hook below is then
            // not reached.
            contract.verify (skin, contract.root, allowProof, cancel, kept, checkOrders);
            if (afterVerification)
                afterVerification();
        };
        return s;
    }

    juce::String exportKeys (const juce::String& filter = "Keys") { return folders.exportWith (sources(), "k.quorvanebank", "Keys", true, filter); }
};

TEST (BankExport, ABankWithASkinExportsVersion2WithEveryLedgerResourceBeforeTheManifest)
{
    SkinnedBank bank;
    ASSERT_EQ (bank.exportKeys(), "");
    // Read from the source folder, to give the resource list and digests that the archive is
    // compared with.
    const auto skin = skin::readExpansionSkin (bank.skinFolder);
    const auto entries = readArchiveEntries (bank.folders.output.getChildFile ("k.quorvanebank"));
    juce::StringArray expected { "presets/0000.quorvanepreset", "presets/0001.quorvanepreset" };
    for (const auto& row : skin.resources)
        expected.add ("skin/" + row.path);
    expected.add ("bank.json");
    ASSERT_EQ (pathsOf (entries), expected);
    for (size_t i = 0; i < skin.resources.size(); ++i)
    {
        // The two presets come first, so resource i is entry 2 + i.
        const auto& entry = entries[2 + i];
        EXPECT_EQ (entry.method, kDeflate);
        EXPECT_EQ (sha256HexOfMemoryBlock (entry.bytes), skin.resources[i].sha256) << entry.path;
    }

    const auto manifest = manifestOf (entries);
    EXPECT_EQ (keysOf (manifest), juce::StringArray ({ "format", "version", "skin", "name", "presets" }));
    EXPECT_EQ (manifest["version"], juce::var (2));
    // Parsing both sides and printing them on one line removes differences in layout, but keeps
    // the order of keys.
    EXPECT_EQ (juce::JSON::toString (manifest["skin"], true), juce::JSON::toString (juce::JSON::parse (bank.descriptor), true));
    expectRowsMatchEntries (manifest, entries, 2);
    EXPECT_EQ (test::folderNames (bank.folders.output), juce::StringArray ({ "k.quorvanebank" }));

    // The same presets through an empty filter carry no skin.
    ASSERT_EQ (bank.folders.exportWith (bank.sources(), "all.quorvanebank", "All"), "");
    // Only a filter ties the export to one bank and so to its skin; without one the manifest goes
    // back to version 1.
    EXPECT_EQ (manifestOf (readArchiveEntries (bank.folders.output.getChildFile ("all.quorvanebank")))["version"], juce::var (1));
}

TEST (BankExport, SkinOwnershipAndSkinFaultsEndTheExportWithTheirMessages)
{
    struct Case
    {
        const char* what;
        // Applied to a complete, exportable bank, so the change is the only reason for the
        // refusal.
        std::function<void (SkinnedBank&)> change;
        juce::String filter;
        juce::String message;
    };
    const auto linkBankFolder = [] (SkinnedBank& b) {
        const auto moved = b.folders.temp.file ("Elsewhere/Keys");
        moved.getParentDirectory().createDirectory();
        // The folder is moved away and a link put in its place, so the same paths still lead to
        // the skin and only the link itself can be objected to.
        ASSERT_TRUE (b.folders.user.getChildFile ("Keys").moveFileTo (moved));
        ASSERT_TRUE (moved.createSymbolicLink (b.folders.user.getChildFile ("Keys"), false));
    };
    const Case cases[] = {
        { "two owners differing in case",
          [] (SkinnedBank& b) { b.contract.expansion().write (b.folders.user.getChildFile ("KEYS/.quorvane-skin")); }, "Keys",
          "Optional skin ownership is linked or ambiguous." },
        { "a linked bank folder", linkBankFolder, "Keys", "Optional skin ownership is linked or ambiguous." },
        { "a filter that is no bank name",
          [] (SkinnedBank& b) {
              // The skin and a preset both use the bad name, while the archive's own bank name
              // stays "Keys". The refusal therefore concerns the source bank, not the name being
              // written.
              b.contract.expansion().write (b.folders.user.getChildFile ("Bad:Name/.quorvane-skin"));
              b.folders.add ("Colon", "KEYS", false, "Bad:Name");
          },
          "Bad:Name", "Invalid or linked source bank for its optional skin." },
        { "the build's own artwork verification", [] (SkinnedBank& b) { b.installedVerifier = true; }, "Keys",
          "Optional skin export failed: " },
        { "a descriptor that does not read", [] (SkinnedBank& b) { b.skinFolder.getChildFile ("package.json").replaceWithText ("{"); },
          "Keys", "Optional skin export failed: " },
        { "a resource changed after verification",
          [] (SkinnedBank& b) {
              b.afterVerification = [&b] {
                  const auto file = b.skinFolder.getChildFile ("silver-console/projection.json");
                  auto text = file.loadFileAsString();
                  // Swaps the second character for "x", or for "y" if it was "x". The length stays
                  // the same and the content always differs, so a size check would not be enough.
                  text = text.replaceSection (1, 1, text.substring (1, 2) == "x" ? "y" : "x");
                  // The null line ending keeps the breaks as they are; the default would rewrite
                  // them and change the length.
                  file.replaceWithText (text, false, false, nullptr);
              };
          },
          "Keys", "A skin resource failed its checksum or saved-file verification." },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        SkinnedBank bank;
        c.change (bank);
        const auto message = bank.exportKeys (c.filter);
        // An expected text ending in ": " is only a prefix. What follows comes from the failed
        // step, so it has to be present but is not compared.
        if (c.message.endsWith (": "))
            EXPECT_TRUE (message.startsWith (c.message) && message.length() > c.message.length()) << message;
        else
            EXPECT_EQ (message, c.message);
        EXPECT_TRUE (test::folderNames (bank.folders.output).isEmpty());
    }
}
} // namespace tarvelo::state

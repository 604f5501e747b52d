/*
 * Imports bank archives that are bent in one place per case and checks the error text, the
 * published rows and the folders left on disk. Hooks on TestBankArchive edit the manifest's JSON
 * tree, its bytes or the list of zip entries, so they have to be set before build() is called.
 * Where an import must fail, a snapshot taken just before it has to equal one taken after it. The
 * skin tests also go through a replaceable, program-wide artwork verifier, which SkinnedBank swaps
 * in its constructor and puts back in its destructor.
 */
#include "presets/BankImportArchiveSkin.h"

#include "content/integrity/ContentTexts.h"
#include "content/integrity/Sha256Digests.h"
#include "presets/BankImportTexts.h"
#include "presets/BankTexts.h"
#include "skin/art/ArtTexts.h"
#include "support/ArtworkContract.h"
#include "support/BankArchiveFixture.h"
#include "support/BankImportFixture.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvelo::state
{
namespace
{
namespace text = bankImportText;
using test::BankImportFixture;
using test::TestBankArchive;
using test::ZipTestEntry;
using Entries = std::vector<ZipTestEntry>;

TestBankArchive twoPresets()
{
    // Later cases count on this order: entries 0 and 1 of the built archive are these presets, and
    // the manifest is the last entry.
    TestBankArchive bank;
    bank.presets = { test::presetBytes ("Glass", "KEYS"), test::presetBytes ("Felt", "KEYS") };
    return bank;
}

// The manifest padded with a "padding" key so that its bytes number exactly `bytes`.
void padManifest (TestBankArchive& bank, int bytes)
{
    // The padding length is found by measuring twice. If the plain manifest had 300 bytes and 315
    // with an empty "padding" key, the overhead would be 15, and a target of 262144 would need
    // 262144 - 300 - 15 = 261829 letters. This works because "x" takes one byte and needs no
    // escaping. The target must not be below the size with the empty key, and an editManifest hook
    // set earlier is replaced.
    const auto unpadded = int (bank.manifestBytes().getSize());
    bank.editManifest = [] (juce::var& m) { m.getDynamicObject()->setProperty ("padding", ""); };
    const auto overhead = int (bank.manifestBytes().getSize()) - unpadded;
    // The length is captured by value because the hook runs after this function has returned.
    bank.editManifest = [length = bytes - unpadded - overhead] (juce::var& m) {
        m.getDynamicObject()->setProperty ("padding", juce::String::repeatedString ("x", length));
    };
}

juce::MemoryBlock utf16WithMark (const juce::MemoryBlock& utf8)
{
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (utf8.getData()), int (utf8.getSize()));
    juce::MemoryOutputStream out;
    // The first true selects UTF-16, the second writes the byte order mark, and the null pointer
    // leaves line endings as they are.
    out.writeText (text, true, true, nullptr);
    return out.getMemoryBlock();
}

void setKey (juce::var& manifest, const char* key, const juce::var& value)
{
    // Adds the key or replaces its value. The root must be a JSON object, since getDynamicObject
    // gives null for other kinds of value.
    manifest.getDynamicObject()->setProperty (key, value);
}

struct ArchiveCase
{
    const char* name;
    // Runs on a fresh two-preset bank before it is built, and either changes the bank directly or
    // sets one of its edit hooks.
    std::function<void (TestBankArchive&)> bend;
    juce::String expectedError; // empty: published
};

TEST (BankImportArchive, TheManifestAndTheEntryListAreCheckedBeforeAnyPresetIsRead)
{
    // Replaces the manifest's bytes outright, which allows text that is not JSON. The inner and
    // outer lambdas both copy the string, as they are called long after the case table is set up.
    const auto manifestIs = [] (const juce::String& json) {
        return [json] (TestBankArchive& b) { b.editManifestBytes = [json] (juce::MemoryBlock& m) { m = test::textBytes (json); }; };
    };
    // Edits the entry list without touching the manifest, so the two can be made to disagree.
    const auto entries = [] (std::function<void (Entries&)> edit) {
        return [edit] (TestBankArchive& b) { b.editEntries = edit; };
    };
    // Changes one key in the JSON tree, so the manifest stays well formed and only the value is at
    // fault.
    const auto manifestKey = [] (const char* key, juce::var value) {
        return [key, value] (TestBankArchive& b) { b.editManifest = [key, value] (juce::var& m) { setKey (m, key, value); }; };
    };
    // Sizes come in pairs or just past a limit: 262144 bytes pass and 262145 do not, and 79691777
    // is 76 * 1048576 + 1. An oversized manifest is expected to give the same text as a version 1
    // manifest with a skin key. Version 1.0 equals 1 in value but is held as a double, so that
    // case tests the type.
    const std::vector<ArchiveCase> cases {
        { "valid", [] (TestBankArchive&) {}, {} },
        { "manifest in UTF-16 with its mark",
          [] (TestBankArchive& b) { b.editManifestBytes = [] (juce::MemoryBlock& m) { m = utf16WithMark (m); }; }, {} },
        { "manifest of 262144 bytes", [] (TestBankArchive& b) { padManifest (b, 262144); }, {} },
        { "manifest of 262145 bytes", [] (TestBankArchive& b) { padManifest (b, 262145); }, text::kVersion1Skin },
        { "version 1 with a skin key", manifestKey ("skin", juce::var (new juce::DynamicObject())), text::kVersion1Skin },
        { "nested 100000 levels", manifestIs (juce::String::repeatedString ("[", 100000) + juce::String::repeatedString ("]", 100000)),
          text::kUnsupportedFormat },
        { "not UTF-8", [] (TestBankArchive& b) {
              // 0xC3 opens a two-byte UTF-8 sequence, and the ASCII character after it cannot
              // continue that sequence.
              b.editManifestBytes = [] (juce::MemoryBlock& m) { static_cast<unsigned char*> (m.getData())[3] = 0xC3; };
          },
          text::kUnsupportedFormat },
        { "not JSON", manifestIs ("{ \"format\": "), text::kUnsupportedFormat },
        { "an array", manifestIs ("[ 1, 2 ]"), text::kUnsupportedFormat },
        { "other format", manifestKey ("format", "QUORVANE preset bank "), text::kUnsupportedFormat },
        { "version 3", manifestKey ("version", 3), text::kUnsupportedFormat },
        { "version as text", manifestKey ("version", "1"), text::kUnsupportedFormat },
        { "version as a fraction", manifestKey ("version", 1.0), text::kUnsupportedFormat },
        { "name as a number", manifestKey ("name", 7), text::kUnsupportedFormat },
        { "invalid name", manifestKey ("name", "Night/Keys"), text::kInvalidNameOrList },
        { "no rows", manifestKey ("presets", juce::Array<juce::var>()), text::kInvalidNameOrList },
        { "one undeclared entry", [] (TestBankArchive& b) {
              // The first preset is garbage too, yet the expected error is about the entry list.
              // That proves the list is checked before a preset is read.
              b.presets[0] = test::textBytes ("not a preset at all");
              b.editEntries = [] (Entries& e) { e.insert (e.begin(), { "extra.txt", test::textBytes ("x") }); };
          },
          text::kIncompleteEntryList },
        { "a row without its entry", entries ([] (Entries& e) { e.erase (e.begin()); }), text::kIncompleteEntryList },
        { "only the manifest", [] (TestBankArchive& b) { b.presets.clear(); }, text::kEntryCount },
        { "row path not numbered from 0",
          [] (TestBankArchive& b) { b.editManifest = [] (juce::var& m) { m["presets"][0].getDynamicObject()->setProperty ("path", "presets/0001.quorvanepreset"); }; },
          text::kInvalidPathOrChecksum },
        { "upper-case digest",
          [] (TestBankArchive& b) {
              // The digest keeps its value and changes only its spelling, so a comparison that
              // ignored case would wrongly let it through.
              b.editManifest = [] (juce::var& m) {
                  auto* row = m["presets"][1].getDynamicObject();
                  row->setProperty ("sha256", row->getProperty ("sha256").toString().toUpperCase());
              };
          },
          text::kInvalidPathOrChecksum },
        { "names differing only in case", entries ([] (Entries& e) { e[1].name = e[1].name.toUpperCase(); }), text::kBadEntry },
        { "one name twice", entries ([] (Entries& e) { e[1].name = e[0].name; }), text::kBadEntry },
        { "linked entry", entries ([] (Entries& e) { e[0].externalAttributes = test::kZipLinkAttributes; }), text::kBadEntry },
        { "linked manifest", entries ([] (Entries& e) { e.back().externalAttributes = test::kZipLinkAttributes; }),
          text::kNoBoundedManifest },
        { "manifest claiming more than it holds", entries ([] (Entries& e) { e.back().uncompressedSize = 5000; }),
          text::kManifestUnreadable },
        { "preset claiming over 76 MiB", entries ([] (Entries& e) { e[0].uncompressedSize = 79691777; }), text::kEntryTooLarge },
        { "digest of other bytes", [] (TestBankArchive& b) {
              // The replacement is itself a proper preset under the declared name, so nothing but
              // the digest comparison can catch it.
              b.editEntries = [] (Entries& e) { e[1].data = test::presetBytes ("Other", "KEYS"); };
          },
          text::kChecksumFailed },
        { "existing bank folder", [] (TestBankArchive& b) { b.name = "Existing"; }, text::bankFolderExists ("Existing") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BankImportFixture fixture;
        // Differs from the bank name "Existing" only in case, so that case also shows that the
        // collision test ignores case. The folder is made before the snapshot and therefore counts
        // as old content.
        fixture.user.getChildFile ("EXISTING").createDirectory();
        auto bank = twoPresets();
        c.bend (bank);
        const auto before = test::snapshotFolder (fixture.user);
        const auto outcome = fixture.import (fixture.writeSource ("Keys.quorvanebank", bank.build()));
        EXPECT_EQ (outcome.error, c.expectedError);
        if (c.expectedError.isNotEmpty())
        {
            EXPECT_EQ (test::snapshotFolder (fixture.user), before);
            continue;
        }
        // Stops the test before the rows are indexed, as a shorter list would be read out of
        // bounds.
        ASSERT_EQ (outcome.rows.size(), 2u);
        // The path joins the manifest's bank name, the preset's "KEYS" and the file name numbered
        // from row 0.
        EXPECT_EQ (outcome.rows[0].file, fixture.user.getChildFile ("Night Keys/KEYS/0000.quorvanepreset"));
        EXPECT_EQ (outcome.rows[1].name, "Felt");
    }
}

// A skin that passes verification against the synthetic built-in contract in a skin root.
struct SkinnedBank
{
    BankImportFixture fixture;
    // The order of these members matters: the contract lives in the fixture's temporary folder,
    // and skinRoot takes its value from the contract. Destruction runs in reverse, so the
    // environment variable is dealt with before the folders it points to.
    test::ArtworkContract contract { fixture.temp.file ("skins"), fixture.temp.file ("orders") };
    test::ScopedEnvironment skinRoot { "QUORVANE_SKIN_ROOT", contract.root.getFullPathName().toStdString() };
    TestBankArchive bank = twoPresets();
    // Gets one folder per call of the double, and stays empty when a test puts the installed
    // verifier back.
    std::vector<juce::File> verifiedFolders;

    SkinnedBank()
    {
        bank.skin = contract.expansion ("expansion.night", "Night");
        // The lambda keeps a pointer to this object in a program-wide variable, so the object must
        // stay at its address while imports run.
        bankSkinArtworkVerifier() = [this] (const skin::ExpansionSkin& skin, const juce::File& root, bool allowProof,
                                            const CancelCheck& cancel, std::shared_ptr<const skin::native::Package>* kept,
                                            bool checkOrders) {
            // Noted before the check, so a skin that the contract refuses is recorded as well.
            verifiedFolders.push_back (skin.folder);
            contract.verify (skin, root, allowProof, cancel, kept, checkOrders);
        };
    }
    // The body runs before the members are destroyed, so the variable never holds a lambda
    // pointing to a dead object. It restores the installed verifier, not an earlier double, so two
    // of these objects must not overlap.
    ~SkinnedBank() { bankSkinArtworkVerifier() = installedArtworkVerifier(); }
};

TEST (BankImportArchive, ASkinIsStagedFromItsLedgerVerifiedInPlaceAndPublishedWithTheBank)
{
    SkinnedBank skinned;
    const auto outcome = skinned.fixture.import (skinned.fixture.writeSource ("Keys.quorvanebank", skinned.bank.build()));
    ASSERT_TRUE (outcome.published) << outcome.error;
    const auto skinFolder = skinned.fixture.user.getChildFile ("Night Keys/.quorvane-skin");
    // The skin must be verified exactly once, and the ASSERT also guards the index below.
    ASSERT_EQ (skinned.verifiedFolders.size(), 1u);
    EXPECT_EQ (skinned.verifiedFolders[0].getFileName(), ".quorvane-skin");
    // Two levels up from the skin folder must be the user folder, so the skin was checked inside a
    // folder directly beneath it.
    EXPECT_EQ (skinned.verifiedFolders[0].getParentDirectory().getParentDirectory(), skinned.fixture.user);
    const auto published = skin::readExpansionSkin (skinFolder);
    EXPECT_EQ (published.id, "expansion.night");
    for (const auto& [path, content] : skinned.bank.skin->files)
        EXPECT_EQ (skinFolder.getChildFile (path).loadFileAsString(), content) << path;
    EXPECT_EQ (outcome.rows.size(), 2u);
}

// This build's verifier, with no double, reads the staged skin through the real skin readers
// against the kit-written built-in root: the kit's skin is published with the bank, a proof of
// its effects artwork stops the import with the verifier's text.
TEST (BankImportArchive, AKitSkinPassesThisBuildsVerifierOnItsStagedFolder)
{
    const struct
    {
        const char* name;
        bool effectsProof;
        juce::String expectedError; // empty: published
    } cases[] = {
        { "the kit's skin with its art", false, "" },
        { "its effects artwork marked a proof", true, text::kSkinValidationPrefix + juce::String (skin::artworkText::kFxProof) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SkinnedBank skinned;
        // Has to follow the construction of SkinnedBank, whose constructor installs the double.
        bankSkinArtworkVerifier() = installedArtworkVerifier();
        if (c.effectsProof)
            skinned.contract.effects.getDynamicObject()->setProperty ("proofOnly", true);
        // Replaces the skin made by the constructor. That one was built without the last argument,
        // and this verifier refuses such a skin in the next test.
        skinned.bank.skin = skinned.contract.expansion ("expansion.night", "Night", true);
        const auto source = skinned.fixture.writeSource ("Keys.quorvanebank", skinned.bank.build());
        const auto before = test::snapshotFolder (skinned.fixture.user);
        const auto outcome = skinned.fixture.import (source);
        EXPECT_EQ (outcome.error, c.expectedError);
        EXPECT_EQ (outcome.published, c.expectedError.isEmpty());
        const auto skinFolder = skinned.fixture.user.getChildFile ("Night Keys/.quorvane-skin");
        if (! outcome.published)
        {
            EXPECT_EQ (test::snapshotFolder (skinned.fixture.user), before);
            continue;
        }
        EXPECT_EQ (skin::readExpansionSkin (skinFolder).id, "expansion.night");
        for (const auto& [path, file] : skinned.bank.skin->binaries)
            EXPECT_EQ (sha256HexOfFile (skinFolder.getChildFile (path)), sha256HexOfFile (file)) << path;
        EXPECT_EQ (outcome.rows.size(), 2u);
    }
}

TEST (BankImportArchive, SkinFaultsStopTheImportWithNothingWrittenOutsideTheStagingFolder)
{
    struct Case
    {
        const char* name;
        std::function<void (SkinnedBank&)> bend;
        juce::String expectedError;
    };
    // The path goes one folder down and two up, which leaves the skin folder. It is changed in the
    // ledger and in the entry list alike: if only one were changed, the two would disagree and the
    // import could stop for that reason instead.
    const auto escapingPath = [] (SkinnedBank& s) {
        const auto inside = s.bank.skin->files.begin()->first;
        s.bank.editManifest = [inside] (juce::var& m) {
            for (auto& row : *m["skin"]["files"].getArray())
                if (row["path"] == inside)
                    row.getDynamicObject()->setProperty ("path", "silver-console/../../x");
        };
        s.bank.editEntries = [inside] (Entries& e) {
            for (auto& entry : e)
                if (entry.name == "skin/" + inside)
                    entry.name = "skin/silver-console/../../x";
        };
    };
    const std::vector<Case> cases {
        { "ledger path leaving the skin folder", escapingPath,
          text::kInvalidSkinPrefix + juce::String ("Invalid or duplicate expansion resource path") },
        { "resource of another size", [] (SkinnedBank& s) {
              // Entry 2 is the first one after the two presets and so belongs to the skin. Two
              // bytes of "{}" no longer match the size in its ledger row.
              s.bank.editEntries = [] (Entries& e) { e[2].data = test::textBytes ("{}"); };
          },
          text::kSkinResourceMissing },
        { "resource of other bytes", [] (SkinnedBank& s) {
              // Flipping the lowest bit, as from 0x7B to 0x7A, keeps the size, so the size check
              // passes and the content check has to find the change.
              s.bank.editEntries = [] (Entries& e) { static_cast<char*> (e[2].data.getData())[0] ^= 1; };
          },
          bankTexts::kSkinNotVerified },
        { "artwork refused", [] (SkinnedBank& s) { s.contract.loaders.main.proofOnly = true; },
          text::kSkinValidationPrefix + juce::String ("") },
        { "this build's verifier, the skin without its art", [] (SkinnedBank&) { bankSkinArtworkVerifier() = installedArtworkVerifier(); },
          text::kSkinValidationPrefix + juce::String (skin::native::artText::kImageOutsidePackage) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SkinnedBank skinned;
        // Runs after the constructor, so a case can replace the double, and before build(), so
        // hooks and contract changes take effect.
        c.bend (skinned);
        const auto source = skinned.fixture.writeSource ("Keys.quorvanebank", skinned.bank.build());
        // Covers the whole temporary root, including the skins and orders folders, and is taken
        // after the archive is written so that writing it does not count as a change.
        const auto before = test::snapshotFolder (skinned.fixture.temp.root);
        const auto outcome = skinned.fixture.import (source);
        EXPECT_FALSE (outcome.published);
        // An expected text ending in ": " is a bare prefix. The verifier's own words must follow
        // it, but which ones is left open; the other cases are compared in full.
        if (c.expectedError.endsWith (": "))
            EXPECT_TRUE (outcome.error.startsWith (c.expectedError) && outcome.error.length() > c.expectedError.length())
                << outcome.error;
        else
            EXPECT_EQ (outcome.error, c.expectedError);
        EXPECT_EQ (test::snapshotFolder (skinned.fixture.temp.root), before);
    }
}
} // namespace
} // namespace tarvelo::state

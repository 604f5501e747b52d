/*
 * Fills a library with skins from two sources, bank folders under the library base and installed
 * packages with receipts, and checks which of them are listed. listed() turns the result into
 * short texts such as "expansion.same@bank/v2", so one comparison covers id, source, version and
 * order. The remaining tests ask whether a new id may be installed, which counts skins by rules of
 * its own.
 */
#include "content/integrity/ContentTexts.h"
#include "content/ExpansionSkinListing.h"
#include "content/InstallReceipt.h"
#include "support/ContentLibraryFixture.h"
#include "support/ExpansionSkinFixture.h"
#include "support/FailureText.h"

#include <gtest/gtest.h>

namespace tarvelo::skin
{
namespace
{
using Edit = std::function<void (juce::var&)>;

Edit set (const char* key, const juce::var& value)
{
    return [=] (juce::var& d) { d.getDynamicObject()->setProperty (key, value); };
}

// Changing the name or version changes the descriptor's text, which is how the tests make two
// different skins of one id.
test::ExpansionSkinFixture skinOf (const juce::String& id, const juce::String& name = "Skin", int version = 2)
{
    test::ExpansionSkinFixture skin;
    skin.id = id;
    skin.name = name;
    skin.version = version;
    return skin;
}

class ExpansionSkinListing : public ::testing::Test
{
protected:
    // Returns the skin's folder inside the bank; its parent is the bank folder itself.
    juce::File bankSkin (const juce::String& bank, const test::ExpansionSkinFixture& skin, const Edit& edit = {})
    {
        const auto folder = library.base.getChildFile (bank).getChildFile (kBankSkinFolderName);
        skin.write (folder, edit);
        return folder;
    }

    // One package holding the skin; its receipt dated receiptTimeMs when given.
    juce::File installedSkin (const juce::String& package, const test::ExpansionSkinFixture& skin,
                              const Edit& edit = {}, juce::int64 receiptTimeMs = 0)
    {
        // The package is installed with the descriptor's text, and write() must then put the same
        // text on disk. The same edit therefore goes to both, and the EXPECT below stops a
        // mismatch from looking like a listing fault.
        auto document = skin.descriptor();
        if (edit)
            edit (document);
        const auto text = juce::JSON::toString (document);
        const auto packageFolder = library.installPackage (package, "pkg." + package, { { 2, skin.id, text } });
        const auto folder = packageFolder.getChildFile (state::receiptItemPath (0, 2, ".wav"));
        EXPECT_EQ (skin.write (folder, edit), text);
        // Zero means the receipt keeps the time at which it was written.
        if (receiptTimeMs != 0)
            packageFolder.getChildFile (state::kReceiptFileName).setLastModificationTime (juce::Time (receiptTimeMs));
        return folder;
    }

    // Keeps the order of the listing, so tests comparing several skins also check how they are
    // sorted.
    [[nodiscard]] juce::StringArray listed (bool allowProof = false) const
    {
        juce::StringArray result;
        for (const auto& skin : listExpansionSkins (library.base, allowProof))
            result.add (skin.id + (skin.folder.getFileName() == kBankSkinFolderName ? "@bank" : "") + "/v" + juce::String (skin.version));
        return result;
    }

    [[nodiscard]] std::string installFailure (const juce::String& id) const
    {
        return test::failureOf ([&] { checkExpansionSkinInstallable (library.base, id); });
    }

    test::ContentLibraryFixture library;
};

// One hour ago in milliseconds, and a minute after that. Both lie in the past, and the gap is wide
// enough to survive coarse file times.
const juce::int64 kOlder = juce::Time::getCurrentTime().toMilliseconds() - 3600000;
const juce::int64 kNewer = kOlder + 60000;

// Neither skin wins when two banks hold different skins under one id: both are dropped, and other
// ids are not affected.
TEST_F (ExpansionSkinListing, BankSkinsOfOneIdConflict)
{
    bankSkin ("Bank A", skinOf ("expansion.same"));
    bankSkin ("Bank B", skinOf ("expansion.same", "Other"));
    bankSkin ("Bank C", skinOf ("expansion.alone"));
    EXPECT_EQ (listed(), juce::StringArray ("expansion.alone@bank/v2"));
}

TEST_F (ExpansionSkinListing, BankAndInstalledSkinsOfOneId)
{
    bankSkin ("Bank", skinOf ("expansion.same"));
    installedSkin ("p1", skinOf ("expansion.same"));
    EXPECT_EQ (listed(), juce::StringArray ("expansion.same@bank/v2")) << "same descriptor: the bank skin stays";

    // Version 3 now stands for the installed side and differs from the bank's descriptor. The bank
    // skin goes as well, even though p1 still matches it.
    installedSkin ("p2", skinOf ("expansion.same", "Skin", 3));
    EXPECT_EQ (listed(), juce::StringArray()) << "a different descriptor: neither";
}

TEST_F (ExpansionSkinListing, HighestInstalledVersionWinsWhicheverReceiptIsNewer)
{
    // The receipt times are swapped between the rounds while the expected result stays the same,
    // so the time can't be what decides.
    for (const bool threeIsNewer : { true, false })
    {
        // Removes the packages of the round before, which would otherwise still be installed.
        library.root().deleteRecursively();
        installedSkin ("v2", skinOf ("expansion.up", "Skin", 2), {}, threeIsNewer ? kOlder : kNewer);
        installedSkin ("v3", skinOf ("expansion.up", "Skin", 3), {}, threeIsNewer ? kNewer : kOlder);
        EXPECT_EQ (listed(), juce::StringArray ("expansion.up/v3")) << threeIsNewer;
    }
}

// The version can't settle this one, since both are version 2 with different descriptors, so
// neither is listed.
TEST_F (ExpansionSkinListing, TwoDifferentPackagesOfOneVersionConflict)
{
    installedSkin ("a", skinOf ("expansion.twin", "A"));
    installedSkin ("b", skinOf ("expansion.twin", "B"));
    EXPECT_EQ (listed(), juce::StringArray());
}

TEST_F (ExpansionSkinListing, ProofSkinsNeedTheSwitchAndABooleanMark)
{
    auto proof = skinOf ("expansion.proof");
    // The mark may stand in the main file, as here, or in the effects file, as in the skin below.
    proof.files["silver-console/skin.json"] = R"({"proofOnly": true})";
    bankSkin ("Proof", proof);
    auto unmarked = skinOf ("expansion.unmarked");
    // A text is not a boolean, so this mark is neither true nor absent: the skin is left out even
    // when proofs are allowed.
    unmarked.files["silver-console/effects/effects.json"] = R"({"proofOnly": "no"})";
    bankSkin ("Unmarked", unmarked);

    EXPECT_EQ (listed (false), juce::StringArray());
    EXPECT_EQ (listed (true), juce::StringArray ("expansion.proof@bank/v2"));
}

// This holds only while the product version is 1.2.0, so raising the version means changing these
// values. In "0.9.9999" the later parts are larger than the product's, but the first part, 0
// against 1, decides.
TEST_F (ExpansionSkinListing, MinimumProductVersionIsComparedPartByPart)
{
    bankSkin ("Newer", skinOf ("expansion.newer", "A"), set ("minimumProductVersion", "1.2.1"));
    bankSkin ("Same", skinOf ("expansion.same", "B"), set ("minimumProductVersion", "1.2.0"));
    bankSkin ("Older", skinOf ("expansion.older", "C"), set ("minimumProductVersion", "0.9.9999"));
    EXPECT_EQ (listed(), juce::StringArray ("expansion.same@bank/v2", "expansion.older@bank/v2"));
}

TEST_F (ExpansionSkinListing, TooManySubFoldersGiveNothingAndRefuseInstalls)
{
    bankSkin ("Bank", skinOf ("expansion.one"));
    // Starts at 1 because the bank's own folder is already an entry, so the loop stops exactly at
    // the limit.
    for (int i = 1; i < kMaxLibraryBaseEntries; ++i)
        library.base.getChildFile ("folder " + juce::String (i)).createDirectory();
    EXPECT_EQ (listed().size(), 1);
    EXPECT_EQ (installFailure ("expansion.new"), "");

    // One entry over the limit, and even the skin that was listed before is gone: the listing
    // gives nothing instead of a part. The install check refuses too, as it could not know which
    // ids are taken.
    library.base.getChildFile ("one too many").createDirectory();
    EXPECT_EQ (listed(), juce::StringArray());
    EXPECT_EQ (installFailure ("expansion.new"), skinText::kTooManyUserFolders);
}

TEST_F (ExpansionSkinListing, ASixtyFifthBankSkinIsDropped)
{
    // Runs one past the limit on purpose. All ids differ, so the one that is absent was dropped by
    // the count and not by a conflict.
    for (int i = 0; i <= kMaxListedSkins; ++i)
        bankSkin ("Bank " + juce::String (i), skinOf ("expansion.s" + juce::String (i)));
    EXPECT_EQ (listed().size(), kMaxListedSkins);
}

TEST_F (ExpansionSkinListing, ABadReceiptLeavesTheBankSkins)
{
    bankSkin ("Bank", skinOf ("expansion.bank"));
    const auto installed = installedSkin ("p", skinOf ("expansion.installed"));
    EXPECT_EQ (listed().size(), 2);
    // Only the receipt is spoilt; the skin's files stay as they were. The failure must stay with
    // the installed skins and not empty the whole list.
    test::ContentLibraryFixture::editReceipt (library.root().getChildFile ("p"),
                                              [] (juce::var& r) { r.getDynamicObject()->setProperty ("format", "other"); });
    EXPECT_EQ (listed(), juce::StringArray ("expansion.bank@bank/v2"));
}

TEST_F (ExpansionSkinListing, AChangedInstalledDescriptorIsLeftOut)
{
    const auto folder = installedSkin ("p", skinOf ("expansion.changed"));
    // Writes a valid descriptor with another name over the installed one. It would parse, but it
    // no longer matches the text the package was installed with.
    skinOf ("expansion.changed", "Renamed").write (folder);
    EXPECT_EQ (listed(), juce::StringArray());
}

// "B" is 0x42, "a" is 0x61 and the accented capital is 0xC9, so "Bz" comes before "ab" and the
// accented name last. An order that ignored case or followed a language would differ.
TEST_F (ExpansionSkinListing, NamesSortByCodePoint)
{
    bankSkin ("1", skinOf ("expansion.lower", "ab"));
    bankSkin ("2", skinOf ("expansion.upper", "Bz"));
    // The name is given as UTF-8 bytes through CharPointer_UTF8, because a juce::String made from
    // a plain char pointer expects ASCII.
    bankSkin ("3", skinOf ("expansion.accent", juce::String (juce::CharPointer_UTF8 ("\xc3\x89t\xc3\xa9"))));
    EXPECT_EQ (listed(), juce::StringArray ("expansion.upper@bank/v2", "expansion.lower@bank/v2", "expansion.accent@bank/v2"));
}

TEST_F (ExpansionSkinListing, HiddenAndLinkedBankFoldersAreSkipped)
{
    bankSkin (".hidden", skinOf ("expansion.hidden"));
    const auto real = bankSkin ("Real", skinOf ("expansion.real")).getParentDirectory();
    // The link points at the whole bank folder, beside the real one in the library base.
    ASSERT_TRUE (real.createSymbolicLink (library.base.getChildFile ("Linked"), true));
    EXPECT_EQ (listed(), juce::StringArray ("expansion.real@bank/v2"));
}

TEST_F (ExpansionSkinListing, InstallCheckCountsInstalledAndBankSkins)
{
    std::vector<test::ContentLibraryFixture::PackageItem> items;
    // One fewer than the limit. The item texts are not descriptors, so these skins could never be
    // listed, yet each of them counts for the install check.
    for (int i = 0; i < kMaxListedSkins - 1; ++i)
        items.push_back ({ 2, "expansion.s" + juce::String (i), "skin " + juce::String (i) });
    library.installPackage ("many", "pkg.many", items);

    EXPECT_EQ (installFailure ("expansion.new"), "");
    EXPECT_EQ (installFailure ("expansion.s5"), skinText::kAlreadyInstalled);
    // The id rule applies here as well: the capital letter makes it invalid, whatever is
    // installed.
    EXPECT_EQ (installFailure ("Expansion.new"), skinText::kInvalidId);

    bankSkin ("Broken", skinOf ("expansion.broken"), set ("layout", "other"));
    EXPECT_EQ (installFailure ("expansion.new"), "") << "an unreadable bank skin does not count";
    // The 63 installed skins and this bank skin make 64, so there is no room for another.
    bankSkin ("Bank", skinOf ("expansion.bank"));
    EXPECT_EQ (installFailure ("expansion.new"), skinText::kSkinLimitReached);

    // "expansion.s63" is the first id the loop above did not use, so it adds a skin and does not
    // repeat one. The total is now past the limit, not just at it, and the answer must stay the
    // same.
    library.installPackage ("one more", "pkg.more", { { 2, "expansion.s63", "skin 63" } });
    EXPECT_EQ (installFailure ("expansion.new"), skinText::kSkinLimitReached);
}

// A bank skin blocks its id just as an installed one does, although no receipt mentions it.
TEST_F (ExpansionSkinListing, InstallCheckRefusesABankSkinId)
{
    bankSkin ("Bank", skinOf ("expansion.bank"));
    EXPECT_EQ (installFailure ("expansion.bank"), skinText::kAlreadyInstalled);
    EXPECT_EQ (installFailure ("expansion.other"), "");
}
} // namespace
} // namespace tarvelo::skin

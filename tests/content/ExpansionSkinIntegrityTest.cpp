/*
 * Tests the two walks over a skin folder: the audit, which compares the files with the
 * descriptor's table, and the digest, which goes into the verification key. SetUp writes a valid
 * skin and reads it once; each test then changes the disk while the skin object keeps what was
 * read, so the walks must notice the difference. The same change may give different messages: an
 * extra file is "unlisted" to the audit and a changed inventory to the digest. The cancel callback
 * also serves to act in the middle of a walk.
 */
#include "content/integrity/ContentTexts.h"
#include "content/ExpansionSkinFolders.h"
#include "content/ExpansionSkinIntegrity.h"
#include "content/FileIdentity.h"
#include "content/integrity/Sha256Digests.h"
#include "support/ExpansionSkinFixture.h"
#include "support/FailureText.h"
#include "support/NonUtf8Names.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

namespace tarvelo::skin
{
namespace
{
// Identity queries answered as on a file system without stable identities.
struct ScopedIncapableFileSystem
{
    // The replacement is not tied to this object, so without the destructor's reset it would stay
    // in force for the tests that run afterwards.
    ScopedIncapableFileSystem() { state::replaceIdentityFileSystemCheck ([] (const juce::File&) { return false; }); }
    ~ScopedIncapableFileSystem() { state::replaceIdentityFileSystemCheck (nullptr); }
};

// Works out by itself what the digest should hold for one file: the identity values, each followed
// by a colon, so 5 and 7 give "5:7:". Without a valid identity it is the hash of the contents.
juce::String identityLine (const juce::File& file)
{
    const auto identity = state::captureFileIdentity (file, false);
    if (! identity.valid)
        return state::sha256HexOfFile (file);
    juce::String line;
    for (const auto value : identity.values)
        line << juce::String (value) << ":";
    return line;
}

// Members are initialised in order of declaration, and three of them use "temp", so it has to stay
// first. It is then also destroyed last, after the environment variables are put back.
class ExpansionSkinIntegrity : public ::testing::Test
{
protected:
    // The files must exist before they are read. A failure in a later test therefore comes from
    // that test's own change, not from the skin.
    void SetUp() override
    {
        fixture.write (folder);
        skin = readExpansionSkin (folder);
    }

    [[nodiscard]] std::string auditFailure (const state::CancelCheck& cancel = {}) const
    {
        return test::failureOf ([&] { auditExpansionResources (skin, cancel); });
    }

    [[nodiscard]] std::string digestFailure (const state::CancelCheck& cancel = {}) const
    {
        return test::failureOf ([&] { (void) expansionResourceDigest (skin, cancel); });
    }

    // Reads the environment anew on each call, so a variable set for one scope shows in the key at
    // once.
    [[nodiscard]] juce::String key() const { return skin.verificationKey (skinRoot(), allowSkinProof(), {}); }

    // The file replaced by a new one with the text, its times set apart from the old one's.
    void replaceFile (const juce::String& path, const juce::String& text) const
    {
        // The new file is made elsewhere and moved into place, so the path ends up with a
        // different file and not with the old one rewritten.
        const auto file = folder.getChildFile (path);
        const auto replacement = temp.file ("replacement");
        // The null line ending leaves the text's own line breaks alone; converting them would
        // change the size.
        replacement.replaceWithText (text, false, false, nullptr);
        // An hour back, so that the times differ even where the file system keeps them coarsely.
        replacement.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (1));
        ASSERT_TRUE (replacement.moveFileTo (file));
    }

    test::ScopedTempFolder temp;
    test::ScopedEnvironment root { kSkinRootVariable, temp.file ("skins").getFullPathName().toStdString() };
    test::ScopedEnvironment proof { kAllowSkinProofVariable, std::nullopt };
    const juce::File folder = temp.file ("skin");
    test::ExpansionSkinFixture fixture;
    ExpansionSkin skin;
};

TEST_F (ExpansionSkinIntegrity, AnUntouchedSkinPassesAndKeepsItsKey)
{
    EXPECT_EQ (auditFailure(), "");
    const auto first = key();
    // The key is the skin root, the switch as one digit, the id and a digest of 64 hex digits,
    // with a line feed between each.
    EXPECT_EQ (first.length(), temp.file ("skins").getFullPathName().length() + 1 + 1 + 1 + skin.id.length() + 1 + 64);
    EXPECT_TRUE (first.startsWith (temp.file ("skins").getFullPathName() + "\n0\nexpansion.test\n"));
    EXPECT_EQ (key(), first);

    // The digest is the SHA-256 of the sorted lines, joined by blank lines.
    juce::StringArray lines { folder.getFullPathName(), skin.packageSha256 };
    for (const auto& resource : skin.resources)
        lines.add (resource.path + "\n" + identityLine (folder.getChildFile (resource.path)));
    // The descriptor is not in its own resource table, so it has to be added separately.
    lines.add (juce::String ("package.json\n") + identityLine (folder.getChildFile ("package.json")));
    // Case-sensitive sorting makes the result independent of the order in which the files are
    // visited.
    lines.sort (false);
    EXPECT_EQ (expansionResourceDigest (skin, {}), state::sha256HexOfText (lines.joinIntoString ("\n\n")));
}

TEST_F (ExpansionSkinIntegrity, ExtraFilesFailAndEmptyFoldersDoNot)
{
    // Empty folders hold nothing that could be loaded, so both walks let them pass at any depth.
    folder.getChildFile ("silver-console/empty/deeper").createDirectory();
    EXPECT_EQ (auditFailure(), "");
    EXPECT_EQ (digestFailure(), "");

    test::ExpansionSkinFixture::writeText (folder.getChildFile ("silver-console/notes.txt"), "notes");
    EXPECT_EQ (auditFailure(), skinText::kUnlistedResource);
    EXPECT_EQ (digestFailure(), skinText::kInventoryChanged);
}

TEST_F (ExpansionSkinIntegrity, ANameDifferingInCaseIsUnlisted)
{
    const auto projection = folder.getChildFile ("silver-console/projection.json");
    // On a case-sensitive disk this leaves one listed file missing and one unlisted file present.
    // The unlisted one is reported, so it is found before missing files are looked for.
    ASSERT_TRUE (projection.moveFileTo (folder.getChildFile ("silver-console/Projection.json")));
    EXPECT_EQ (auditFailure(), skinText::kUnlistedResource);
    EXPECT_EQ (digestFailure(), skinText::kInventoryChanged);
}

TEST_F (ExpansionSkinIntegrity, ANameThatIsNotUtf8IsUnlisted)
{
    // These names are written and removed by raw path, since juce::File holds its path as valid
    // text. Each file is removed before the next round so that every name is tested alone.
    for (const auto& name : test::kNonUtf8Names)
    {
        test::writeNonUtf8File (folder.getChildFile ("silver-console"), name);
        EXPECT_EQ (auditFailure(), skinText::kUnlistedResource);
        EXPECT_EQ (digestFailure(), skinText::kInventoryChanged);
        ASSERT_EQ (std::remove (test::rawChildPath (folder.getChildFile ("silver-console"), name).c_str()), 0);
    }
}

TEST_F (ExpansionSkinIntegrity, ABackslashIsPartOfAFileName)
{
    const auto projection = folder.getChildFile ("silver-console/projection.json");
    // The file now lies in the skin folder itself with the backslash in its name. A walk that
    // turned backslashes into slashes would take it for the listed file.
    ASSERT_TRUE (projection.moveFileTo (folder.getChildFile ("silver-console\\projection.json")));
    EXPECT_EQ (auditFailure(), skinText::kUnlistedResource);
    EXPECT_EQ (digestFailure(), skinText::kInventoryChanged);
}

TEST_F (ExpansionSkinIntegrity, SameSizeChangesFailTheAuditAndChangeTheKey)
{
    const auto before = key();
    // Swapping one digit for another keeps the length, so the size check passes and only the
    // checksum can find the change.
    auto changed = fixture.files.at ("silver-console/projection.json").replace ("1", "2");
    replaceFile ("silver-console/projection.json", changed);
    EXPECT_EQ (auditFailure(), skinText::kResourceChecksumMismatch);
    EXPECT_NE (key(), before);
}

TEST_F (ExpansionSkinIntegrity, WithoutStableIdentitiesTheDigestHashesContents)
{
    // Has to live until the end of the test, since every key() call asks for the identities again.
    const ScopedIncapableFileSystem incapable;
    const auto before = key();
    const auto original = fixture.files.at ("silver-console/projection.json");
    // A new file with the same text must keep the key, because without identities only the
    // contents count.
    replaceFile ("silver-console/projection.json", original);
    EXPECT_EQ (key(), before) << "equal contents";
    replaceFile ("silver-console/projection.json", original.replace ("1", "2"));
    EXPECT_NE (key(), before);
}

TEST_F (ExpansionSkinIntegrity, TheProofSwitchAndTheSkinRootChangeTheKey)
{
    const auto before = key();
    {
        test::ScopedEnvironment on (kAllowSkinProofVariable, std::string ("1"));
        EXPECT_NE (key(), before);
    }
    {
        test::ScopedEnvironment other (kSkinRootVariable, temp.file ("other").getFullPathName().toStdString());
        EXPECT_NE (key(), before);
    }
    // With both variables back to their former values the key is the same again, so nothing from
    // the inner scopes is kept.
    EXPECT_EQ (key(), before);
}

TEST_F (ExpansionSkinIntegrity, TheWalkRefusesLinksMissingFilesAndTooManyEntries)
{
    const auto outside = temp.file ("outside.txt");
    outside.replaceWithText ("x");
    const auto link = folder.getChildFile ("silver-console/link.txt");
    ASSERT_TRUE (outside.createSymbolicLink (link, true));
    EXPECT_EQ (auditFailure(), skinText::kLinkedResource);
    EXPECT_EQ (digestFailure(), skinText::kLinkedResource);
    // Removed so that the next step has a single cause of failure; the missing file would
    // otherwise be hidden behind the link's message.
    link.deleteFile();

    const auto projection = folder.getChildFile ("silver-console/projection.json");
    projection.deleteFile();
    EXPECT_EQ (auditFailure(), skinText::kResourceMissing);
    EXPECT_EQ (digestFailure(), skinText::kResourceMissing);
    fixture.write (folder);

    // 24,576 entries: the files written, the folder "many" and the folders in it.
    int entries = 1;
    for (const auto& e : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
        entries += e.getFile().exists() ? 1 : 0;
    for (int i = entries; i < kMaxSkinFolderEntries; ++i)
        folder.getChildFile ("silver-console/many/f" + juce::String (i)).createDirectory();
    // Exactly at the limit still passes; the next folder is one too many, although empty folders
    // are otherwise ignored.
    EXPECT_EQ (auditFailure(), "");
    folder.getChildFile ("silver-console/many/one more").createDirectory();
    EXPECT_EQ (auditFailure(), skinText::kTooManyEntries);
    EXPECT_EQ (digestFailure(), skinText::kTooManyEntries);

    // A copy with another folder; the skin was read correctly, so only the walk's start can fail.
    auto missing = skin;
    missing.folder = temp.file ("none");
    EXPECT_EQ (test::failureOf ([&] { auditExpansionResources (missing, {}); }), skinText::kDirectoryUnavailable);
}

TEST_F (ExpansionSkinIntegrity, ADescriptorRewrittenDuringTheWalkIsNoticed)
{
    bool rewritten = false;
    const auto descriptor = folder.getChildFile ("package.json");
    // The walk calls this between its steps, which lets the test change package.json while the
    // digest is being made. The added blank leaves the JSON valid, so only a comparison of the
    // file itself can notice it. The flag limits this to one rewrite, and false lets the walk go
    // on.
    const state::CancelCheck rewrite = [&] {
        if (! rewritten)
            descriptor.replaceWithText (descriptor.loadFileAsString() + " ");
        rewritten = true;
        return false;
    };
    EXPECT_EQ (digestFailure (rewrite), skinText::kDescriptorChanged);
}

TEST_F (ExpansionSkinIntegrity, ACancelStopsBothWalks)
{
    int asked = 0;
    // Answers false twice and true from the third call on, so both walks must ask more than twice
    // and stop midway. The counter is captured by reference and set back before the second walk.
    const state::CancelCheck cancelLater = [&] { return ++asked > 2; };
    EXPECT_EQ (auditFailure (cancelLater), skinText::kOperationCancelled);
    asked = 0;
    EXPECT_EQ (digestFailure (cancelLater), skinText::kOperationCancelled);
    EXPECT_EQ (auditFailure ([] { return true; }), skinText::kOperationCancelled);
}

TEST_F (ExpansionSkinIntegrity, AuditRefusesAResourceOfAnotherSize)
{
    // One extra blank changes both size and checksum; the size message shows that the size is
    // compared first.
    replaceFile ("silver-console/skin.json", fixture.files.at ("silver-console/skin.json") + " ");
    EXPECT_EQ (auditFailure(), skinText::kResourceSizeOrPathChanged);
}
} // namespace
} // namespace tarvelo::skin

#include "content/FileIdentity.h"

#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tarvelo::state
{
namespace
{
using test::ScopedTempFolder;

juce::File written (const juce::File& file, const juce::String& text)
{
    file.replaceWithText (text, false, false, nullptr);
    return file;
}

bool answerNo (const juce::File&)
{
    return false;
}
} // namespace

TEST (FileIdentity, AnUntouchedFileKeepsItsIdentityAndEveryReplacementChangesIt)
{
    ScopedTempFolder temp;
    const auto file = written (temp.file ("index.json"), "{}");
    const auto original = captureFileIdentity (file, false);
    ASSERT_TRUE (original.valid); // the test folder lies on a local file system with inode numbers
    EXPECT_EQ (captureFileIdentity (file, false), original);

    written (file, "{}"); // same size and text, written anew and renamed into place
    const auto replaced = captureFileIdentity (file, false);
    EXPECT_NE (replaced, original);

    ASSERT_TRUE (written (temp.file ("other.json"), "{}").moveFileTo (file));
    const auto renamedOver = captureFileIdentity (file, false);
    EXPECT_NE (renamedOver, replaced);

    juce::Thread::sleep (20); // past the file clock's tick
    ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_NE (captureFileIdentity (file, false), renamedOver); // the status-change time moved
}

TEST (FileIdentity, MissingEntriesTheWrongKindAndFileSystemsWithoutIdentitiesAreInvalid)
{
    ScopedTempFolder temp;
    const auto file = written (temp.file ("index.json"), "{}");
    EXPECT_FALSE (captureFileIdentity (temp.file ("missing.json"), false).valid);
    EXPECT_FALSE (captureFileIdentity (file, true).valid);
    EXPECT_FALSE (captureFileIdentity (temp.root, false).valid);
    EXPECT_TRUE (captureFileIdentity (temp.root, true).valid);

    const juce::File link = temp.file ("link.json");
    ASSERT_TRUE (file.createSymbolicLink (link, true));
    EXPECT_FALSE (captureFileIdentity (link, false).valid); // a link is never followed

    replaceIdentityFileSystemCheck (&answerNo);
    const auto unsupported = captureFileIdentity (file, false);
    replaceIdentityFileSystemCheck (nullptr);
    EXPECT_FALSE (unsupported.valid);

    // Invalid identities equal each other and no valid one.
    EXPECT_EQ (unsupported, FileIdentity {});
    EXPECT_NE (captureFileIdentity (file, false), unsupported);
}
} // namespace tarvelo::state

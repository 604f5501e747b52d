/*
 * Checks the digest that sourceFingerprint gives for a folder or a single import file, and the
 * sources it refuses. A folder's digest is taken over a text of relative paths and file digests, a
 * single file's over its bytes alone. Size limits are tried with sparse files, which have the
 * length but no written data, so the tests stay quick as long as sizes are checked before reading.
 * Linked sources and cancelled jobs must fail with their own messages.
 */
#include "content/SourceFingerprint.h"

#include "content/integrity/ContentTexts.h"
#include "content/integrity/Sha256Digests.h"
#include "support/ContentLibraryFixture.h"
#include "support/FailureText.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvelo::state
{
namespace
{
using test::ContentLibraryFixture;
using test::failureOf;

// A file of the size whose bytes are a hole: nothing is written and reading it would take long.
juce::File sparseFile (const juce::File& file, std::uintmax_t bytes)
{
    file.getParentDirectory().createDirectory();
    // resize_file works on an existing file only, so an empty one is created first.
    file.create();
    std::filesystem::resize_file (file.getFullPathName().toStdString(), bytes);
    return file;
}
} // namespace

TEST (SourceFingerprint, AFolderPrintsItsPathsAndDigestsAndChangesWithOneByte)
{
    test::ScopedTempFolder temp;
    const auto folder = temp.file ("source");
    ContentLibraryFixture::writeFile (folder.getChildFile ("b/two.wav"), "two");
    const auto one = ContentLibraryFixture::writeFile (folder.getChildFile ("a.txt"), "one");
    ContentLibraryFixture::writeFile (folder.getChildFile (".DS_Store"), "junk");

    // Each entry is a path, a line break and a digest, with a blank line between entries and
    // nothing after the last. "a.txt" leads although it was written second, and ".DS_Store" is
    // left out.
    const auto expected = sha256HexOfText ("a.txt\n" + sha256HexOfText ("one") + "\n\nb/two.wav\n" + sha256HexOfText ("two"));
    EXPECT_EQ (sourceFingerprint (folder, {}), expected);

    // The new text has the same length as the old, so only its content can change the digest.
    one.replaceWithText ("onf", false, false, nullptr);
    EXPECT_NE (sourceFingerprint (folder, {}), expected);
    EXPECT_EQ (failureOf ([&] { sourceFingerprint (folder, [] { return true; }); }), contentText::kImportCancelled);
}

TEST (SourceFingerprint, SizesAreRefusedBeforeAnyDataIsRead)
{
    test::ScopedTempFolder temp;
    const auto oneFile = temp.file ("one-large");
    sparseFile (oneFile.getChildFile ("a.wav"), std::uintmax_t (kMaxSourceFolderBytes) + 1);
    const auto inTotal = temp.file ("large-in-total");
    ContentLibraryFixture::writeFile (inTotal.getChildFile ("a.txt"), "x");
    // This file is exactly at the limit; the one byte of "a.txt" takes the sum over it.
    sparseFile (inTotal.getChildFile ("b.wav"), std::uintmax_t (kMaxSourceFolderBytes));
    for (const auto& folder : { oneFile, inTotal })
        EXPECT_EQ (failureOf ([&] { sourceFingerprint (folder, {}); }), contentText::kFolderExceeds1GiB)
            << folder.getFileName();

    const auto empty = temp.file ("empty.zip");
    empty.create();
    const auto large = sparseFile (temp.file ("large.zip"), std::uintmax_t (kMaxImportFileBytes) + 1);
    for (const auto& file : { empty, large, temp.file ("missing.zip") })
        EXPECT_EQ (failureOf ([&] { sourceFingerprint (file, {}); }), contentText::kImportFileSize) << file.getFileName();

    const auto file = ContentLibraryFixture::writeFile (temp.file ("small.zip"), "zip");
    EXPECT_EQ (sourceFingerprint (file, {}), sha256HexOfText ("zip"));
    EXPECT_EQ (failureOf ([&] { sourceFingerprint (file, [] { return true; }); }), contentText::kImportCancelled);
}

TEST (SourceFingerprint, LinkedSourcesAndParentsAreRefused)
{
    test::ScopedTempFolder temp;
    const auto file = ContentLibraryFixture::writeFile (temp.file ("real/pack.zip"), "zip");
    const auto folder = temp.file ("real");
    const auto fileLink = temp.file ("pack-link.zip");
    const auto folderLink = temp.file ("folder-link");
    ASSERT_TRUE (juce::File::createSymbolicLink (fileLink, file.getFullPathName(), false));
    ASSERT_TRUE (juce::File::createSymbolicLink (folderLink, folder.getFullPathName(), false));

    // In the third source the file itself is no link, but the folder it is reached through is.
    for (const auto& source : { fileLink, folderLink, folderLink.getChildFile ("pack.zip") })
        EXPECT_EQ (failureOf ([&] { sourceFingerprint (source, {}); }), contentText::kLinkedImportSource)
            << source.getFullPathName();
}
} // namespace tarvelo::state

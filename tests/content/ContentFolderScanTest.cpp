/*
 * Builds small folder trees on disk, runs scanContentFolder over them and checks either the listed
 * paths or the failure text. The accepted trees fix the order, the skipped names and the entry
 * limit; the refused ones each carry a single defect, so the message can be tied to it. Links and
 * an excess of entries share one message, which is why those cases are kept in separate trees.
 */
#include "content/ContentFolderScan.h"

#include "content/ContentPaths.h"
#include "content/integrity/ContentTexts.h"
#include "support/ContentLibraryFixture.h"
#include "support/FailureText.h"
#include "support/NonUtf8Names.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
namespace
{
using test::ContentLibraryFixture;
using test::failureOf;

// The files' content paths, one per line.
juce::String relativePaths (const std::vector<juce::File>& files, const juce::File& folder)
{
    // The paths keep the order of the vector, so a comparison with the joined text checks the
    // scan's sorting too.
    juce::StringArray paths;
    for (const auto& file : files)
        paths.add (portableRelativePath (file, folder));
    return paths.joinIntoString ("\n");
}

// ASSERT_TRUE needs a function returning void, and its failure leaves only this helper: the
// calling test goes on.
void link (const juce::File& linkFile, const juce::String& target)
{
    ASSERT_TRUE (juce::File::createSymbolicLink (linkFile, target, false));
}
} // namespace

TEST (ContentFolderScan, ListsFilesOnlySortedIgnoringCaseAndSkipsJunk)
{
    test::ScopedTempFolder temp;
    const auto folder = temp.file ("source");
    // Here a.txt is a folder. It comes before A/z.wav because case is ignored and '.' sorts before
    // '/'; a plain byte order would put A/z.wav and C.wav ahead of it. Of the nine paths five are
    // listed; the __MACOSX, .DS_Store, README.md and ._ entries drop out.
    for (const auto* path : { "b.wav", "A/z.wav", "a.txt/x", "C.wav", ".quorvane-skin/p", "__MACOSX/._b.wav",
                              "A/.DS_Store", "README.md", "._c.wav" })
        ContentLibraryFixture::writeFile (folder.getChildFile (path), "x");
    // A folder without files adds no line to the result.
    folder.getChildFile ("empty").createDirectory();

    EXPECT_EQ (relativePaths (scanContentFolder (folder), folder),
               ".quorvane-skin/p\na.txt/x\nA/z.wav\nb.wav\nC.wav");
}

TEST (ContentFolderScan, RefusesLinksAsTheFolderOrInsideAndWalksNothingBehindThem)
{
    test::ScopedTempFolder temp;
    const auto outside = temp.file ("outside");
    ContentLibraryFixture::writeFile (outside.getChildFile ("bad name:.wav"), "x"); // would fail as unsafe if walked
    const auto plainFile = ContentLibraryFixture::writeFile (temp.file ("file.wav"), "x");
    const auto folderLink = temp.file ("folder-link");
    link (folderLink, outside.getFullPathName());

    // A file, a link to a real folder and a missing path all get the same message, so the caller
    // learns only that an ordinary folder is needed.
    for (const auto& given : { plainFile, folderLink, temp.file ("missing") })
        EXPECT_EQ (failureOf ([&] { scanContentFolder (given); }), contentText::kChooseOrdinaryFolder)
            << given.getFileName();

    struct Case
    {
        const char* name;
        juce::String target;
    };
    // The dangling link has no target to inspect, so the scan has to recognise the link itself and
    // not what it leads to.
    const Case links[] = { { "linked-folder", outside.getFullPathName() },
                           { "linked-file", plainFile.getFullPathName() },
                           { "dangling", temp.file ("nowhere").getFullPathName() } };
    for (const auto& c : links)
    {
        const auto folder = temp.file (juce::String ("source-") + c.name);
        ContentLibraryFixture::writeFile (folder.getChildFile ("sub/a.wav"), "x");
        // The link sits one level down, beside an ordinary file, so checking only the top folder's
        // own entries would miss it.
        link (folder.getChildFile ("sub").getChildFile (c.name), c.target);
        EXPECT_EQ (failureOf ([&] { scanContentFolder (folder); }), contentText::kTooManyEntriesOrLink) << c.name;
    }
}

TEST (ContentFolderScan, RefusesUnsafeAndCaseCollidingPaths)
{
    test::ScopedTempFolder temp;
    // On POSIX systems a backslash is an ordinary name character, so this makes one file called
    // a\b.txt and no subfolder.
    const auto backslash = temp.file ("backslash");
    ContentLibraryFixture::writeFile (backslash.getChildFile ("a\\b.txt"), "x");
    EXPECT_EQ (failureOf ([&] { scanContentFolder (backslash); }),
               std::string (contentText::kUnsafeContentPath) + "a\\b.txt");

    // A name that is not UTF-8 is shown with U+FFFD for each bad byte, below its folder too.
    for (const auto& name : { std::string ("abcdefg.t\xe2\x82"), test::kNonUtf8Names[0], test::kNonUtf8Names[1] })
    {
        const auto notUtf8 = temp.file ("not-utf8");
        test::writeNonUtf8File (notUtf8.getChildFile ("sub"), name);
        EXPECT_EQ (failureOf ([&] { scanContentFolder (notUtf8); }),
                   (contentText::kUnsafeContentPath + juce::String ("sub/") + test::shownNonUtf8Name (name)).toStdString());
        // The same folder serves each name in turn. If the old file stayed, the next scan could
        // report that name instead of the new one.
        ASSERT_TRUE (platform::deleteRecursively (notUtf8));
    }

    // This needs a case-sensitive file system. On any other, the second write would land in the
    // first file and nothing would collide.
    const auto colliding = temp.file ("colliding");
    ContentLibraryFixture::writeFile (colliding.getChildFile ("a.txt"), "x");
    ContentLibraryFixture::writeFile (colliding.getChildFile ("A.txt"), "y");
    EXPECT_EQ (failureOf ([&] { scanContentFolder (colliding); }), contentText::kCaseCollidingPaths);

    // The file names differ here, so the collision lies in the folder names Sub and sub alone.
    // Comparing only whole file paths would let Sub/a.txt and sub/b.txt through.
    const auto collidingFolders = temp.file ("colliding-folders");
    ContentLibraryFixture::writeFile (collidingFolders.getChildFile ("Sub/a.txt"), "x");
    ContentLibraryFixture::writeFile (collidingFolders.getChildFile ("sub/b.txt"), "y");
    EXPECT_EQ (failureOf ([&] { scanContentFolder (collidingFolders); }), contentText::kCaseCollidingPaths);
}

TEST (ContentFolderScan, CountsEveryEntryFoldersAndJunkIncluded)
{
    test::ScopedTempFolder temp;
    const auto folder = temp.file ("many");
    // 9,214 files, a folder and a junk file inside it: 9,216 entries.
    for (int i = 0; i < kMaxContentFolderEntries - 2; ++i)
        folder.getChildFile (juce::String (i) + ".wav").create();
    // This one call adds two entries, sub and .DS_Store, and neither is in the result: the scan
    // returns 9,214 files while its count stands exactly at the limit.
    ContentLibraryFixture::writeFile (folder.getChildFile ("sub/.DS_Store"), "x");
    EXPECT_EQ (scanContentFolder (folder).size(), std::size_t (kMaxContentFolderEntries - 2));

    // The 9,217th entry is the first one too many.
    folder.getChildFile ("one-more.wav").create();
    EXPECT_EQ (failureOf ([&] { scanContentFolder (folder); }), contentText::kTooManyEntriesOrLink);
}
} // namespace tarvelo::state

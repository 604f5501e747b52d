/*
 * Checks visitFolder and deleteRecursively on folders that hold links and names that are not
 * UTF-8. Such a name reaches the visitor with a text to show but no juce::File, and a folder with
 * such a name is not entered. The helper `visited` turns a listing into sorted lines, so whole
 * listings compare as one text.
 */
#include "platform/FolderListing.h"

#include "support/NonUtf8Names.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

namespace tarvelo::platform
{
namespace
{
// A sorted line per entry: "file" for one with a file, "shown" for one without, and the path below
// the folder.
juce::String visited (const juce::File& folder, bool recursive)
{
    juce::StringArray lines;
    const auto prefix = folder.getFullPathName() + "/";
    visitFolder (folder, recursive, [&] (const FolderEntry& entry) {
        const auto path = entry.shownPath.fromFirstOccurrenceOf (prefix, false, false);
        lines.add ((entry.hasUtf8Name() ? "file " : "shown ") + path);
        // Where a file is given, its path and the shown path must be the same text.
        if (entry.hasUtf8Name())
            EXPECT_EQ (entry.file.getFullPathName(), entry.shownPath);
        // Returning false here would end the listing after the first entry.
        return true;
    });
    // A file system lists entries in no fixed order. Sorting also puts the "file" lines before the
    // "shown" ones, as the expected texts below have them.
    lines.sort (false);
    return lines.joinIntoString ("\n");
}
} // namespace

TEST (FolderListing, ANameThatIsNotUtf8ComesWithoutAFileAndItsFolderIsNotEntered)
{
    test::ScopedTempFolder temp;
    const auto folder = temp.file ("listed");
    test::writeNonUtf8Files (folder);
    folder.getChildFile ("sub/.hidden").create();
    folder.getChildFile ("sub/....").create();
    test::makeNonUtf8Folder (folder, "\x80" "dir");
    ASSERT_TRUE (juce::File::createSymbolicLink (folder.getChildFile ("link"), folder.getChildFile ("sub").getFullPathName(), false));

    const auto stray = test::shownNonUtf8Name (test::kNonUtf8Names[0]);
    const auto cut = test::shownNonUtf8Name (test::kNonUtf8Names[1]);
    const auto strayFolder = test::shownNonUtf8Name ("\x80" "dir");
    const auto shown = "shown " + stray + "\nshown " + cut + "\nshown " + strayFolder;
    EXPECT_EQ (visited (folder, false), "file link\nfile sub\n" + shown);
    // The recursive listing adds the hidden file below sub. It has no line for the name made of
    // dots alone, none below the link and none from inside the folder whose name is not UTF-8.
    EXPECT_EQ (visited (folder, true), "file link\nfile sub\nfile sub/.hidden\n" + shown);
}

TEST (FolderListing, EntriesKeepTheListedFoldersOwnText)
{
    test::ScopedTempFolder temp;
    // Cut inside a character but not at the end, which the framework's text walks step over safely.
    const auto raw = test::makeNonUtf8Folder (temp.root, "Up\xe2" "abc");
    const juce::File folder (juce::String::fromUTF8 (raw.c_str()));
    std::vector<FolderEntry> entries;
    visitFolder (folder, false, [&] (const FolderEntry& entry) {
        entries.push_back (entry);
        return true;
    });
    ASSERT_EQ (entries.size(), 1u);
    EXPECT_TRUE (entries[0].file.existsAsFile());
    // Compared as raw bytes: the path must begin with the folder's own bytes, the cut character
    // included, and not with a replaced form of them.
    EXPECT_EQ (entries[0].file.getFullPathName().toStdString(), raw + "/inner");
}

TEST (FolderListing, AVisitThatReturnsFalseStopsTheListing)
{
    test::ScopedTempFolder temp;
    temp.file ("a/b/c").create();
    int visits = 0;
    // The first visit returns true (1 < 2) and the second false (2 < 2), so c is never reached and
    // the call reports the stop.
    EXPECT_FALSE (visitFolder (temp.root, true, [&] (const FolderEntry&) { return ++visits < 2; }));
    EXPECT_EQ (visits, 2);
    // A missing folder has no entries, so the visitor is not called and nothing stops the listing.
    EXPECT_TRUE (visitFolder (temp.file ("missing"), true, [] (const FolderEntry&) { return false; }));
}

TEST (FolderListing, DeletionRemovesNamesThatAreNotUtf8AndLinksButNotWhatTheyPointTo)
{
    test::ScopedTempFolder temp;
    const auto kept = temp.file ("kept");
    kept.getChildFile ("target.txt").create();
    const auto folder = temp.file ("owned");
    test::writeNonUtf8Files (folder);
    test::makeNonUtf8Folder (folder, "\x80" "dir");
    // The link leads to a folder with content, so a deletion that followed it would take
    // target.txt away.
    ASSERT_TRUE (juce::File::createSymbolicLink (folder.getChildFile ("link"), kept.getFullPathName(), false));

    EXPECT_TRUE (deleteRecursively (folder));
    EXPECT_FALSE (folder.exists());
    EXPECT_TRUE (kept.getChildFile ("target.txt").existsAsFile());
    // A folder that is already gone counts as deleted.
    EXPECT_TRUE (deleteRecursively (temp.file ("missing")));
}
} // namespace tarvelo::platform

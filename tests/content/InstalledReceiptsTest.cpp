/*
 * Builds content roots on disk, sound and damaged, and checks what readInstalledReceipts returns
 * or the text it fails with. One bad entry or receipt refuses the whole read instead of being left
 * out of the list. The tests go from the root itself to its entries, their number, the fields of a
 * receipt and finally the order of the result. Items are only counted at this stage; their
 * contents are not looked at.
 */
#include "content/InstalledReceipts.h"

#include "content/integrity/ContentTexts.h"
#include "content/InstallReceipt.h"
#include "support/ContentLibraryFixture.h"
#include "support/FailureText.h"
#include "support/NonUtf8Names.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

namespace tarvelo::state
{
namespace
{
using test::ContentLibraryFixture;
using test::failureOf;

// Keeps the order of the packages, so one comparison checks both which were found and how they
// were sorted.
juce::StringArray folderNames (const std::vector<InstalledPackage>& packages)
{
    juce::StringArray names;
    for (const auto& package : packages)
        names.add (package.folder.getFileName());
    return names;
}

// Sets the receipt's modification time to the nanosecond.
void setReceiptTime (const juce::File& folder, std::int64_t seconds, long nanoseconds = 0)
{
    // utimensat takes the access time first and the modification time second; both get the same
    // value. A juce::Time counts milliseconds and could not express the one-nanosecond difference
    // used below.
    const timespec times[2] = { { seconds, nanoseconds }, { seconds, nanoseconds } };
    ASSERT_EQ (::utimensat (AT_FDCWD, folder.getChildFile (kReceiptFileName).getFullPathName().toRawUTF8(), times, 0), 0);
}

// Empty objects are enough, because the reader limits the number of items without checking their
// fields.
juce::Array<juce::var> manyItems (int count)
{
    juce::Array<juce::var> items;
    for (int i = 0; i < count; ++i)
        items.add (juce::var (new juce::DynamicObject()));
    return items;
}
} // namespace

TEST (InstalledReceipts, ALibraryWithoutAContentRootHasNoPackages)
{
    ContentLibraryFixture library;
    // A root that does not exist is an empty library, not a failure.
    EXPECT_TRUE (readInstalledReceipts (library.base).empty());

    library.root().createDirectory();
    library.root().getChildFile (".staging-1").createDirectory(); // working folders have no receipt
    // The leading point is what exempts an entry, whether it is a folder or a file: stray.txt in
    // the next test is refused.
    ContentLibraryFixture::writeFile (library.root().getChildFile (".recovery.json"), "x");
    EXPECT_TRUE (readInstalledReceipts (library.base).empty());
}

TEST (InstalledReceipts, ARootOrPackageThatIsNotAnOrdinaryFolderIsRefused)
{
    ContentLibraryFixture library;
    // The link's target is not created here. Following the link would make the root look absent
    // and give an empty list, so the link itself has to be noticed.
    ASSERT_TRUE (juce::File::createSymbolicLink (library.root(), library.temp.file ("nowhere").getFullPathName(), false));
    EXPECT_EQ (failureOf ([&] { readInstalledReceipts (library.base); }), contentText::kInstalledRootInvalid);
    // Removes the link, not its target, so that installPackage can make a real root folder.
    library.root().deleteFile();

    library.installPackage ("p1", "corvo.one");
    const auto stray = ContentLibraryFixture::writeFile (library.root().getChildFile ("stray.txt"), "x");
    EXPECT_EQ (failureOf ([&] { readInstalledReceipts (library.base); }), contentText::kInventoryInvalid);
    // Each stray entry is removed before the next check; otherwise the old one would explain the
    // next failure.
    stray.deleteFile();

    // A name that is not UTF-8 is refused as a stray entry, unless it begins with a point.
    for (const auto& name : test::kNonUtf8Names)
    {
        test::writeNonUtf8File (library.root(), name);
        EXPECT_EQ (failureOf ([&] { readInstalledReceipts (library.base); }), contentText::kInventoryInvalid);
        // The name is removed through its raw bytes, since a juce::String holds Unicode text and
        // cannot carry bytes that are not UTF-8.
        ASSERT_EQ (std::remove (test::rawChildPath (library.root(), name).c_str()), 0);
        test::writeNonUtf8File (library.root(), "." + name);
        // The file with the leading point stays in the root for the following rounds, which is
        // harmless because such names are skipped.
        EXPECT_EQ (failureOf ([&] { readInstalledReceipts (library.base); }), "");
    }

    // The target is a valid package in the same root, so the refusal is due to the link and not to
    // what it leads to.
    ASSERT_TRUE (juce::File::createSymbolicLink (library.root().getChildFile ("linked"),
                                                 library.root().getChildFile ("p1").getFullPathName(), false));
    EXPECT_EQ (failureOf ([&] { readInstalledReceipts (library.base); }), contentText::kInventoryInvalid);
}

TEST (InstalledReceipts, AcceptsAtMost256Packages)
{
    ContentLibraryFixture library;
    // Fills the library exactly to the limit, p0 to p255, each with its own id.
    for (int i = 0; i < kMaxInstalledPackages; ++i)
        library.installPackage ("p" + juce::String (i), "corvo.p" + juce::String (i));
    EXPECT_EQ (readInstalledReceipts (library.base).size(), std::size_t (kMaxInstalledPackages));

    // Package 257 makes the whole read fail; the list is not cut to the first 256.
    library.installPackage ("p-last", "corvo.last");
    EXPECT_EQ (failureOf ([&] { readInstalledReceipts (library.base); }), contentText::kInventoryInvalid);
}

TEST (InstalledReceipts, EachReceiptIsCheckedAsAWhole)
{
    const std::string missing = std::string (contentText::kMissingDescriptor) + "install.json";
    const std::string invalidJson = std::string (contentText::kInvalidJsonIn) + "install.json";
    struct Case
    {
        const char* what;
        std::function<void (const juce::File& folder)> damage;
        std::string message;
    };
    // Returns a damage function for the table. The inner lambda copies key and value because it
    // runs long after this call has returned.
    const auto edit = [] (const char* key, juce::var value) {
        return [key, value] (const juce::File& folder) {
            ContentLibraryFixture::editReceipt (folder, [&] (juce::var& r) { r.getDynamicObject()->setProperty (key, value); });
        };
    };
    const auto remove = [] (const char* key) {
        return [key] (const juce::File& folder) {
            ContentLibraryFixture::editReceipt (folder, [&] (juce::var& r) { r.getDynamicObject()->removeProperty (key); });
        };
    };
    // The null line-feed argument leaves the text unconverted, so the number of bytes written is
    // the number the size case counts on.
    const auto writeText = [] (juce::String text) {
        return [text] (const juce::File& folder) { folder.getChildFile (kReceiptFileName).replaceWithText (text, false, false, nullptr); };
    };
    // The size case writes 4194303 spaces and "{}", 4194305 bytes: valid JSON, refused for its
    // size with the same text as an absent receipt. In the last case the number is 2^64 + 1, which
    // would wrap to a harmless 1 in 64 bits, so it has to be refused while parsing.
    const Case cases[] = {
        { "format in other case", edit ("format", "QUORVANE Installed Content"), contentText::kInvalidReceipt },
        { "version 2", edit ("version", 2), contentText::kInvalidReceipt },
        { "version as text", edit ("version", "1"), contentText::kInvalidReceipt },
        { "version 1.0", edit ("version", 1.0), contentText::kInvalidReceipt },
        { "id starting with a point", edit ("id", ".corvo"), contentText::kInvalidReceipt },
        { "id as a number", edit ("id", 12), contentText::kInvalidReceipt },
        { "package version with a space", edit ("packageVersion", "1 0"), contentText::kInvalidReceipt },
        { "digest in upper case", edit ("digest", juce::String::repeatedString ("A", 64)), contentText::kInvalidReceipt },
        { "items missing", remove ("items"), contentText::kInvalidReceipt },
        { "4097 items", edit ("items", manyItems (kMaxReceiptItems + 1)), contentText::kInvalidReceipt },
        { "no receipt", [] (const juce::File& f) { f.getChildFile (kReceiptFileName).deleteFile(); }, missing },
        { "empty receipt", writeText ({}), missing },
        { "4 MiB + 1", writeText (juce::String::repeatedString (" ", int (kMaxReceiptBytes) - 1) + "{}"), missing },
        { "a wrapping byte count", writeText (R"({"format": "QUORVANE installed content", "items": [{"bytes": 18446744073709551617}]})"),
          invalidJson },
    };
    for (const auto& c : cases)
    {
        ContentLibraryFixture library;
        // A sound package stands beside the damaged one to show that it does not rescue the read.
        library.installPackage ("good", "corvo.good");
        c.damage (library.installPackage ("bad", "corvo.bad"));
        EXPECT_EQ (failureOf ([&] { readInstalledReceipts (library.base); }), c.message) << c.what;
    }

    ContentLibraryFixture library;
    library.installPackage ("good", "corvo.good");
    // The other side of the limit: exactly 4096 items are accepted, and so is a receipt without a
    // name.
    edit ("items", manyItems (kMaxReceiptItems)) (library.installPackage ("full", "corvo.full"));
    remove ("name") (library.root().getChildFile ("full"));
    EXPECT_EQ (readInstalledReceipts (library.base).size(), 2u);
}

TEST (InstalledReceipts, NewestReceiptFirstAndEqualTimesByName)
{
    ContentLibraryFixture library;
    // Created in an order that is neither the expected one nor alphabetical, so the result cannot
    // come from the directory listing by luck.
    for (const auto* name : { "d", "b", "c", "a", "e", "f" })
        library.installPackage (name, juce::String ("corvo.") + name);
    setReceiptTime (library.root().getChildFile ("a"), 1700000001);
    setReceiptTime (library.root().getChildFile ("b"), 1700000003);
    setReceiptTime (library.root().getChildFile ("c"), 1700000002);
    // The same time as c, so the name decides and c comes before d.
    setReceiptTime (library.root().getChildFile ("d"), 1700000002);
    setReceiptTime (library.root().getChildFile ("e"), 1700000000, 1); // a nanosecond apart: f is older
    setReceiptTime (library.root().getChildFile ("f"), 1700000000, 0);

    const auto packages = readInstalledReceipts (library.base);
    EXPECT_EQ (folderNames (packages), juce::StringArray ({ "b", "c", "d", "a", "e", "f" }));
    // The parsed receipt must travel with its folder through the sort.
    EXPECT_EQ (packages[0].receipt["id"].toString(), "corvo.b");
}
} // namespace tarvelo::state

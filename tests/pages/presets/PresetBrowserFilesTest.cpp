/*
 * Tests where the preset browser's two settings files are located, how they are opened and when
 * saving the sort writes to disk. Locations come from two environment variables; without its own,
 * the browser file follows the favourites' folder, which defaults to the product folder. The
 * saving tests build a state with sortedBy, call saveSortSettings and read the file back through
 * storedPairs. They work on real files, so each test that touches the disk first creates a fixture
 * with a temporary folder.
 */
#include "pages/presets/PresetBrowserFiles.h"
#include "pages/presets/PresetBrowserState.h"
#include "platform/FileTimes.h"

#include "support/PresetBrowserSettingsFolder.h"
#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tarvelo::ui
{
namespace
{
using test::ScopedEnvironment;

constexpr const char* kFavoritesName = "QuorvanePresetFavorites.settings";
constexpr const char* kBrowserName = "QuorvanePresetBrowser.settings";

// A plain file where a settings folder must be created: no save can succeed below it.
void blockFolder (const juce::File& folder)
{
    folder.getParentDirectory().createDirectory();
    folder.replaceWithText ("not a folder");
}

PresetBrowserState sortedBy (int column, bool ascending)
{
    PresetBrowserState state;
    state.sortColumn = column;
    state.sortAscending = ascending;
    return state;
}

// Reads through openBrowserSettingsFile, so a file which that function does not accept shows up as
// zero pairs rather than as an error.
juce::StringPairArray storedPairs (const juce::File& file)
{
    return openBrowserSettingsFile (file)->getAllProperties();
}
} // namespace

TEST (PresetBrowserFiles, OverridesCountOnlyAsAbsolutePathsAndTheBrowserFileFollowsTheFavourites)
{
    test::PresetBrowserSettingsFolder folder;
    const auto at = [&] (const char* relative) { return folder.temp.file (relative).getFullPathName().toStdString(); };
    const auto defaultFavorites = folder.product().getChildFile (kFavoritesName);
    const auto defaultBrowser = folder.product().getChildFile (kBrowserName);
    struct Case
    {
        const char* name;
        // Held as raw bytes, so a case can carry text that is not valid UTF-8; nullopt is kept
        // apart from the empty string.
        std::optional<std::string> favorites, browser;
        juce::File favoritesFile, browserFile;
    };
    // With "favourites alone", the browser file moves along into folder a under its default name.
    // A relative path counts as not given, so "relative browser beside absolute favourites" ends
    // at the same two files. Whitespace around a path is dropped, while the bytes 0xff and 0xfe,
    // which cannot occur in UTF-8, void the whole value.
    const Case cases[] {
        { "none", std::nullopt, std::nullopt, defaultFavorites, defaultBrowser },
        { "favourites alone", at ("a/marks.settings"), std::nullopt, folder.temp.file ("a/marks.settings"),
          folder.temp.file ("a").getChildFile (kBrowserName) },
        { "both", at ("a/marks.settings"), at ("b/sort.settings"), folder.temp.file ("a/marks.settings"),
          folder.temp.file ("b/sort.settings") },
        { "relative", "a/marks.settings", "b/sort.settings", defaultFavorites, defaultBrowser },
        { "relative browser beside absolute favourites", at ("a/marks.settings"), "b/sort.settings",
          folder.temp.file ("a/marks.settings"), folder.temp.file ("a").getChildFile (kBrowserName) },
        { "empty", "", "", defaultFavorites, defaultBrowser },
        { "padded", "  " + at ("a/marks.settings") + "\n", " " + at ("b/sort.settings"),
          folder.temp.file ("a/marks.settings"), folder.temp.file ("b/sort.settings") },
        { "not UTF-8", at ("a") + "/\xff.settings", at ("b") + "/\xfe.settings", defaultFavorites, defaultBrowser },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Both guards last for one pass of the loop. The lookups have to read the variables at
        // each call, since a remembered first answer would fail the later cases.
        ScopedEnvironment favorites (kFavoritesSettingsVariable, c.favorites);
        ScopedEnvironment browser (kBrowserSettingsVariable, c.browser);
        EXPECT_EQ (getFavoritesFile(), c.favoritesFile);
        EXPECT_EQ (getBrowserSettingsFile(), c.browserFile);
    }

    // The save below goes to the default location, so that location must first be shown to lie
    // under the temporary home and not among the user's own settings.
    EXPECT_TRUE (defaultFavorites.isAChildOf (folder.temp.file ("home")));
    EXPECT_TRUE (sortedBy (1, true).saveSortSettings (getBrowserSettingsFile()));
    EXPECT_TRUE (defaultBrowser.existsAsFile());
}

TEST (PresetBrowserFiles, BothFilesUseTheFrameworksXmlPropertiesOptions)
{
    for (const auto& [options, name] : { std::pair (favoritesSettingsOptions(), "QuorvanePresetFavorites"),
                                         std::pair (browserSettingsOptions(), "QuorvanePresetBrowser") })
    {
        EXPECT_EQ (options.applicationName, name);
        EXPECT_EQ (options.filenameSuffix, "settings");
        EXPECT_EQ (options.folderName, "Corvo Audio/QUORVANE");
        EXPECT_EQ (options.osxLibrarySubFolder, "Application Support");
        // A negative delay turns off JUCE's timed saving: changes reach the disk on an explicit
        // save or when the PropertiesFile is destroyed.
        EXPECT_EQ (options.millisecondsBeforeSaving, -1);
        EXPECT_EQ (options.storageFormat, juce::PropertiesFile::storeAsXML);
        EXPECT_FALSE (options.ignoreCaseOfKeyNames);
        EXPECT_FALSE (options.commonToAllUsers);
        EXPECT_EQ (options.processLock, nullptr);
    }
}

TEST (PresetBrowserState, DefaultsAreTheFirstColumnAscendingWithNothingChosen)
{
    // sortedBy starts from this same default state, so the save tests vary nothing but the sort.
    const PresetBrowserState state;
    EXPECT_TRUE (state.searchText.isEmpty() && state.collection.isEmpty() && state.typeName.isEmpty()
                 && state.selectedIdentity.isEmpty());
    EXPECT_EQ (state.mode, 0);
    EXPECT_EQ (state.sortColumn, 0);
    EXPECT_TRUE (state.sortAscending);
    EXPECT_FALSE (state.showHidden);
    EXPECT_EQ (state.listScroll, juce::Point<int>());
    EXPECT_EQ (state.bankScroll, juce::Point<int>());
}

TEST (PresetBrowserState, SaveSortSettingsWritesBothKeysOnlyWhenTheStoredSortDiffers)
{
    test::PresetBrowserSettingsFolder folder;
    const auto file = getBrowserSettingsFile();
    // An empty juce::File is refused, and the next check shows that the save does not fall back to
    // the default location.
    EXPECT_FALSE (sortedBy (2, false).saveSortSettings (juce::File()));
    EXPECT_FALSE (file.exists());

    struct Step
    {
        const char* name;
        int column;
        bool ascending;
        const char *storedColumn, *storedAscending;
    };
    // The steps share one file and depend on their order: each differs from what the step before
    // stored, so each needs a write. Columns are limited to 0 to 4, so 7 is stored as 4 and -3 as
    // 0; the direction is stored as 1 or 0.
    const Step steps[] {
        { "first write", 2, false, "2", "0" },
        { "direction changed", 2, true, "2", "1" },
        { "column changed", 0, true, "0", "1" },
        { "column clamped high", 7, false, "4", "0" },
        { "column clamped low", -3, true, "0", "1" },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.name);
        EXPECT_TRUE (sortedBy (step.column, step.ascending).saveSortSettings (file));
        const auto stored = storedPairs (file);
        // Two pairs and no more: the search text, the selection and the other fields of the state
        // are not stored by this call.
        EXPECT_EQ (stored.size(), 2);
        EXPECT_EQ (stored[kSortColumnKey], step.storedColumn);
        EXPECT_EQ (stored[kSortAscendingKey], step.storedAscending);
    }

    // An unchanged sort writes nothing: the bytes and the modification time stay.
    ASSERT_TRUE (sortedBy (3, false).saveSortSettings (file));
    const auto before = test::bytesOf (file);
    // Dating the file back makes a rewrite visible, as two writes in quick succession could carry
    // the same time on a coarse clock. The time is read back after being set because a file system
    // may round it.
    ASSERT_TRUE (file.setLastModificationTime (juce::Time (2001, 1, 1, 12, 0)));
    const auto modified = platform::modificationTimeNanoseconds (file);
    EXPECT_TRUE (sortedBy (3, false).saveSortSettings (file));
    EXPECT_TRUE (test::bytesOf (file) == before);
    EXPECT_EQ (platform::modificationTimeNanoseconds (file), modified);

    // A file holding only the column is rewritten with both keys, even for the same column.
    file.replaceWithText (test::propertiesText ({ { kSortColumnKey, "3" } }));
    EXPECT_TRUE (sortedBy (3, false).saveSortSettings (file));
    EXPECT_EQ (storedPairs (file)[kSortAscendingKey], "0");
}

TEST (PresetBrowserFiles, ADamagedBrowserSettingsFileReadsAsNoSortAndIsRewrittenOnlyByASave)
{
    test::PresetBrowserSettingsFolder folder;
    const auto file = folder.temp.file ("sort.settings");
    const juce::String pairs = "<VALUE name=\"browser.sortColumn\" val=\"2\"/><VALUE name=\"browser.sortAscending\" val=\"0\"/>";
    // Fills a valid document with spaces up to an exact size. The text is plain ASCII, so
    // characters and bytes agree, and size alone can be the reason for a refusal.
    const auto padded = [&] (std::size_t bytes) {
        const juce::String head = "<PROPERTIES>" + pairs, tail = "</PROPERTIES>";
        return head + juce::String::repeatedString (" ", int (bytes) - head.length() - tail.length()) + tail;
    };
    // Both texts contain the well-formed pairs 2 and 0, so reading zero pairs means the file was
    // refused as a whole, not that the values were absent.
    const std::pair<const char*, juce::String> cases[] {
        { "a processing instruction before text", "<PROPERTIES>" + pairs + "<VALUE name=\"x\"><?pi?>text</VALUE></PROPERTIES>" },
        { "one byte more than 4 MiB", padded (kPresetBrowserSettingsMaxBytes + 1) },
    };
    for (const auto& [name, text] : cases)
    {
        SCOPED_TRACE (name);
        file.replaceWithText (text);
        const auto before = test::bytesOf (file);
        {
            // The inner block ends the watchdog right after the read, so its limit does not cover
            // the save that follows.
            const test::ScopedWatchdog watchdog (name, 10000);
            EXPECT_EQ (storedPairs (file).size(), 0);
        }
        // Reading must leave the refused file as it was, which has to be compared before the save
        // replaces it.
        EXPECT_TRUE (test::bytesOf (file) == before);
        // The damaged text already names column 2 and descending, yet this save must write:
        // refused content counts as no stored sort, so there is nothing for the new sort to match.
        EXPECT_TRUE (sortedBy (2, false).saveSortSettings (file));
        EXPECT_EQ (storedPairs (file)[kSortColumnKey], "2");
    }
    // The limit is inclusive: the same padding with one byte less than the refused case is read
    // normally.
    file.replaceWithText (padded (kPresetBrowserSettingsMaxBytes));
    EXPECT_EQ (storedPairs (file)[kSortColumnKey], "2") << "exactly 4 MiB is read";
}

TEST (PresetBrowserState, SaveSortSettingsReportsAFailedWriteAndLeavesSpecialFilesAlone)
{
    test::PresetBrowserSettingsFolder folder;
    blockFolder (folder.temp.file ("blocked"));
    // The parent of the target is a plain file, so the folder cannot be created and the save has
    // to report failure. The next check makes sure the blocking file was not swapped for a folder.
    EXPECT_FALSE (sortedBy (1, true).saveSortSettings (folder.temp.file ("blocked/sort.settings")));
    EXPECT_TRUE (folder.temp.file ("blocked").existsAsFile());

    const auto fifo = folder.temp.file ("sort.fifo");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    {
        // Opening a FIFO normally blocks until something opens its other end, and nothing does so
        // here. The save has to notice the special file and return false instead of waiting.
        const test::ScopedWatchdog watchdog ("saving the sort over a FIFO", 2000);
        EXPECT_FALSE (sortedBy (1, true).saveSortSettings (fifo));
    }
    struct stat entry {};
    // lstat examines the entry itself without opening it, so the check cannot block on the FIFO
    // and would reveal a regular file put in its place.
    ASSERT_EQ (::lstat (fifo.getFullPathName().toRawUTF8(), &entry), 0);
    EXPECT_TRUE (S_ISFIFO (entry.st_mode)) << "the FIFO is not replaced";
}
} // namespace tarvelo::ui

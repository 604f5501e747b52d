/*
 * Checks where the editor's settings live, how they are read and what a save does, with real files
 * in a temporary folder. Each test starts with a SettingsFolder, which redirects the default
 * paths, and then either writes a file by hand and reads it through a preference, or sets a value
 * and reads it back through a new object. Failures are provoked by putting a plain file, a FIFO or
 * a folder where a save has to go. Across the tests, bad content reads as the default, and a
 * failed save reports itself but keeps the choice in memory.
 */
#include "editor/settings/DefaultStateWriter.h"
#include "editor/settings/SettingsFile.h"
#include "editor/settings/SettingsFiles.h"
#include "editor/settings/SkinPreference.h"
#include "editor/settings/ViewPreference.h"
#include "editor/settings/VisualizerPreference.h"
#include "state/StateTexts.h"

#include "support/EditorSettingsFolder.h"
#include "support/MessagePump.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTempFolder.h"
#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tarvelo::ui
{
namespace
{
using test::ScopedEnvironment;

using SettingsFolder = test::EditorSettingsFolder;

// Counts the broadcasts of one object and must be declared after it, since the destructor still
// unregisters from it.
struct BroadcastCounter final : juce::ChangeListener
{
    explicit BroadcastCounter (juce::ChangeBroadcaster& b) : broadcaster (b) { broadcaster.addChangeListener (this); }
    ~BroadcastCounter() override { broadcaster.removeChangeListener (this); }
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    int settled()
    {
        // Change messages are delivered later and several pending ones merge into one callback, so
        // the count is read after pumping, once per expected change.
        test::pumpPendingMessages();
        return count;
    }
    juce::ChangeBroadcaster& broadcaster;
    int count = 0;
};

void writeSettings (const juce::File& file, const juce::String& key, const juce::String& value)
{
    file.getParentDirectory().createDirectory();
    // Key and value go in as they stand, so callers pass text that needs no XML escaping.
    file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"" + key + "\" val=\""
                          + value + "\"/>\n</PROPERTIES>\n");
}

juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}

// A plain file where the settings folder must be created: no save can succeed below it.
void blockFolder (const juce::File& folder)
{
    folder.getParentDirectory().createDirectory();
    folder.replaceWithText ("not a folder");
}
} // namespace

TEST (SettingsFiles, OverridesCountOnlyAsAbsolutePaths)
{
    struct Case
    {
        const char* name;
        std::optional<std::string> appearance, interface, visualizer;
        const char *appearanceFile, *interfaceFile, *visualizerFile; // relative to the test folder
    };
    // The fall-back paths, expected whenever a variable is missing, empty or relative.
    const char* kDefaultAppearance = "config/Corvo Audio/QUORVANE/QuorvaneAppearance.settings";
    const char* kDefaultInterface = "config/Corvo Audio/QUORVANE/QuorvaneInterface.settings";
    const char* kDefaultVisualizer = "config/Corvo Audio/QUORVANE/QuorvaneVisualizers.settings";
    SettingsFolder folder;
    const auto at = [&] (const char* relative) { return folder.temp.file (relative).getFullPathName().toStdString(); };
    // The last case shows the one dependence between the files: without a usable path of its own,
    // the visualiser file goes beside an overridden appearance file, while the interface file
    // keeps its default place.
    const Case cases[] {
        { "none", std::nullopt, std::nullopt, std::nullopt, kDefaultAppearance, kDefaultInterface, kDefaultVisualizer },
        { "absolute", at ("a/look.settings"), at ("b/size.settings"), at ("c/scope.settings"), "a/look.settings",
          "b/size.settings", "c/scope.settings" },
        { "relative", "a/look.settings", "b/size.settings", "c/scope.settings", kDefaultAppearance, kDefaultInterface,
          kDefaultVisualizer },
        { "empty", "", "", "", kDefaultAppearance, kDefaultInterface, kDefaultVisualizer },
        { "only appearance", at ("a/look.settings"), std::nullopt, "relative.settings", "a/look.settings", kDefaultInterface,
          "a/QuorvaneVisualizers.settings" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // An empty optional stands for a variable that is not set, unlike the empty string of the
        // case above. The three overrides end with the pass, so the cases do not mix.
        ScopedEnvironment appearance (kAppearanceSettingsVariable, c.appearance);
        ScopedEnvironment interface (kInterfaceSettingsVariable, c.interface);
        ScopedEnvironment visualizer (kVisualizerSettingsVariable, c.visualizer);
        EXPECT_EQ (appearanceSettingsFile(), folder.temp.file (c.appearanceFile));
        EXPECT_EQ (interfaceSettingsFile(), folder.temp.file (c.interfaceFile));
        EXPECT_EQ (visualizerSettingsFile(), folder.temp.file (c.visualizerFile));
        // None of the three variables moves the view settings.
        EXPECT_EQ (viewSettingsFile(), folder.temp.file ("config/Corvo Audio/QUORVANE/QuorvaneEditor.settings"));
    }

    // The overrides are gone here, so these saves go to the default places, which must lie under
    // config and leave home untouched.
    skin::SkinPreference (appearanceSettingsFile()).setBuiltInSkin (2);
    lunavist::Preference (visualizerSettingsFile()).setVisualizer (0);
    EXPECT_TRUE (writeInterfaceWidth (1815));
    EXPECT_FALSE (folder.temp.file ("home/Corvo Audio").exists());
    EXPECT_TRUE (folder.product().getChildFile ("QuorvaneAppearance.settings").existsAsFile());
}

TEST (SkinPreference, ReadsKnownIdsAndEverythingElseAsSilverConsole)
{
    SettingsFolder folder;
    const auto file = appearanceSettingsFile();
    // Ids are compared with their case, so Black-Console is unknown although black-console is not.
    // Any id with text after the expansion prefix is accepted, whether or not such a skin exists
    // here.
    const std::pair<const char*, const char*> cases[] {
        { "Silver-Console", "silver-console" }, { "", "silver-console" },         { "Black-Console", "silver-console" },
        { "ember-walnut", "ember-walnut" },     { "black-console", "black-console" }, { "expansion.someone.pack", "expansion.someone.pack" },
        { "expansion.a", "expansion.a" },       { "nonsense", "silver-console" },
    };
    for (const auto& [stored, read] : cases)
    {
        writeSettings (file, "editor.skinId", stored);
        // An unknown id must stay in the file as it is; reading it as the default is no reason to
        // correct it.
        const auto before = file.loadFileAsString();
        EXPECT_EQ (skin::SkinPreference (file).getSkinId(), read) << stored;
        EXPECT_EQ (file.loadFileAsString(), before) << "construction writes nothing";
    }
    EXPECT_TRUE (skin::isKnownSkinId ("expansion.a"));
    EXPECT_TRUE (skin::isKnownSkinId ("black-console"));
    EXPECT_FALSE (skin::isKnownSkinId ("Black-Console"));
}

TEST (SkinPreference, SetSkinStoresSavesAndBroadcastsOnlyAChange)
{
    SettingsFolder folder;
    const auto file = appearanceSettingsFile();
    skin::SkinPreference preference (file);
    BroadcastCounter broadcasts (preference);

    // The name of 100 characters is cut to 64 on storing.
    EXPECT_TRUE (preference.setSkin ("expansion.someone.pack", juce::String::repeatedString ("n", 100)));
    EXPECT_EQ (broadcasts.settled(), 1);
    EXPECT_EQ (preference.skinName(), juce::String::repeatedString ("n", 64));
    EXPECT_TRUE (preference.setSkin ("expansion.someone.pack", {}));
    EXPECT_EQ (preference.skinName(), juce::String::repeatedString ("n", 64)) << "an empty name keeps the stored one";
    EXPECT_EQ (broadcasts.settled(), 1) << "the same id broadcasts nothing";

    const auto before = file.loadFileAsString();
    // The bare prefix and the wrong case are refused before anything is stored, so the file and
    // the current id both stay.
    EXPECT_FALSE (preference.setSkin ("expansion.", "Bad"));
    EXPECT_FALSE (preference.setSkin ("Ember-Walnut", {}));
    EXPECT_EQ (file.loadFileAsString(), before);
    EXPECT_EQ (preference.getSkinId(), "expansion.someone.pack");

    EXPECT_TRUE (preference.setBuiltInSkin (1));
    EXPECT_EQ (broadcasts.settled(), 2);
    // An index without a built-in skin selects silver-console and still counts as a success and a
    // change.
    EXPECT_TRUE (preference.setBuiltInSkin (7));
    EXPECT_EQ (preference.getSkinId(), "silver-console");
    EXPECT_EQ (broadcasts.settled(), 3);
    EXPECT_EQ (skin::SkinPreference (file).getSkinId(), "silver-console") << "saved";
}

TEST (SkinPreference, AFailedSaveKeepsTheChoiceAndBroadcastsIt)
{
    SettingsFolder folder;
    // Blocks the folder above the product's own, so the save cannot even create its directory.
    blockFolder (folder.temp.file ("config"));
    skin::SkinPreference preference (appearanceSettingsFile());
    BroadcastCounter broadcasts (preference);
    EXPECT_FALSE (preference.setSkin ("black-console", {}));
    EXPECT_FALSE (preference.lastSaveSucceeded());
    EXPECT_EQ (preference.getSkinId(), "black-console");
    EXPECT_EQ (broadcasts.settled(), 1);
}

TEST (SharedPreferences, OneObjectWhileHeldAndAFreshReadAfter)
{
    SettingsFolder folder;
    auto first = skin::SkinPreference::shared();
    auto second = skin::SkinPreference::shared();
    EXPECT_EQ (first, second);
    first->setBuiltInSkin (1);
    // Both holders must let go before the file is rewritten: the object is shared while somebody
    // holds it, and a surviving one would answer with its old id instead of reading the file.
    first.reset();
    second.reset();
    writeSettings (appearanceSettingsFile(), "editor.skinId", "black-console");
    EXPECT_EQ (skin::SkinPreference::shared()->getSkinId(), "black-console");

    auto view = skin::ViewPreference::shared();
    EXPECT_EQ (view, skin::ViewPreference::shared());
    EXPECT_FALSE (view->isConstructing());
    EXPECT_EQ (lunavist::Preference::shared(), lunavist::Preference::shared());
}

TEST (SharedPreferencesConcurrency, TwoThreadsGetOneObject)
{
    SettingsFolder folder;
    for (int round = 0; round < 20; ++round)
    {
        // Declared inside the loop, so no object survives a round and the two threads race to
        // create it twenty times. They outlive the threads, which would otherwise release objects
        // themselves.
        std::shared_ptr<skin::SkinPreference> a, b;
        std::shared_ptr<lunavist::Preference> c, d;
        std::thread one ([&] { a = skin::SkinPreference::shared(); c = lunavist::Preference::shared(); });
        std::thread two ([&] { b = skin::SkinPreference::shared(); d = lunavist::Preference::shared(); });
        one.join();
        two.join();
        EXPECT_EQ (a, b);
        EXPECT_EQ (c, d);
        // The last holders let go here, on the message thread.
    }
}

TEST (VisualizerPreference, ReadsUnknownTextAsRibbonAndSavesEveryChoice)
{
    SettingsFolder folder;
    const auto file = visualizerSettingsFile();
    // The last entry is no known name and reads as 2, like a file that is not XML or is missing.
    const std::pair<const char*, int> cases[] { { "waveform", 0 }, { "lissajous", 1 }, { "ribbon", 2 }, { "trench", 2 } };
    for (const auto& [stored, id] : cases)
    {
        writeSettings (file, "editor.visualizerId", stored);
        EXPECT_EQ (lunavist::Preference (file).visualizerId(), id) << stored;
    }
    file.replaceWithText ("not xml at all");
    EXPECT_EQ (lunavist::Preference (file).visualizerId(), 2);
    file.deleteFile();
    EXPECT_EQ (lunavist::Preference (file).visualizerId(), 2);

    // The file was deleted above, so the preference starts at 2 by default. Storing the same 2
    // must create the file but broadcast nothing.
    lunavist::Preference preference (file);
    BroadcastCounter broadcasts (preference);
    preference.setVisualizer (2);
    EXPECT_TRUE (file.existsAsFile()) << "the current id still saves";
    EXPECT_EQ (broadcasts.settled(), 0);
    preference.setVisualizer (1);
    EXPECT_EQ (broadcasts.settled(), 1);
    EXPECT_EQ (lunavist::Preference (file).visualizerId(), 1);
}

TEST (VisualizerPreference, AFailedSaveKeepsTheChoice)
{
    SettingsFolder folder;
    blockFolder (folder.temp.file ("config"));
    lunavist::Preference preference (visualizerSettingsFile());
    preference.setVisualizer (0);
    // The setter's result is not used here; the failure is read from lastSaveSucceeded afterwards.
    EXPECT_FALSE (preference.lastSaveSucceeded());
    EXPECT_EQ (preference.visualizerId(), 0);
}

TEST (InterfaceWidth, ReadsAnIntegerInRangeElse1210)
{
    SettingsFolder folder;
    EXPECT_EQ (readInterfaceWidth(), 1210) << "missing";
    // Both ends, 768 and 2304, are valid. A width outside them is not moved to the nearer end but
    // replaced by 1210, and 1815.5 is refused, not cut to 1815.
    const std::pair<const char*, int> cases[] { { "700", 1210 }, { "5000", 1210 }, { "abc", 1210 }, { "1815", 1815 },
                                                { "768", 768 },  { "2304", 2304 }, { "1815.5", 1210 } };
    for (const auto& [stored, width] : cases)
    {
        writeSettings (interfaceSettingsFile(), "width", stored);
        EXPECT_EQ (readInterfaceWidth(), width) << stored;
    }
    EXPECT_TRUE (writeInterfaceWidth (1028));
    EXPECT_EQ (readInterfaceWidth(), 1028);

    // From here the default paths lead into this second folder, so the write fails although the
    // first folder still holds a good file.
    SettingsFolder blocked;
    blockFolder (blocked.temp.file ("config"));
    EXPECT_FALSE (writeInterfaceWidth (1028));
}

TEST (SettingsFile, ADamagedOrSpecialFileReadsAsDefaultsAndStaysUntilTheNextSave)
{
    SettingsFolder folder;
    const auto file = appearanceSettingsFile();
    // The first text already names black-console before it breaks off, so reading silver-console
    // proves that nothing is salvaged from a damaged file.
    const juce::String damaged[] { "<PROPERTIES><VALUE name=\"editor.skinId\" val=\"black-console\"",
                                   "<!DOCTYPE x [<!ENTITY a \"b\">]><PROPERTIES/>", "\xff\xfe" };
    for (const auto& text : damaged)
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
        const auto before = bytesOf (file);
        skin::SkinPreference preference (file);
        EXPECT_EQ (preference.getSkinId(), "silver-console");
        EXPECT_TRUE (bytesOf (file) == before);
        // A deliberate save may replace the damaged file, and a new object then reads the stored
        // skin.
        EXPECT_TRUE (preference.setBuiltInSkin (2));
        EXPECT_EQ (skin::SkinPreference (file).getSkinId(), "black-console");
    }

    file.deleteFile();
    ASSERT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0);
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here. The
    // watchdog bounds the wait, so the test cannot hang.
    const test::ScopedWatchdog watchdog ("a FIFO at the settings path", 1000);
    EXPECT_EQ (skin::SkinPreference (file).getSkinId(), "silver-console");
}

TEST (SettingsFile, ALaterEntryOfAKeyWinsAndASaveNeverReplacesASpecialFile)
{
    SettingsFolder folder;
    const auto file = folder.temp.file ("twice.settings");
    file.replaceWithText ("<PROPERTIES><VALUE name=\"k\" val=\"first\"/><VALUE name=\"j\" val=\"1\"/>"
                          "<VALUE name=\"k\" val=\"last\"/></PROPERTIES>");
    SettingsFile settings (file, appearanceSettingsOptions());
    EXPECT_EQ (settings.getValue ("k"), "last");
    EXPECT_EQ (settings.getValue ("j"), "1");

    // This change stays in memory. The file is then replaced by one without k, so after the reload
    // neither the old nor the changed value may be left.
    settings.setValue ("k", "changed");
    file.replaceWithText ("<PROPERTIES><VALUE name=\"m\" val=\"2\"/></PROPERTIES>");
    settings.reload();
    EXPECT_FALSE (settings.containsKey ("k")) << "a reload replaces what was held";
    EXPECT_EQ (settings.getValue ("m"), "2");
    EXPECT_TRUE (settings.saveIfNeeded()) << "and drops the pending change";

    const auto fifo = folder.temp.file ("special.settings");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    const auto subfolder = folder.temp.file ("folder.settings");
    ASSERT_TRUE (subfolder.createDirectory());
    const test::ScopedWatchdog watchdog ("saving over a FIFO", 2000);
    for (const auto& special : { fifo, subfolder })
    {
        {
            // The object lives in its own block, so that its destructor has also run before the
            // entry is examined.
            SettingsFile over (special, appearanceSettingsOptions());
            over.setValue ("k", "v");
            EXPECT_FALSE (over.save()) << special.getFileName();
            // Leaves nothing pending for the end of the object's life, after the failure has been
            // checked.
            over.discardPendingChange();
        }
        struct stat entry {};
        // A save that put a new file in place of the entry would show up here as a regular file.
        ASSERT_EQ (::lstat (special.getFullPathName().toRawUTF8(), &entry), 0);
        EXPECT_FALSE (S_ISREG (entry.st_mode)) << special.getFileName();
    }
}

TEST (DefaultStateWriter, WritesTheBytesOrSaysWhyNot)
{
    SettingsFolder folder;
    const auto target = folder.product().getChildFile ("Preferences/default-state.bin");
    // The 11 bytes are the text without its terminator.
    const juce::MemoryBlock state ("state bytes", 11);
    ASSERT_TRUE (writeDefaultState (state).wasOk());
    EXPECT_TRUE (bytesOf (target) == state);

    // One block is too large and the other empty; both are refused with the same message.
    for (const auto& refused : { juce::MemoryBlock (3 * 1024 * 1024, true), juce::MemoryBlock() })
        EXPECT_EQ (writeDefaultState (refused).getErrorMessage(), state::kDefaultStateNotSaved);
    EXPECT_TRUE (bytesOf (target) == state) << "the previous file keeps its bytes";

    {
        // Unlike the settings variables, a relative path here does not fall back to the default
        // place: the write is refused, and nothing may appear under the working directory.
        ScopedEnvironment relative ("QUORVANE_DEFAULT_STATE_FILE", "relative/default-state.bin");
        EXPECT_EQ (writeDefaultState (state).getErrorMessage(), state::kDefaultStateNotSaved);
        EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("relative").exists());
    }

    SettingsFolder blocked;
    const auto preferences = blocked.product().getChildFile ("Preferences");
    // Here the product folder can exist and only Preferences is blocked, so the message must begin
    // with that path on a line of its own.
    blockFolder (preferences);
    const auto message = writeDefaultState (state).getErrorMessage();
    EXPECT_TRUE (message.startsWith (preferences.getFullPathName() + "\n")) << message;
    // The 1 is the line break after the path, so some text has to follow it.
    EXPECT_GT (message.length(), preferences.getFullPathName().length() + 1);
}
} // namespace tarvelo::ui

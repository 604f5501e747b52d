/*
 * Tests the JSON file in the user preset folder that lists the identities of hidden presets. Some
 * tests call the plain reader, others go through the preset manager, which reads the file, changes
 * the list and writes it back under a lock named after the folder. A file that cannot be accepted
 * must stop the change and stay as it is. The last tests use a second lock holder and a child
 * process to check that instances sharing a folder wait for each other and do not lose each
 * other's entries.
 */
#include "presets/PresetCuration.h"

#include "platform/NamedLock.h"
#include "presets/PresetManager.h"
#include "processor/TarveloAudioProcessor.h"
#include "support/FifoWatchdog.h"
#include "support/PresetLibraryFixture.h"
#include "support/ScopedLockFile.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>

#include <memory>

namespace tarvelo::state
{
namespace
{
using test::PresetFolders;
using test::writePreset;

const juce::String kUnreadable ("The curation file is unreadable. It has been retained unchanged.");
const juce::String kInvalidIdentity ("The curation file contains an invalid preset identity.");
const juce::String kBusy ("Another instance is updating this preset library. Try again.");

// The child hides one identity in the user folder its environment names, once the parent says "go".
const test::ChildRole hideCuratedIdentity { "hideCuratedIdentity", [] (const juce::StringArray& args, const test::Mailbox& mailbox) {
    auto processor = std::make_unique<TarveloAudioProcessor>();
    mailbox.post ("ready");
    // Without a "go" within 30 seconds the child ends with code 3, so it does not linger when the
    // parent has failed.
    if (! mailbox.waitFor ("go", 30000))
        return 3;
    juce::String error;
    const bool hidden = processor->getPresetManager().updateCuration (args[0], true, false, error);
    // On failure the error text is posted in place of "yes", so the parent's failed comparison
    // shows the reason.
    mailbox.post ("hidden", hidden ? "yes" : error);
    return 0;
} };

// Two presets in the user folder, listed by a processor whose first scan is installed.
struct CuratedLibrary
{
    CuratedLibrary()
    {
        // The presets are written before the processor is made, so that its first scan already
        // finds both.
        writePreset (folders.user.getChildFile ("PAD/Glass.quorvanepreset"), "Glass", "PAD");
        writePreset (folders.user.getChildFile ("LEAD/Saw.quorvanepreset"), "Saw", "LEAD");
        processor = std::make_unique<TarveloAudioProcessor>();
        EXPECT_TRUE (test::waitForInstalledScan (manager()));
        EXPECT_EQ (manager().getNumPresets(), 2);
    }
    PresetManager& manager() { return processor->getPresetManager(); }
    [[nodiscard]] juce::File file() const { return folders.user.getChildFile (kCurationFileName); }
    // The text is written without a byte order mark and with its line endings untouched, so the
    // file holds just what the test gave.
    void write (const juce::String& text) const { file().replaceWithText (text, false, false, nullptr); }
    [[nodiscard]] juce::var parsedFile() const { return juce::JSON::parse (file()); }

    // Members are destroyed in reverse order, so the processor goes first and the folders outlive
    // it.
    PresetFolders folders;
    std::unique_ptr<TarveloAudioProcessor> processor;
};

// Success becomes the word "read" and failure the message, so one string comparison covers both
// outcomes.
juce::String readError (const juce::File& file, juce::StringArray& identities)
{
    juce::String error;
    return readCurationIdentities (file, identities, error) ? juce::String ("read") : error;
}

juce::String hiddenFile (const juce::String& hiddenArray)
{
    return "{\"version\": 1, \"hidden\": " + hiddenArray + "}";
}
} // namespace

TEST (PresetCuration, WithoutAFileAllIsVisibleAndTheFirstHideWritesOneIdentity)
{
    CuratedLibrary library;
    auto& manager = library.manager();
    EXPECT_FALSE (library.file().exists());
    EXPECT_FALSE (manager.getPreset (0).hidden || manager.getPreset (1).hidden);

    juce::String error;
    ASSERT_TRUE (manager.setPresetHidden (0, true, error)) << error;
    EXPECT_TRUE (manager.getPreset (0).hidden);
    EXPECT_FALSE (manager.getPreset (1).hidden);
    const auto parsed = library.parsedFile();
    // The whole array is compared, which shows both that the identity is right and that no other
    // one was added.
    EXPECT_EQ (juce::JSON::toString (parsed["hidden"], true), "[\"" + manager.getPreset (0).identity + "\"]");
    const auto text = library.file().loadFileAsString();
    EXPECT_TRUE (text.containsChar ('\n') && text.indexOf ("\"version\": 1") < text.indexOf ("\"hidden\"")) << text;

    const auto before = library.file().loadFileAsString();
    ASSERT_TRUE (manager.setPresetHidden (0, true, error)) << "hiding again adds no duplicate";
    EXPECT_EQ (library.file().loadFileAsString(), before);
    ASSERT_TRUE (manager.setPresetHidden (1, false, error)) << "showing a visible one rewrites the same set";
    EXPECT_EQ (library.file().loadFileAsString(), before);

    // With two presets, index 2 is one past the end. It is refused with a message, and a negative
    // index is refused as well.
    EXPECT_FALSE (manager.setPresetHidden (2, true, error));
    EXPECT_EQ (error, "That preset no longer exists.");
    EXPECT_FALSE (manager.setPresetHidden (-1, true, error));

    ASSERT_TRUE (manager.setPresetHidden (1, true, error));
    ASSERT_TRUE (manager.unhideAllPresets (error));
    EXPECT_FALSE (manager.getPreset (0).hidden || manager.getPreset (1).hidden);
    // Unhiding everything leaves an empty list in the file.
    EXPECT_EQ (library.parsedFile()["hidden"].size(), 0);
}

TEST (PresetCuration, AnUnacceptableFileIsRefusedWithItsMessageAndNeverOverwritten)
{
    CuratedLibrary library;
    auto& manager = library.manager();
    // The nesting takes 200,000 characters, well below the size limit, so the reader has to cope
    // with the depth itself.
    const auto nested = juce::String::repeatedString ("[", 100000) + juce::String::repeatedString ("]", 100000);
    // The content is a valid list followed by spaces, later cut to 1,048,577 bytes. Only its
    // length can be the reason for refusing it.
    const auto oversized = hiddenFile ("[\"user:PAD:Glass\"]") + juce::String::repeatedString (" ", 1048577);
    struct Case
    {
        const char* what;
        juce::String text;
        juce::String message;
    };
    // One bad entry spoils the whole list: in the case with a number, the first identity is fine
    // and the file is still refused. The identity of 1,025 characters is one longer than the
    // longest that passes in a later test.
    const Case cases[] = {
        { "version 2", "{\"version\": 2, \"hidden\": []}", kUnreadable },
        { "version 1.0", "{\"version\": 1.0, \"hidden\": []}", kUnreadable },
        { "no hidden", "{\"version\": 1}", kUnreadable },
        { "hidden object", "{\"version\": 1, \"hidden\": {}}", kUnreadable },
        { "an array", "[1]", kUnreadable },
        { "not JSON", "{\"version\": 1,", kUnreadable },
        { "nested 100,000 levels", nested, kUnreadable },
        { "empty identity", hiddenFile ("[\"\"]"), kInvalidIdentity },
        { "a number", hiddenFile ("[\"user:PAD:Glass\", 7]"), kInvalidIdentity },
        { "1,025 characters", hiddenFile ("[\"" + juce::String::repeatedString ("x", 1025) + "\"]"), kInvalidIdentity },
        { "1,048,577 bytes", oversized.substring (0, 1048577), "The curation file exceeds its size limit." },
    };
    juce::String error;
    for (const auto& c : cases)
    {
        library.write (c.text);
        const auto bytes = library.file().getSize();
        // The list starts with a marker entry because a failed read must leave the caller's list
        // as it was.
        juce::StringArray identities { "kept" };
        EXPECT_EQ (readError (library.file(), identities), c.message) << c.what;
        EXPECT_EQ (identities, juce::StringArray ({ "kept" })) << c.what;
        EXPECT_FALSE (manager.setPresetHidden (0, true, error)) << c.what;
        EXPECT_EQ (error, c.message) << c.what;
        // The size is compared as well as the text, so a rewrite that only changed the encoding or
        // added a mark would still be caught.
        EXPECT_EQ (library.file().getSize(), bytes) << c.what;
        EXPECT_EQ (library.file().loadFileAsString(), c.text) << c.what;
        // The flag in memory must not run ahead of the file: when nothing was saved, the preset
        // stays visible.
        EXPECT_FALSE (manager.getPreset (0).hidden) << c.what;
    }
}

TEST (PresetCuration, BytesThatAreNotUtf8AreUnreadable)
{
    test::ScopedTempFolder temp;
    const auto file = temp.file (kCurationFileName);
    // The two bytes begin a three-byte UTF-8 character, and the closing quote stands where its
    // third byte should be.
    const char bytes[] = "{\"version\": 1, \"hidden\": [\"\xe2\x82\"]}";
    // The size leaves out the terminating zero, which would otherwise become part of the file.
    ASSERT_TRUE (file.replaceWithData (bytes, sizeof (bytes) - 1));
    juce::StringArray identities { "kept" };
    EXPECT_EQ (readError (file, identities), kUnreadable);
    EXPECT_EQ (identities, juce::StringArray ({ "kept" }));
}

TEST (PresetCuration, LongestIdentitiesPassAndRepeatsAreReadAndWrittenOnce)
{
    CuratedLibrary library;
    auto& manager = library.manager();
    const auto longest = juce::String::repeatedString ("y", 1024);
    const auto glass = manager.getPreset (0).identity;
    // The file has an unknown key, its version at the end and the longest identity twice; all of
    // this is accepted on reading.
    library.write ("{\"other\": true, \"hidden\": [\"" + longest + "\", \"" + glass + "\", \"" + longest
                   + "\"], \"version\": 1}");
    juce::StringArray identities;
    EXPECT_EQ (readError (library.file(), identities), "read");
    EXPECT_EQ (identities, juce::StringArray (longest, glass));

    juce::String error;
    ASSERT_TRUE (manager.setPresetHidden (1, true, error)) << error;
    EXPECT_TRUE (manager.getPreset (0).hidden && manager.getPreset (1).hidden);
    EXPECT_EQ (readError (library.file(), identities), "read");
    // The new identity goes to the end, the older ones keep their order, and the repeated one is
    // written once.
    EXPECT_EQ (identities, juce::StringArray (longest, glass, manager.getPreset (1).identity));
    // The file is rebuilt from the list of identities, so keys that the reader does not know are
    // lost at the first change.
    EXPECT_FALSE (library.file().loadFileAsString().contains ("other"));
}

TEST (PresetCuration, AFifoOrALinkToADeviceIsUnreadableAndANewProcessorDoesNotWaitOnIt)
{
    PresetFolders folders;
    // No preset is written in this test, so the folder has to be created before the fifo can be
    // placed in it.
    folders.user.createDirectory();
    const test::ScopedFifo fifo (folders.user.getChildFile (kCurationFileName));
    ASSERT_TRUE (fifo.exists());
    std::unique_ptr<TarveloAudioProcessor> processor;
    EXPECT_TRUE (test::returnsWithoutBlocking (fifo, [&] {
        processor = std::make_unique<TarveloAudioProcessor>();
        EXPECT_TRUE (test::waitForInstalledScan (processor->getPresetManager()));
    }));
    // The bad file does not stop the scan from being installed; it is reported as the manager's
    // last error.
    EXPECT_EQ (processor->getPresetManager().getLastError(), kUnreadable);
    juce::StringArray identities { "kept" };
    EXPECT_TRUE (test::returnsWithoutBlocking (fifo, [&] { EXPECT_EQ (readError (fifo.file, identities), kUnreadable); }));
    EXPECT_EQ (identities, juce::StringArray ({ "kept" }));

    // A device reports no size: only a regular file is read, and never past the limit.
    test::ScopedTempFolder temp;
    const auto link = temp.file (kCurationFileName);
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (link, true));
    EXPECT_EQ (readError (link, identities), kUnreadable);
    EXPECT_EQ (identities, juce::StringArray ({ "kept" }));
}

TEST (PresetCuration, AFileOfSixtyThousandIdentitiesKeepsTheFirstOfEachInFileOrder)
{
    test::ScopedTempFolder temp;
    const auto file = temp.file (kCurationFileName);
    juce::StringArray written, expected;
    for (int i = 0; i < 60000; ++i)
    {
        // The last 20,000 entries repeat numbers 0 to 19,999. The expected list is therefore the
        // first 40,000 in their original order.
        written.add ("\"user:PAD:" + juce::String (i % 40000) + "\"");
        if (i < 40000)
            expected.add ("user:PAD:" + juce::String (i));
    }
    ASSERT_TRUE (file.replaceWithText (hiddenFile ("[" + written.joinIntoString (",") + "]"), false, false, nullptr));
    // The file comes to about 998,000 bytes. Were it over the limit, the read would be refused for
    // its size and say nothing about repeats.
    ASSERT_LE (file.getSize(), kMaxCurationBytes);
    juce::StringArray identities;
    EXPECT_EQ (readError (file, identities), "read");
    EXPECT_EQ (identities, expected);
}

TEST (PresetCuration, TheLockNameHashesTheFolderPathByCodePoints)
{
    // The hash starts at 0, and for each character multiplies by 101 and adds the code point. For
    // "/a" that gives 4844, or 12ec in hex.
    EXPECT_EQ (curationLockName ("/a"), "QUORVANE-curation-12ec");             // 47 * 101 + 97
    EXPECT_EQ (curationLockName ("/home/corvo/Presets/User"), "QUORVANE-curation-fbb1d31f51363fdb"); // wraps
    EXPECT_EQ (curationLockName (""), "QUORVANE-curation-0");
    // The euro sign takes three bytes but is one code point, so it adds 0x20ac once: 4747 + 8364 =
    // 13111, or 3337 in hex. Hashing its bytes would give another name.
    EXPECT_EQ (curationLockName (juce::String::fromUTF8 ("/\xe2\x82\xac")), "QUORVANE-curation-" + juce::String::toHexString (47 * 101 + 0x20ac));
}

TEST (PresetCuration, AHolderOfTheLockInThisOrAnotherProcessMakesAHideFailAfterItsWait)
{
    CuratedLibrary library;
    auto& manager = library.manager();
    const test::ScopedLockFile lockFile (curationLockName (library.folders.user.getFullPathName()));
    juce::String error;
    {
        platform::NamedLock secondInstance (lockFile.name);
        // The lock must also keep out a second holder within the same process, as when one host
        // loads two instances.
        ASSERT_TRUE (secondInstance.enter (0));
        const auto started = juce::Time::getMillisecondCounterHiRes();
        EXPECT_FALSE (manager.setPresetHidden (0, true, error));
        // The hide has to wait about a second before it gives up. The bound is a little lower to
        // leave room for timer inaccuracy.
        EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - started, 950.0);
        EXPECT_EQ (error, kBusy);
    }
    test::TestChildProcess child ("holdNamedLock", { lockFile.name, "-1" });
    // The parent goes on only when the child says it holds the lock; otherwise the hide below
    // could get there first and succeed.
    ASSERT_EQ (child.waitFor ("entered", 30000).value_or ("none"), "held") << child.output();
    EXPECT_FALSE (manager.setPresetHidden (0, true, error));
    EXPECT_EQ (error, kBusy);
    // Neither failed attempt may have created the file.
    EXPECT_FALSE (library.file().exists());
    child.mailbox().post ("release");
    EXPECT_EQ (child.waitForExit (30000), std::optional<juce::uint32> (0));
    // The same hide succeeds once the holder has gone, which shows that the lock was what stopped
    // it.
    EXPECT_TRUE (manager.setPresetHidden (0, true, error)) << error;
}

TEST (PresetCuration, TwoProcessesHidingAtOnceBothSucceedAndTheFileKeepsBoth)
{
    CuratedLibrary library;
    auto& manager = library.manager();
    // This identity matches no preset in the folder, so an entry can be hidden and kept without
    // being listed.
    test::TestChildProcess child ("hideCuratedIdentity", { "user:KEYS:From Child" });
    ASSERT_TRUE (child.waitFor ("ready", 30000)) << child.output();
    // The signal is sent just before the parent's own hide so that the two overlap. Both entries
    // survive only if each side reads the file after the other has finished writing.
    child.mailbox().post ("go");
    juce::String error;
    EXPECT_TRUE (manager.setPresetHidden (0, true, error)) << error;
    EXPECT_EQ (child.waitFor ("hidden", 30000).value_or ("none"), "yes") << child.output();
    EXPECT_EQ (child.waitForExit (30000), std::optional<juce::uint32> (0));

    juce::StringArray identities;
    EXPECT_EQ (readError (library.file(), identities), "read");
    // Either process may write first, so the order in the file is not fixed. After sorting, the
    // child's KEYS entry comes before the parent's LEAD or PAD one.
    identities.sort (false);
    EXPECT_EQ (identities.joinIntoString (", "), "user:KEYS:From Child, " + manager.getPreset (0).identity);
}
} // namespace tarvelo::state

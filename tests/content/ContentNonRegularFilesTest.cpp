#include "content/ContentLibrary.h"

#include "content/ContentCopy.h"
#include "content/ContentDescriptor.h"
#include "content/ContentFolderScan.h"
#include "content/integrity/ContentTexts.h"
#include "content/LibraryLock.h"
#include "content/OrdinaryFiles.h"
#include "content/import/PresetItem.h"
#include "content/integrity/Sha256Digests.h"
#include "support/ContentPackageBuilder.h"
#include "support/ContentPublishFixture.h"
#include "support/ScopedLockFile.h"
#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

// FIFOs, sockets and devices met where content comes from outside are refused within a second:
// opening a FIFO for reading waits for a writer, so each case runs under a watchdog.
namespace tarvelo::state
{
namespace
{
using test::ContentPublishFixture;
using test::failureOf;

constexpr int kRefusalLimitMs = 1000;

juce::File makeFifo (const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    EXPECT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0);
    return file;
}
} // namespace

TEST (ContentNonRegularFiles, AFifoInAFolderSourceIsRefusedAsUnreadable)
{
    ContentPublishFixture f;
    const auto folder = f.source ("Loose");
    test::writePresetFile (folder.getChildFile ("a.quorvanepreset"), test::presetDocument ("Warm"));
    makeFifo (folder.getChildFile ("b.wav"));

    const test::ScopedWatchdog watchdog ("inspecting a folder with a FIFO", kRefusalLimitMs);
    const auto expected = std::string (contentText::kContentFileIncomplete) + "b.wav";
    EXPECT_EQ (failureOf ([&] { scanContentFolder (folder); }), expected);
    EXPECT_EQ (failureOf ([&] { f.inspect (folder); }), expected);
}

// A FIFO chosen as the source itself, or reached by the copy, digest and preset readers.
TEST (ContentNonRegularFiles, AFifoAmongLooseFilesIsRefusedByEveryReader)
{
    ContentPublishFixture f;
    const auto fifo = makeFifo (f.source ("Loose.quorvanepreset"));
    const auto copy = f.source ("copy");
    const std::pair<const char*, std::function<void()>> readers[] = {
        { "inspect", [&] { f.inspect (fifo); } },
        { "preset item", [&] { presetItemFromFile (fifo, {}); } },
        { "digest", [&] { sha256HexOfContentFile (fifo); } },
        { "copy", [&] { copyContentFile (fifo, copy, {}); } },
        { "descriptor", [&] { readContentDescriptor (fifo); } },
    };
    EXPECT_FALSE (isOrdinaryFile (fifo));
    for (const auto& [name, read] : readers)
    {
        const test::ScopedWatchdog watchdog (std::string ("reading a FIFO: ") + name, kRefusalLimitMs);
        EXPECT_NE (failureOf (read), "") << name;
    }
    EXPECT_FALSE (copy.exists());
}

// Preset save, edit and delete take this lock on the message thread: a FIFO planted at its file
// gives the lock's busy outcome at once.
TEST (ContentNonRegularFiles, AFifoAtTheLibraryLockFileGivesTheBusyOutcomeAtOnce)
{
    ContentPublishFixture f;
    const test::ScopedLockFile lockFile (LibraryLock::lockNameFor (f.base.getFullPathName()));
    makeFifo (lockFile.file());

    const test::ScopedWatchdog watchdog ("taking a library lock at a FIFO", kRefusalLimitMs);
    EXPECT_FALSE (LibraryLock (f.base.getFullPathName()).isHeld);
    EXPECT_EQ (failureOf ([&] { ContentLibrary::removeSkin (f.base, "expansion.night", {}); }), contentText::kLibraryBusy);
}

// The library scan and the bank import refuse bytes that are not UTF-8; so does a preset item.
TEST (ContentNonRegularFiles, APresetItemThatIsNotUtf8IsRefused)
{
    ContentPublishFixture f;
    auto document = test::presetDocument ("Crawl");
    juce::MemoryBlock bytes ("\xff\xfe", 2); // a UTF-16 mark over UTF-8 text: an odd read either way
    bytes.append (document.toRawUTF8(), document.getNumBytesAsUTF8());
    const auto file = f.source ("odd.quorvanepreset");
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
    EXPECT_NE (failureOf ([&] { presetItemFromFile (file, {}); }), "");

    std::string latin1 (document.toRawUTF8());
    latin1[latin1.find ("Crawl") + 2] = '\xe4'; // "Cräwl" in Latin-1: no UTF-8 sequence
    const auto latinFile = f.source ("latin.quorvanepreset");
    ASSERT_TRUE (latinFile.replaceWithData (latin1.data(), latin1.size()));
    EXPECT_NE (failureOf ([&] { presetItemFromFile (latinFile, {}); }), "");
}
} // namespace tarvelo::state

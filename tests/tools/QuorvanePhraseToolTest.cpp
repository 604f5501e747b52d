/*
 * Runs the phrase tool and the scene acceptance tool as child processes and checks exit codes,
 * messages and results. Successful phrase runs write MIDI files into a temporary folder, and the
 * tests parse them back to count tracks or read the tempo. Refused phrase runs must leave no file
 * at the output path. Exit code 1 stands for a value or text that was refused, 2 for a wrong set
 * of arguments.
 */
#include "phrases/PerformanceJson.h"
#include "phrases/PhraseCatalogueLookup.h"
#include "support/MidiFileReading.h"
#include "support/PerformanceTexts.h"
#include "support/ScopedTempFolder.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>

namespace tarvelo::test
{
namespace
{
ToolRun runTool (const juce::StringArray& arguments)
{
    juce::StringArray command { QUORVANE_PHRASE_TOOL };
    command.addArray (arguments);
    return runCommand (command);
}

// The first catalogue index of each generator version (0: stored phrases).
std::map<int, int> firstIndexOfEachVersion()
{
    // emplace does nothing when the key exists, so with rising indices the first one wins:
    // versions 10, 10, 11 at indices 0, 1, 2 would give 10 to 0 and 11 to 2.
    std::map<int, int> first;
    for (int index = 0; index < onenote::catalogueSize (onenote::kLatestCatalogueVersion); ++index)
        first.emplace (onenote::getCatalogueEntry (index).generatorVersion, index);
    return first;
}

// Gives -1 for a file that cannot be read, a count no test expects, so a missing output fails the
// comparison.
int trackCount (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return -1;
    return parseMidiFile (bytes)->getNumTracks();
}

TEST (QuorvanePhraseTool, WritesTheFileOfAnIndexOfEachGeneratorVersionAndOfStoredPhrases)
{
    auto indices = firstIndexOfEachVersion();
    // Checked before the extra entries go in. A catalogue that gains or loses a generator version
    // stops the test here.
    ASSERT_EQ (indices.size(), 5u); // versions 10, 11, 13, 15 and the stored phrases
    // The negative keys are not versions; they merely keep these two indices from replacing
    // entries found above. The loop uses the index alone.
    indices[-1] = 3471;             // layered
    indices[-2] = 2130;             // barred under catalogue version 17
    const ScopedTempFolder folder;
    for (const auto& [version, index] : indices)
    {
        SCOPED_TRACE (index);
        // The index is part of the name, so each run writes its own file and cannot pass on the
        // output of an earlier one.
        const auto out = folder.file ("phrase" + juce::String (index) + ".mid");
        const auto run = runTool ({ "--index", juce::String (index), "--out", out.getFullPathName(), "--tempo", "96" });
        EXPECT_EQ (run.exitCode, 0u) << run.output;
        // Without --mode the file has four tracks; the test below gets a single track with mode 2.
        EXPECT_EQ (trackCount (out), 4);
    }
}

TEST (QuorvanePhraseTool, WritesTheFileOfATextInTheChosenModeAtARelativePath)
{
    const ScopedTempFolder folder;
    const auto textFile = folder.file ("performance.json");
    ASSERT_TRUE (textFile.replaceWithText (performanceTextAt (2090)));
    // The shell changes directory for the child alone and leaves the test process where it was.
    // The && keeps the tool from running if cd fails, and the single quotes hold paths with spaces
    // together. Both the text and the output are given as relative paths.
    const auto run = runCommand ({ "/bin/sh", "-c",
                                   "cd '" + folder.root.getFullPathName() + "' && '" QUORVANE_PHRASE_TOOL
                                   "' --text performance.json --mode 2 --out ./phrase.mid" });
    EXPECT_EQ (run.exitCode, 0u) << run.output;
    EXPECT_EQ (trackCount (folder.file ("phrase.mid")), 1);
}

TEST (QuorvanePhraseTool, RefusesABadIndexTextOrModeWithAMessageAndNoFile)
{
    const ScopedTempFolder folder;
    const auto invalid = folder.file ("invalid.json");
    // A performance text that is altered only in its index, to 3476, the same number that the
    // first case refuses on the command line.
    ASSERT_TRUE (invalid.replaceWithText (editedPerformanceText (performanceTextAt (0), { { "index", 3476 } })));
    const auto out = folder.file ("phrase.mid").getFullPathName();
    // The first six cases have a complete set of options with one bad value or file and exit with
    // 1. The last two, one without --out and one with both --index and --text, exit with 2.
    const struct
    {
        juce::StringArray arguments;
        const char* message;
        juce::uint32 exitCode;
    } cases[] {
        { { "--index", "3476", "--out", out }, "phrase index", 1 },
        { { "--index", "-1", "--out", out }, "phrase index", 1 },
        { { "--index", "12a", "--out", out }, "phrase index", 1 },
        { { "--text", invalid.getFullPathName(), "--out", out }, "valid performance text", 1 },
        { { "--text", folder.file ("missing.json").getFullPathName(), "--out", out }, "could not be read", 1 },
        { { "--index", "5", "--mode", "5", "--out", out }, "layer mode", 1 },
        { { "--index", "5" }, "usage", 2 },
        { { "--index", "5", "--text", invalid.getFullPathName(), "--out", out }, "usage", 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.arguments.joinIntoString (" "));
        const auto run = runTool (c.arguments);
        EXPECT_EQ (run.exitCode, c.exitCode);
        EXPECT_TRUE (run.output.contains (c.message)) << run.output;
        // The cases share one output path, so a file written by any of them would show at once.
        EXPECT_FALSE (juce::File (out).exists());
    }
}

// Tempos and text files that are not what they claim are refused before anything is written; a
// FIFO or a device is never opened for reading (it would block or never end).
TEST (QuorvanePhraseTool, RefusesBadTemposAndTextFilesThatAreNotBoundedRegularFiles)
{
    const ScopedTempFolder folder;
    const auto fifo = folder.file ("performance.fifo");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    const auto tooLong = folder.file ("long.json");
    // Spaces take one byte each in UTF-8, so the file is exactly one byte over the limit. Blank
    // text is no valid performance either; the message about length shows that the size was what
    // refused it.
    ASSERT_TRUE (tooLong.replaceWithText (juce::String::repeatedString (" ", int (onenote::kMaxPerformanceTextBytes) + 1)));
    const auto withZero = folder.file ("zero.json");
    const auto valid = performanceTextAt (0);
    juce::MemoryBlock zeroBytes (valid.toRawUTF8(), valid.getNumBytesAsUTF8());
    // The length is passed explicitly because a C string would end at the leading zero: one zero
    // byte, one space and the eight letters make 10. A reader that stopped at the zero would see
    // only the valid text before it and accept the file.
    zeroBytes.append ("\0 trailing", 10);
    ASSERT_TRUE (withZero.replaceWithData (zeroBytes.getData(), zeroBytes.getSize()));
    const auto out = folder.file ("phrase.mid").getFullPathName();
    // 19.99 and 400.01 lie just outside the range of 20 to 400. "120bpm" and " 120" hold a usable
    // number, so they are refused only if the whole argument must be one. The file cases cover an
    // endless device, a FIFO, a folder, an overlong text and an embedded zero byte.
    const struct
    {
        juce::StringArray arguments;
        const char* message;
    } cases[] {
        { { "--index", "5", "--tempo", "abc", "--out", out }, "tempo" },
        { { "--index", "5", "--tempo", "nan", "--out", out }, "tempo" },
        { { "--index", "5", "--tempo", "inf", "--out", out }, "tempo" },
        { { "--index", "5", "--tempo", "-inf", "--out", out }, "tempo" },
        { { "--index", "5", "--tempo", "19.99", "--out", out }, "tempo" },
        { { "--index", "5", "--tempo", "400.01", "--out", out }, "tempo" },
        { { "--index", "5", "--tempo", "-120", "--out", out }, "tempo" },
        { { "--index", "5", "--tempo", "120bpm", "--out", out }, "tempo" },
        { { "--index", "5", "--tempo", " 120", "--out", out }, "tempo" },
        { { "--index", "5", "--tempo", "1e300", "--out", out }, "tempo" },
        { { "--text", "/dev/zero", "--out", out }, "could not be read" },
        { { "--text", fifo.getFullPathName(), "--out", out }, "could not be read" },
        { { "--text", folder.root.getFullPathName(), "--out", out }, "could not be read" },
        { { "--text", tooLong.getFullPathName(), "--out", out }, "longer than a performance text" },
        { { "--text", withZero.getFullPathName(), "--out", out }, "valid performance text" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.arguments.joinIntoString (" "));
        const auto run = runTool (c.arguments);
        EXPECT_EQ (run.exitCode, 1u);
        EXPECT_TRUE (run.output.contains (c.message)) << run.output;
        EXPECT_FALSE (juce::File (out).exists());
    }
    // lstat looks at the path itself, so this shows that the FIFO is still there and was not
    // replaced by another file. The struct keyword is needed because stat is also the name of a
    // function.
    struct stat status {};
    EXPECT_TRUE (::lstat (fifo.getFullPathName().toRawUTF8(), &status) == 0 && S_ISFIFO (status.st_mode));
}

TEST (QuorvanePhraseTool, TakesTheTemposAtTheEndsOfTheRange)
{
    const ScopedTempFolder folder;
    // "1.2e2" is 120, so exponents are allowed as such; 1e300 above is refused for its size.
    for (const char* tempo : { "20", "400", "96.5", "1.2e2" })
    {
        SCOPED_TRACE (tempo);
        // The passes reuse one path, so from the second on the tool also has to replace an
        // existing file.
        const auto out = folder.file ("phrase.mid");
        const auto run = runTool ({ "--index", "5", "--tempo", tempo, "--out", out.getFullPathName() });
        EXPECT_EQ (run.exitCode, 0u) << run.output;
        juce::MemoryBlock bytes;
        ASSERT_TRUE (out.loadFileAsData (bytes));
        const auto file = parseMidiFile (bytes);
        juce::MidiMessageSequence tempos;
        file->findAllTempoEvents (tempos);
        ASSERT_EQ (tempos.getNumEvents(), 1);
        // MIDI stores a tempo as whole microseconds per quarter note, so not every tempo survives
        // exactly. 96.5 needs about 621761.66 and comes back a tiny fraction off, well within
        // 0.01, while 400 is exactly 150000.
        EXPECT_NEAR (60.0 / tempos.getEventPointer (0)->message.getTempoSecondsPerQuarterNote(),
                     juce::String (tempo).getDoubleValue(), 0.01);
    }
}

ToolRun runAcceptance (const juce::StringArray& arguments)
{
    juce::StringArray command { QUORVANE_SCENE_ACCEPTANCE_TOOL };
    command.addArray (arguments);
    return runCommand (command);
}

TEST (QuorvaneSceneAcceptanceTool, RefusesASeedCountThatIsNotACountInItsRange)
{
    // "+3", " 3" and "3x" would pass a lenient number parser as 3. The twenty nines exceed even an
    // unsigned 64-bit integer, so they test overflow and not just the upper bound. Two arguments
    // are a usage error and exit with 2.
    const struct
    {
        juce::StringArray arguments;
        const char* message;
        juce::uint32 exitCode;
    } cases[] {
        { { "abc" }, "seed count", 1 },
        { { "-5" }, "seed count", 1 },
        { { "0" }, "seed count", 1 },
        { { "+3" }, "seed count", 1 },
        { { " 3" }, "seed count", 1 },
        { { "3x" }, "seed count", 1 },
        { { "1000001" }, "seed count", 1 },
        { { "99999999999999999999" }, "seed count", 1 },
        { { "3", "4" }, "usage", 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.arguments.joinIntoString (" "));
        const auto run = runAcceptance (c.arguments);
        EXPECT_EQ (run.exitCode, c.exitCode);
        EXPECT_TRUE (run.output.contains (c.message)) << run.output;
        // A refusal has to come before any result is printed.
        EXPECT_FALSE (run.output.contains ("accepted"));
    }
    // The smallest count in the range; it shows that the refusals above are not simply how the
    // tool answers everything.
    const auto one = runAcceptance ({ "1" });
    EXPECT_EQ (one.exitCode, 0u) << one.output;
    EXPECT_TRUE (one.output.contains ("version 15 category 5: accepted")) << one.output;
}
} // namespace
} // namespace tarvelo::test

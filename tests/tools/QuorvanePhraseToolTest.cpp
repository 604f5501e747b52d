#include "phrases/PhraseCatalogueLookup.h"
#include "support/MidiFileReading.h"
#include "support/PerformanceTexts.h"
#include "support/ScopedTempFolder.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <map>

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
    std::map<int, int> first;
    for (int index = 0; index < onenote::catalogueSize (onenote::kLatestCatalogueVersion); ++index)
        first.emplace (onenote::getCatalogueEntry (index).generatorVersion, index);
    return first;
}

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
    ASSERT_EQ (indices.size(), 5u); // versions 10, 11, 13, 15 and the stored phrases
    indices[-1] = 3471;             // layered
    indices[-2] = 2130;             // barred under catalogue version 17
    const ScopedTempFolder folder;
    for (const auto& [version, index] : indices)
    {
        SCOPED_TRACE (index);
        const auto out = folder.file ("phrase" + juce::String (index) + ".mid");
        const auto run = runTool ({ "--index", juce::String (index), "--out", out.getFullPathName(), "--tempo", "96" });
        EXPECT_EQ (run.exitCode, 0u) << run.output;
        EXPECT_EQ (trackCount (out), 4);
    }
}

TEST (QuorvanePhraseTool, WritesTheFileOfATextInTheChosenModeAtARelativePath)
{
    const ScopedTempFolder folder;
    const auto textFile = folder.file ("performance.json");
    ASSERT_TRUE (textFile.replaceWithText (performanceTextAt (2090)));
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
    ASSERT_TRUE (invalid.replaceWithText (editedPerformanceText (performanceTextAt (0), { { "index", 3476 } })));
    const auto out = folder.file ("phrase.mid").getFullPathName();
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
        EXPECT_FALSE (juce::File (out).exists());
    }
}
} // namespace
} // namespace tarvelo::test

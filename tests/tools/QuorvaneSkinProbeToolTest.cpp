/*
 * Runs the skin probe tool's commands as child processes and compares what they print, mostly in
 * full, with the expected summary or error sentence. The inputs are JSON files, an art package, a
 * demo skin made by the tool itself and an effects package from a fixture. Refused content exits
 * with 1 and wrong arguments with 2. The built-in lookup depends on an environment variable, which
 * that test sets before it starts the tool.
 */
#include "skin/art/ArtTexts.h"
#include "support/EffectsV1Fixture.h"
#include "content/ExpansionSkinFolders.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTempFolder.h"
#include "support/ToolRun.h"
#include "tools/skinkit/ArtPackageWriter.h"

#include <gtest/gtest.h>

namespace tarvelo::test
{
namespace
{
namespace text = skin::native::artText;

ToolRun probe (const juce::StringArray& arguments)
{
    juce::StringArray command { QUORVANE_SKIN_PROBE_TOOL };
    command.addArray (arguments);
    return runCommand (command);
}

TEST (QuorvaneSkinProbeTool, JsonPrintsOkOrTheReadersText)
{
    const ScopedTempFolder folder;
    const auto valid = folder.file ("valid.json");
    ASSERT_TRUE (valid.replaceWithText (R"({"a":[1,2.5,"x"],"b":{}})"));
    auto run = probe ({ "json", valid.getFullPathName() });
    EXPECT_EQ (run.exitCode, 0u);
    EXPECT_EQ (run.output, "ok\n");

    const auto duplicate = folder.file ("duplicate.json");
    // In a raw string the escape reaches the file as written. The two keys differ as text and are
    // equal only once the JSON escape is decoded to "a", so a comparison of undecoded keys would
    // miss the duplicate.
    ASSERT_TRUE (duplicate.replaceWithText (R"({"a":1,"\u0061":2})"));
    run = probe ({ "json", duplicate.getFullPathName() });
    EXPECT_EQ (run.exitCode, 1u);
    EXPECT_EQ (run.output, juce::String (text::kInvalidJson) + text::kDuplicateKey + "\n");
}

TEST (QuorvaneSkinProbeTool, AFileAboveTheBoundMeetsTheReadersBound)
{
    const ScopedTempFolder folder;
    const auto large = folder.file ("large.json");
    {
        // The inner block closes the stream, and so flushes it, before the tool opens the file.
        // The size is 16 MiB plus one byte. Spaces followed by 1 are valid JSON, which leaves the
        // size as the only reason to refuse it.
        juce::FileOutputStream out (large);
        ASSERT_TRUE (out.openedOk());
        out.writeRepeatedByte (' ', 16 * 1024 * 1024);
        out.writeText ("1", false, false, nullptr);
    }
    const auto run = probe ({ "json", large.getFullPathName() });
    EXPECT_EQ (run.exitCode, 1u);
    EXPECT_EQ (run.output, juce::String (text::kInvalidJson) + text::kDocumentSize + "\n");
}

TEST (QuorvaneSkinProbeTool, ArtPrintsTheCountsAndTheDecodedTotalOrTheSentence)
{
    const ScopedTempFolder folder;
    skin::kit::ArtPackageWriter writer;
    writer.addPictureChunk (skin::kit::drawPattern (3, 2, 1));
    writer.addPlaceholderChunk (4, 4, juce::MemoryBlock ("8 bytes!", 8));
    writer.addAsset ("a", 0);
    writer.addAsset ("b", 1);
    writer.addAsset ("c", 1);
    const auto written = writer.write (folder.file ("art.orartpk"));
    auto run = probe ({ "art", written.file.getFullPathName(), written.sha256 });
    EXPECT_EQ (run.exitCode, 0u) << run.output;
    // The total is 3 × 2 × 4 = 24 bytes for the picture and 4 × 4 × 4 = 64 for the placeholder.
    // Assets b and c share chunk 1, which is counted once. The placeholder's payload is just eight
    // bytes, so its share follows from its stated size.
    EXPECT_EQ (run.output, "chunks 2\nassets 3\ndecoded bytes 88\n");
    // The digest has the usual 64 digits, so the refusal is about the mismatch and not about the
    // length.
    run = probe ({ "art", written.file.getFullPathName(), juce::String::repeatedString ("0", 64) });
    EXPECT_EQ (run.exitCode, 1u);
    EXPECT_EQ (run.output, juce::String (text::kArtDigestDiffers) + "\n");
}

TEST (QuorvaneSkinProbeTool, SkinPrintsTheDemoSkinsSummaryOrTheSentence)
{
    const ScopedTempFolder folder;
    auto run = probe ({ "make-demo-skin", folder.file ("demo").getFullPathName() });
    ASSERT_EQ (run.exitCode, 0u) << run.output;
    // The trailing newline is trimmed so that it cannot count as another, empty line. The two
    // lines left are passed on unchanged as the arguments of the skin command, the second being
    // the manifest's digest.
    const auto lines = juce::StringArray::fromLines (run.output.trimEnd());
    ASSERT_EQ (lines.size(), 2);
    run = probe ({ "skin", lines[0], lines[1] });
    EXPECT_EQ (run.exitCode, 0u) << run.output;
    // Background, foreground and keyboard (32 × 352 × 16) pixels, two rotaries of 5 frames of
    // 30 × 30, the 3³ look-up table, the plane's mask and its two linear maps over 80 × 40.
    const auto decoded = 2 * 384 * 218 * 4 + 32 * 352 * 16 * 4 + 10 * 30 * 30 * 4 + 9 * 3 * 4 + 80 * 40 * 4 + 2 * 80 * 40 * 3 * 4;
    // The sum is 1516300 bytes: 669696 for background and foreground, 720896 for the keyboard,
    // 36000 for the rotaries, 108 for the table, 12800 for the mask and 76800 for the two maps.
    // Pixels take 4 bytes, and a map holds three 4-byte values per pixel.
    EXPECT_EQ (run.output, "id kit-skin\ncanvas 384 218\nproof false\ncontrols 2\ndisplays 1\nplanes 1\nkeyboard 16 200 352 16\n"
                           "decoded bytes " + juce::String (decoded) + "\n");
    // The skin command compares the digest by case, so the right digits in capitals are a
    // mismatch. The effects command accepts capitals.
    run = probe ({ "skin", lines[0], lines[1].toUpperCase() });
    EXPECT_EQ (run.exitCode, 1u);
    EXPECT_EQ (run.output, "Skin manifest SHA256 mismatch\n");
}

TEST (QuorvaneSkinProbeTool, BuiltinPrintsWhatTheEditorsLookupFinds)
{
    {
        // Beside the tool, as beside the test binaries: the generated Silver Console.
        const ScopedEnvironment root (skin::kSkinRootVariable, std::nullopt);
        // skinRoot is called only once the variable is set up for this scope, since the expected
        // paths have to come from the same root that the child process finds.
        const auto folder = skin::skinRoot().getChildFile ("silver-console");
        const auto run = probe ({ "builtin" });
        EXPECT_EQ (run.exitCode, 0u);
        EXPECT_EQ (run.output, "root " + skin::skinRoot().getFullPathName() + "\nsilver-console\n  main "
                                   + folder.getChildFile ("skin.json").getFullPathName() + "\n  effects "
                                   + folder.getChildFile ("effects/effects.json").getFullPathName()
                                   + "\nember-walnut\n  main none\n  effects none\nblack-console\n  main none\n  effects none\n");
    }
    const ScopedTempFolder empty;
    // Points the lookup at an empty folder, which the child process learns through its inherited
    // environment. Skins that are not found are printed as "none" and are no error, so the exit
    // code stays 0.
    const ScopedEnvironment root (skin::kSkinRootVariable, empty.root.getFullPathName().toStdString());
    const auto run = probe ({ "builtin" });
    EXPECT_EQ (run.exitCode, 0u);
    EXPECT_TRUE (run.output.startsWith ("root " + empty.root.getFullPathName() + "\nsilver-console\n  main none\n  effects none\n"))
        << run.output;
}

TEST (QuorvaneSkinProbeTool, WrongArgumentsPrintTheUsage)
{
    // No command at all, an unknown command, and known commands that lack an argument. The skin
    // and art cases have a path but no digest, so the digest is not optional.
    for (const auto& arguments : { juce::StringArray {}, juce::StringArray { "json" }, juce::StringArray { "yaml", "x" },
                                   juce::StringArray { "art", "x" }, juce::StringArray { "skin", "x" },
                                   juce::StringArray { "make-demo-skin" } })
    {
        const auto run = probe (arguments);
        EXPECT_EQ (run.exitCode, 2u);
        EXPECT_TRUE (run.output.startsWith ("usage: quorvane-skin-probe")) << run.output;
    }
}
} // namespace
} // namespace tarvelo::test

namespace tarvelo::test
{
TEST (QuorvaneSkinProbeTool, EffectsPrintsTheVersion1PackageOrTheSentence)
{
    EffectsV1Fixture fixture;
    fixture.write();
    const auto package = fixture.load();
    const auto path = fixture.written.descriptor.getFullPathName();
    // The digest is given in capitals and must still match. The five numbers come back in another
    // order: the fourth and fifth, 908 and 1168, are printed first, then 128, 388 and 648.
    auto run = probe ({ "effects", path, fixture.written.sha256.toUpperCase(), "128", "388", "648", "908", "1168" });
    EXPECT_EQ (run.exitCode, 0u) << run.output;
    // The expected size is taken from the fixture's own load of the package, so it follows the
    // fixture if its pictures change.
    EXPECT_EQ (run.output, "id kit-effects\nversion 1\nproof false\ndecoded bytes " + juce::String (package->decodedBytes)
                               + "\nplacement 908 1168 128 388 648\n");
    // The numbers are left out here and the answer is the hash message with exit code 1, not the
    // usage, so they are optional.
    run = probe ({ "effects", path, juce::String::repeatedString ("0", 64) });
    EXPECT_EQ (run.exitCode, 1u);
    EXPECT_EQ (run.output, "FX descriptor hash mismatch\n");
    // One number alone is refused as a usage error, even though the digest is right.
    run = probe ({ "effects", path, fixture.written.sha256, "128" });
    EXPECT_EQ (run.exitCode, 2u);
}
} // namespace tarvelo::test

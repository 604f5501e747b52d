/*
 * Checks the content tool's inspect command on a package folder, on a zip of that folder, on a
 * damaged zip and on a single audio file. The good sources run first, and a snapshot taken after
 * them is compared again once the damaged archive has failed. Inspection must leave no working
 * folder behind in the library root.
 */
#include "content/ContentPaths.h"
#include "content/integrity/ContentTexts.h"
#include "support/ContentPackageBuilder.h"
#include "support/ContentRootSnapshot.h"
#include "support/ScopedTempFolder.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

namespace tarvelo::test
{
namespace
{
ToolRun inspectWithTool (const juce::File& base, const juce::StringArray& arguments)
{
    juce::StringArray command { QUORVANE_CONTENT_TOOL, "--library", base.getFullPathName(), "inspect" };
    command.addArray (arguments);
    return runCommand (command);
}
} // namespace

TEST (QuorvaneContentTool, InspectsAPackageOnAFreshLibraryAndADamagedArchiveChangesNothing)
{
    ScopedTempFolder temp;
    const auto base = temp.file ("User Presets");
    LibraryPackageBuilder package (temp.file ("Demo"));
    package.addPreset ("presets/Warm.quorvanepreset", "warm", "Warm");
    package.addWavetable ("tables/glass.wav", "glass", "Glass");
    package.write();
    const auto archive = zipFolder (package.folder, temp.file ("Demo.zip"));

    // The folder and its archive have to produce the same lines, so one list of expected texts
    // serves both.
    for (const auto& source : { package.folder, archive })
    {
        const auto run = inspectWithTool (base, { source.getFullPathName() });
        EXPECT_EQ (run.exitCode, 0u) << run.output;
        // "Items (2, " stands for one preset and one wavetable; the text stops at the comma, so
        // the rest of that line is not pinned.
        for (const auto* shown : { "Package test.package  version 1.0.0  \"Test Package\"", "Items (2, ", "  preset  warm  \"Warm\"",
                                   "  wavetable  glass  \"Glass\"", "Note: Wavetables: 2048 samples per frame" })
            EXPECT_TRUE (run.output.contains (shown)) << shown << "\n" << run.output;
        EXPECT_FALSE (run.output.contains ("Conflict") || run.output.contains ("Blocker")) << run.output;
    }
    const auto root = state::contentLibraryRoot (base);
    EXPECT_TRUE (root.findChildFiles (juce::File::findFilesAndDirectories, false, ".inspect-*").isEmpty());

    const auto before = snapshotInstalledContent (root);
    const auto damaged = temp.file ("Damaged.zip");
    juce::MemoryBlock bytes;
    archive.loadFileAsData (bytes);
    // A zip keeps its central directory at the end of the file. Cutting the archive in half loses
    // it, which is why the message is about the directory and not about a single entry.
    damaged.replaceWithData (bytes.getData(), bytes.getSize() / 2);
    const auto failed = inspectWithTool (base, { damaged.getFullPathName() });
    EXPECT_EQ (failed.output, juce::String (state::contentText::kInvalidZipDirectory) + "\n");
    EXPECT_EQ (failed.exitCode, 1u);
    EXPECT_EQ (snapshotInstalledContent (root), before);

    const auto oneShot = writeAudioFile (temp.file ("Snare.wav"), 1, 4800);
    // A loose audio file carries no package description, so the kind is given by --audio. Only the
    // "sample-" prefix of the resulting id is checked.
    const auto chosen = inspectWithTool (base, { "--audio", "one-shot", oneShot.getFullPathName() });
    EXPECT_TRUE (chosen.output.contains ("  one-shot  sample-")) << chosen.output;
    // An unknown kind is a mistake in the arguments and ends with 2, unlike the unreadable
    // archive, which ends with 1.
    const auto wrong = inspectWithTool (base, { "--audio", "drum", oneShot.getFullPathName() });
    EXPECT_TRUE (wrong.output.startsWith ("usage: quorvane-content")) << wrong.output;
    EXPECT_EQ (wrong.exitCode, 2u);
}
} // namespace tarvelo::test

/*
 * Drives the content tool's inspect, publish and list commands against one temporary library and
 * checks output, exit code and folders on disk after them. The steps form a single sequence:
 * inspecting installs nothing, publishing adds a folder, repeating it adds none, and publishing
 * one kind adds another. Then the same version with other bytes must be refused. Later
 * expectations count what earlier steps installed, so the steps cannot be reordered or run alone.
 */
#include "content/ContentPaths.h"
#include "content/PublishTexts.h"
#include "support/CatalogueTestSupport.h"
#include "support/ContentPackageBuilder.h"
#include "support/ContentRootSnapshot.h"
#include "support/ScopedTempFolder.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

namespace tarvelo::test
{
namespace
{
ToolRun runContentTool (const juce::File& base, const juce::StringArray& arguments)
{
    // The library option comes before the command word, so the callers' arguments begin with the
    // command itself.
    juce::StringArray command { QUORVANE_CONTENT_TOOL, "--library", base.getFullPathName() };
    command.addArray (arguments);
    return runCommand (command);
}

// Counts direct child folders whose names do not start with a dot; leftover stages have dotted
// names and are checked separately. A root that does not exist yet gives 0.
int packageFolderCount (const juce::File& root)
{
    int count = 0;
    for (const auto& child : root.findChildFiles (juce::File::findDirectories, false))
        count += child.getFileName().startsWith (".") ? 0 : 1;
    return count;
}
} // namespace

TEST (QuorvaneContentTool, PublishesAPackageIntoAFreshLibraryListsItAndFindsItInstalledTheSecondTime)
{
    const ScopedFactoryFolder factory (QUORVANE_FACTORY_LIBRARY);
    ScopedTempFolder temp;
    const auto base = temp.file ("User Presets");
    const auto root = state::contentLibraryRoot (base);
    LibraryPackageBuilder package (temp.file ("Demo"));
    package.addPreset ("presets/Warm.quorvanepreset", "warm", "Warm");
    package.addOneShot ("samples/kick.wav", "kick", "Kick");
    package.addWavetable ("tables/glass.wav", "glass", "Glass");
    package.write();
    const auto source = package.folder.getFullPathName();

    const auto inspected = runContentTool (base, { "inspect", source });
    EXPECT_EQ (inspected.exitCode, 0u) << inspected.output;
    EXPECT_EQ (packageFolderCount (root), 0);

    // folders is the total after a step, not the number added: 1 after the first publish, still 1
    // after the repeat, 2 once the one-shot is published by itself.
    const struct
    {
        const char* name;
        juce::StringArray arguments;
        juce::String message, selected;
        int folders;
    } steps[] = {
        { "publish", { "publish", source }, state::publishText::kImported, "Selected: 1 presets, 0 skins, 1 one-shots, 1 wavetables", 1 },
        { "publish again", { "publish", source }, state::publishText::kAlreadyInstalled,
          "Selected: 1 presets, 0 skins, 1 one-shots, 1 wavetables", 1 },
        { "publish the samples", { "publish", "--kinds", "one-shot", source }, state::publishText::kImported,
          "Selected: 0 presets, 0 skins, 1 one-shots, 0 wavetables", 2 },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.name);
        const auto run = runContentTool (base, step.arguments);
        // Finding the package already installed counts as success, so the repeat must exit with 0
        // as well.
        EXPECT_EQ (run.exitCode, 0u) << run.output;
        EXPECT_TRUE (run.output.contains ("Package test.package  version 1.0.0  \"Test Package\"")) << run.output;
        // Pins the last two lines, the result and then the selection; what is printed between the
        // package line and these stays open.
        EXPECT_TRUE (run.output.endsWith (step.message + "\n" + step.selected + "\n")) << run.output;
        EXPECT_EQ (packageFolderCount (root), step.folders);
        EXPECT_TRUE (root.findChildFiles (juce::File::findDirectories, false, ".*").isEmpty()) << "no stage is left";
    }

    const auto listed = runContentTool (base, { "list" });
    EXPECT_EQ (listed.exitCode, 0u) << listed.output;
    for (const auto* shown : { "  preset  warm  \"Warm\"", "  one-shot  kick  \"Kick\"", "  wavetable  glass  \"Glass\"" })
        EXPECT_TRUE (listed.output.contains (shown)) << shown << "\n" << listed.output;
    EXPECT_FALSE (listed.output.contains ("could not be read")) << listed.output;

    // Taken after the publishing steps, so it covers both installed folders.
    const auto before = snapshotInstalledContent (root);
    writeAudioFile (package.folder.getChildFile ("samples/kick.wav"), 1, 9600); // the same version with other bytes
    package.takeLedger();
    package.write();
    const auto changed = runContentTool (base, { "publish", source });
    // Here the refusal is the very last line, with no selection line after it as in the successful
    // steps.
    EXPECT_TRUE (changed.output.endsWith (juce::String (state::publishText::kExistsWithDifferentBytes) + "\n")) << changed.output;
    EXPECT_EQ (changed.exitCode, 1u);
    // Compares snapshots because a folder count would stay at 2 even if a file inside an installed
    // folder had been overwritten.
    EXPECT_EQ (snapshotInstalledContent (root), before);

    // A missing source, an unknown kind, and --kinds given to inspect, which does not take it.
    // These end with 2 and the usage, while the refused package above ends with 1.
    for (const auto& wrong : { juce::StringArray { "publish" }, juce::StringArray { "publish", "--kinds", "drum", source },
                               juce::StringArray { "inspect", "--kinds", "preset", source } })
    {
        const auto run = runContentTool (base, wrong);
        EXPECT_TRUE (run.output.startsWith ("usage: quorvane-content")) << run.output;
        EXPECT_EQ (run.exitCode, 2u);
    }
}
} // namespace tarvelo::test

/*
 * Exports banks through the PresetManager, to check what the manager adds to the export itself:
 * the wait for the first scan, the order of its refusals and the choice of presets from its list.
 * The presets are written to disk before the processor is created, since its scan is what lists
 * them. Results are judged by the message, the names inside the archive and the contents of the
 * output folder.
 */
#include "presets/PresetManager.h"

#include "processor/TarveloAudioProcessor.h"
#include "support/BankExportFixture.h"
#include "support/PresetLibraryFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace tarvelo::state
{
namespace
{
// Gives the names in archive order, read from the documents themselves because entry paths hold
// only row numbers. The manifest lies outside "presets/" and is skipped.
juce::StringArray presetNamesIn (const juce::File& archive)
{
    juce::StringArray names;
    for (const auto& entry : test::readArchiveEntries (archive))
        if (entry.path.startsWith ("presets/"))
            names.add (juce::XmlDocument::parse (test::textOf (entry.bytes))->getStringAttribute ("name"));
    return names;
}
} // namespace

TEST (BankExportOperations, EveryExportWaitsForTheFirstScanButAnEmptyBankSelectionFailsFirst)
{
    test::PresetFolders folders;
    test::writePreset (folders.user.getChildFile ("PAD/One.quorvanepreset"), "One", "PAD");
    const auto output = folders.temp.file ("Out");
    output.createDirectory();
    const auto destination = output.getChildFile ("b.quorvanebank");
    auto processor = std::make_unique<TarveloAudioProcessor>();
    auto& manager = processor->getPresetManager();
    // The refusals below mean something only while the scan is unfinished, so the test stops here
    // if the list is already ready.
    ASSERT_FALSE (manager.isListReady());

    juce::String error;
    EXPECT_FALSE (manager.exportAllPresets (destination, "B", error));
    EXPECT_EQ (error, "Wait for the library scan before exporting a bank.");
    EXPECT_FALSE (manager.exportUserPresets (destination, "B", error));
    EXPECT_EQ (error, "Wait for the library scan before exporting a bank.");
    EXPECT_FALSE (manager.exportSelectedBank (destination, "B", error));
    EXPECT_EQ (error, "Wait for the library scan before exporting a bank.");
    // An empty selection is reported even before the list is ready, so this check has to come
    // ahead of the wait.
    EXPECT_FALSE (manager.exportSelectedBank (destination, "", error));
    EXPECT_EQ (error, "Select a bank to export.");
    // None of the refused calls may leave an archive or a staging folder.
    EXPECT_TRUE (test::folderNames (output).isEmpty());

    ASSERT_TRUE (test::waitForInstalledScan (manager));
    EXPECT_FALSE (manager.exportSelectedBank (destination, "", error));
    EXPECT_EQ (error, "Select a bank to export.");
    // A name that is not empty but holds a separator gets a different message from no selection at
    // all.
    EXPECT_FALSE (manager.exportSelectedBank (destination, "a:b", error));
    EXPECT_EQ (error, "Use a bank name of 1-64 characters without path separators.");
    EXPECT_TRUE (test::folderNames (output).isEmpty());
}

TEST (BankExportOperations, TheManagersListDecidesWhatEachExportTakes)
{
    test::PresetFolders folders;
    test::writePreset (folders.user.getChildFile ("PAD/Shown.quorvanepreset"), "Shown", "PAD");
    test::writePreset (folders.user.getChildFile ("PAD/Kept Back.quorvanepreset"), "Kept Back", "PAD");
    test::writePreset (folders.user.getChildFile ("Keys/KEYS/Ivory.quorvanepreset"), "Ivory", "KEYS", "Keys");
    const auto output = folders.temp.file ("Out");
    output.createDirectory();
    auto processor = std::make_unique<TarveloAudioProcessor>();
    auto& manager = processor->getPresetManager();
    ASSERT_TRUE (test::waitForInstalledScan (manager));
    ASSERT_EQ (manager.getNumPresets(), 3) << manager.getLastError();
    juce::String error;
    // Presets are looked up by name because their place in the list is not assumed.
    for (int i = 0; i < manager.getNumPresets(); ++i)
        if (manager.getPreset (i).name == "Kept Back")
            ASSERT_TRUE (manager.setPresetHidden (i, true, error)) << error;
    // Taken after hiding; the later comparison shows that exporting leaves the list alone.
    const auto listBefore = manager.getNumPresets();

    ASSERT_TRUE (manager.exportUserPresets (output.getChildFile ("user.quorvanebank"), "User", error)) << error;
    EXPECT_TRUE (error.isEmpty());
    // Sorted because this test is about which presets are taken, not their order. "Ivory" is among
    // them although it has its own bank: the user export goes by origin and leaves out only the
    // hidden preset.
    auto names = presetNamesIn (output.getChildFile ("user.quorvanebank"));
    names.sort (false);
    EXPECT_EQ (names, juce::StringArray ({ "Ivory", "Shown" }));

    ASSERT_TRUE (manager.exportSelectedBank (output.getChildFile ("keys.quorvanebank"), "Keys", error)) << error;
    // The bank name also selects the presets here, so "Shown" is left out.
    EXPECT_EQ (presetNamesIn (output.getChildFile ("keys.quorvanebank")), juce::StringArray ({ "Ivory" }));
    EXPECT_EQ (manager.getNumPresets(), listBefore);
    EXPECT_EQ (test::folderNames (output), juce::StringArray ({ "keys.quorvanebank", "user.quorvanebank" }));
}
} // namespace tarvelo::state

/*
 * Drives the editor's bank export from the point where a file has been chosen, and reads the
 * outcome from the modal dialog and the output folder. The export is tried once before the preset
 * scan is awaited and must be refused, then twice after it with different file names. The fixture
 * sets up folders, environment variables and a preset before it builds the processor and the
 * editor, so member order matters.
 */
#include "window/WindowTestSupport.h"

#include "editor/EditorFactory.h"
#include "editor/looks/PresetDialog.h"
#include "editor/window/TarveloAudioProcessorEditor.h"
#include "processor/TarveloAudioProcessor.h"

#include "support/BankExportFixture.h"
#include "support/MessagePump.h"
#include "support/PresetLibraryFixture.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedWatchdog.h"

#include <memory>

namespace tarvelo::test
{
namespace
{
constexpr int kWaitMs = 20000;

// Index 0 is the front modal component. The cast gives null when there is none or when it is of
// another type.
ui::PresetDialog* openDialog()
{
    return dynamic_cast<ui::PresetDialog*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));
}

// The export chooser's result with a processor whose user folder holds one preset.
class ContentExportWindow : public WindowTest
{
protected:
    // The dialog's title and text; closes it.
    std::pair<juce::String, juce::String> takeDialog()
    {
        auto* dialog = openDialog();
        // An empty pair makes the caller's comparison fail with a readable message instead of
        // using a null dialog.
        if (dialog == nullptr)
            return {};
        // The texts are copied before the click, because closing may delete the dialog.
        std::pair<juce::String, juce::String> shown { dialog->getName(), dialog->getMessageText() };
        // The safe pointer turns null once the dialog is deleted. Waiting for that keeps the next
        // call from finding this old dialog.
        juce::Component::SafePointer<juce::Component> alive (dialog);
        dialog->triggerButtonClick ("Close");
        EXPECT_TRUE (pumpMessagesUntil ([&alive] { return alive == nullptr; }, kWaitMs));
        return shown;
    }

    // Declared first, so it is in place while the other members are built and torn down.
    ScopedWatchdog watchdog { "an export from the editor", 120000 };
    PresetFolders folders;
    ScopedEnvironment home { "HOME", folders.temp.file ("home").getFullPathName().toStdString() };
    ScopedEnvironment config { "XDG_CONFIG_HOME", folders.temp.file ("config").getFullPathName().toStdString() };
    const juce::File preset = writePreset (folders.user.getChildFile ("PAD/Glass.quorvanepreset"), "Glass", "PAD");
    const juce::File output = folders.temp.file ("Out");
    TarveloAudioProcessor processor;
    std::unique_ptr<TarveloAudioProcessorEditor> editor {
        dynamic_cast<TarveloAudioProcessorEditor*> (ui::createEditor (processor))
    };
};

TEST_F (ContentExportWindow, TheChosenNameGetsTheBankExtensionAndNamesTheBank)
{
    ASSERT_NE (editor, nullptr);
    ASSERT_TRUE (output.createDirectory());
    editor->finishContentChoice (true, output.getChildFile ("Early"));
    EXPECT_EQ (takeDialog(), std::make_pair (juce::String ("Export presets"),
                                             juce::String ("Wait for the library scan before exporting a bank.")));
    EXPECT_TRUE (folderNames (output).isEmpty()) << "nothing is written on failure";

    ASSERT_TRUE (waitForInstalledScan (processor.getPresetManager()));
    // The first name gains the extension and the second has .zip replaced by it, so both must give
    // the same file and the same bank name.
    for (const auto* chosen : { "My Bank", "My Bank.zip" })
    {
        editor->finishContentChoice (true, output.getChildFile (chosen));
        EXPECT_EQ (takeDialog(), std::make_pair (juce::String ("Export presets"), juce::String ("User presets exported.")))
            << chosen;
        EXPECT_EQ (folderNames (output), juce::StringArray ("My Bank.quorvanebank")) << chosen;
        const auto entries = readArchiveEntries (output.getChildFile ("My Bank.quorvanebank"));
        ASSERT_FALSE (entries.empty()) << chosen;
        // The bank's description has to be the last entry of the archive.
        EXPECT_EQ (entries.back().path, "bank.json");
        EXPECT_EQ (juce::JSON::parse (textOf (entries.back().bytes))["name"].toString(), "My Bank") << chosen;
        // Deleted so that the second name starts from an empty folder; otherwise a leftover file
        // could pass for its result.
        ASSERT_TRUE (output.getChildFile ("My Bank.quorvanebank").deleteFile());
    }
    pumpPendingMessages();
}
} // namespace
} // namespace tarvelo::test

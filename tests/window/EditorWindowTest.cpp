/*
 * Opens the editor in a titled desktop window, looks up its tooltip window and first navigation
 * item by component id, and closes it again. The settings locations point into a temporary folder.
 */
#include "window/WindowTestSupport.h"

#include "editor/EditorFactory.h"
#include "editor/settings/SettingsFiles.h"
#include "editor/window/TarveloAudioProcessorEditor.h"
#include "processor/TarveloAudioProcessor.h"

#include "support/MessagePump.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTempFolder.h"

#include <memory>

namespace tarvelo::test
{
namespace
{
class EditorWindowOnScreen : public WindowTest
{
protected:
    // The folder comes first because both variables take their paths from it, and it is removed
    // after they are restored.
    ScopedTempFolder temp;
    ScopedEnvironment config { "XDG_CONFIG_HOME", temp.file ("config").getFullPathName().toStdString() };
    ScopedEnvironment interface { ui::kInterfaceSettingsVariable, temp.file ("QuorvaneInterface.settings").getFullPathName().toStdString() };
};

TEST_F (EditorWindowOnScreen, OpensInARealWindowWithItsTooltipWindowAndClosesCleanly)
{
    // Declared before the editor so that it outlives it.
    TarveloAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (ui::createEditor (processor));
    ASSERT_NE (editor, nullptr);
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);
    EXPECT_TRUE (pumpMessagesUntil ([&] { return editor->isShowing(); }, 5000));
    ASSERT_NE (editor->getPeer(), nullptr);

    auto* tooltip = dynamic_cast<juce::TooltipWindow*> (editor->findChildWithID ("quorvane.tooltip"));
    ASSERT_NE (tooltip, nullptr);
    EXPECT_TRUE (editor->findChildWithID ("quorvane.navigation.0")->isShowing());

    // The window is taken down before the editor is deleted, and the pump then delivers leftover
    // messages while the processor is still alive.
    editor->removeFromDesktop();
    editor.reset();
    pumpPendingMessages();
}
} // namespace
} // namespace tarvelo::test

/*
 * Hands file lists straight to the panel's chooser result handler, with no file chooser involved.
 * Five files bring up a modal dialog and make no call on the model, while four go to it in a
 * single call.
 */
#include "window/WindowTestSupport.h"
#include "editor/looks/PresetDialog.h"
#include "pages/oneshot/OneShotPanel.h"
#include "support/CountingOneShotModel.h"
#include "support/MessagePump.h"
#include "support/ScopedTempFolder.h"

namespace tarvelo::ui
{
namespace
{
constexpr int kTimeoutMs = 5000;

class OneShotPanelDialog : public tarvelo::test::WindowTest
{
};
} // namespace

TEST_F (OneShotPanelDialog, FiveChosenFilesShowTheDialogAndLoadNothing)
{
    tarvelo::test::ScopedTempFolder folder;
    juce::Array<juce::File> files;
    for (int i = 0; i < 5; ++i)
    {
        files.add (folder.file ("kick" + std::to_string (i) + ".wav"));
        files.getReference (i).replaceWithText ("RIFF");
    }
    test::CountingOneShotModel model;
    model.switchOn (0);
    juce::Component owner;
    OneShotPanel panel (&model, 0, owner, false);

    panel.chooserResultHandler() (files);
    auto* dialog = dynamic_cast<PresetDialog*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getComponentID(), kPresetDialogId);
    EXPECT_EQ (dialog->getName(), "One-Shot samples");
    EXPECT_TRUE (model.calls.empty());

    // Closing is finished by later messages, so the safe pointer turning null is the sign that the
    // dialog has really been deleted.
    juce::Component::SafePointer<juce::Component> alive (dialog);
    dialog->triggerButtonClick ("Close");
    EXPECT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return alive == nullptr; }, kTimeoutMs));

    // Dropping one file leaves four, the count just below the five refused above, so the two
    // checks pin the limit from both sides.
    files.removeLast();
    panel.chooserResultHandler() (files);
    ASSERT_EQ (model.calls.size(), 1u);
    EXPECT_EQ (model.calls[0].paths.size(), 4u);
}
} // namespace tarvelo::ui

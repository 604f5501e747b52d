/*
 * Shows the confirm and notice dialogs for real and answers them in the ways a user can. Each show
 * call returns at once, so a test fetches the dialog from JUCE's modal manager, answers it, and
 * pumps messages until it has been deleted. Tables of named answers let one test body cover the
 * close control, keys and buttons. A dialog must be gone before the next is shown, since the
 * lookup takes whichever modal component is in front.
 */
#include "window/WindowTestSupport.h"
#include "editor/looks/DialogTexts.h"
#include "editor/looks/MessageDialogs.h"
#include "editor/looks/PresetDialog.h"
#include "support/MessagePump.h"

#include <functional>
#include <optional>
#include <stdexcept>

namespace tarvelo::ui
{
namespace
{
constexpr int kTimeoutMs = 5000;

PresetDialog* openDialog()
{
    // Index 0 is the frontmost modal component. The cast gives null both when nothing is modal and
    // when the front component is of another type, so null can stand for "no dialog open".
    auto* modal = juce::ModalComponentManager::getInstance()->getModalComponent (0);
    return dynamic_cast<PresetDialog*> (modal);
}

// A key as the window receives it: to the focused component, then up through its parents.
void press (PresetDialog& dialog, int keyCode)
{
    // A component has a peer only while it is in a desktop window. A failed assertion here leaves
    // just this helper, not the test that called it.
    auto* peer = dialog.getPeer();
    ASSERT_NE (peer, nullptr);
    peer->handleKeyPress (juce::KeyPress (keyCode));
}

void click (PresetDialog& dialog, const juce::String& buttonText)
{
    dialog.triggerButtonClick (buttonText);
}

juce::StringArray buttonTexts (const PresetDialog& dialog)
{
    juce::StringArray texts;
    // Only direct children are looked at, and the texts come out in child order.
    for (auto* child : dialog.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            texts.add (button->getButtonText());
    return texts;
}

// One way to answer a dialog: the name labels failures, and confirmed is the value the confirm
// callback should receive.
struct Answer
{
    const char* name;
    std::function<void (PresetDialog&)> answer;
    bool confirmed;
};

const Answer kConfirmAnswers[] {
    { "close control", [] (PresetDialog& d) { d.userTriedToCloseWindow(); }, false },
    { "escape", [] (PresetDialog& d) { press (d, juce::KeyPress::escapeKey); }, false },
    { "cancel button", [] (PresetDialog& d) { click (d, kCancelButtonText); }, false },
    { "return does nothing, then cancel", [] (PresetDialog& d) { press (d, juce::KeyPress::returnKey); click (d, kCancelButtonText); }, false },
    { "confirm button", [] (PresetDialog& d) { click (d, "Remove"); }, true },
};

const Answer kNoticeAnswers[] {
    { "close control", [] (PresetDialog& d) { d.userTriedToCloseWindow(); }, false },
    { "escape", [] (PresetDialog& d) { press (d, juce::KeyPress::escapeKey); }, false },
    { "return", [] (PresetDialog& d) { press (d, juce::KeyPress::returnKey); }, false },
    { "close button", [] (PresetDialog& d) { click (d, kCloseButtonText); }, false },
};

class MessageDialogs : public test::WindowTest
{
};
} // namespace

TEST_F (MessageDialogs, ConfirmDialogReportsTrueOnlyForItsConfirmButton)
{
    for (const auto& answer : kConfirmAnswers)
    {
        // A fresh optional for each answer keeps "not answered yet" apart from "answered false".
        std::optional<bool> result;
        showConfirmDialog ("Remove skin", "Remove the skin from this computer?", "Remove", nullptr,
                           [&] (bool confirmed) { result = confirmed; });
        EXPECT_FALSE (result.has_value()) << answer.name << ": the call returns before the answer";
        auto* dialog = openDialog();
        ASSERT_NE (dialog, nullptr) << answer.name;
        EXPECT_EQ (dialog->getComponentID(), kPresetDialogId);
        EXPECT_EQ (buttonTexts (*dialog).size(), 2);
        EXPECT_TRUE (buttonTexts (*dialog).contains (kCancelButtonText));
        // A SafePointer turns null when its component is deleted, which lets the wait below see
        // the dialog go without touching a dangling pointer.
        juce::Component::SafePointer<juce::Component> alive (dialog);

        answer.answer (*dialog);
        // Both conditions are needed: the callback writes to a local of this loop, and the next
        // round must not find the old dialog still modal.
        EXPECT_TRUE (test::pumpMessagesUntil ([&] { return result.has_value() && alive == nullptr; }, kTimeoutMs))
            << answer.name;
        EXPECT_EQ (result, std::optional<bool> (answer.confirmed)) << answer.name;
    }
}

TEST_F (MessageDialogs, NoticeDialogClosesOnItsButtonReturnEscapeAndTheCloseControl)
{
    for (const auto& answer : kNoticeAnswers)
    {
        showNoticeDialog ("Skin removed", "The skin was removed.", nullptr);
        auto* dialog = openDialog();
        ASSERT_NE (dialog, nullptr) << answer.name;
        // Comparing the whole list also proves that the notice has no second button.
        EXPECT_EQ (buttonTexts (*dialog), juce::StringArray (kCloseButtonText));
        juce::Component::SafePointer<juce::Component> alive (dialog);

        answer.answer (*dialog);
        EXPECT_TRUE (test::pumpMessagesUntil ([&] { return alive == nullptr; }, kTimeoutMs)) << answer.name;
        EXPECT_EQ (openDialog(), nullptr) << answer.name;
    }
}

TEST_F (MessageDialogs, AThrowingCallbackEndsAtTheDialog)
{
    bool called = false;
    showConfirmDialog ("Delete preset", "Delete it?", "Delete", nullptr, [&] (bool) {
        called = true;
        // The exception must neither reach the message loop nor keep the dialog alive, so the wait
        // asks for the call and the deletion together.
        throw std::runtime_error ("the caller failed");
    });
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    juce::Component::SafePointer<juce::Component> alive (dialog);
    click (*dialog, "Delete");
    EXPECT_TRUE (test::pumpMessagesUntil ([&] { return called && alive == nullptr; }, kTimeoutMs));
}

TEST_F (MessageDialogs, DialogsAreDarkCardsWithTheirTextAndButtons)
{
    juce::Component editor;
    editor.setSize (600, 400);
    showConfirmDialog ("Remove skin", "Remove the skin \"Night Walnut\" from this computer?", "Remove", &editor,
                       [] (bool) {});
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    const auto image = dialog->createComponentSnapshot (dialog->getLocalBounds());
    if (const auto* folder = std::getenv ("QUORVANE_LOOK_SNAPSHOTS"))
    {
        const auto file = juce::File (folder).getChildFile ("confirm-dialog.png");
        // A FileOutputStream on an existing file writes at its end, so an earlier picture has to
        // be removed first.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
    }
    // Four rows below the top edge, at mid width, the sample is meant to hit plain card above the
    // title.
    const auto card = image.getPixelAt (image.getWidth() / 2, 4);
    EXPECT_LT (card.getBrightness(), 0.15f) << "the dark card";
    // Pixels brighter than 0.6 count as text; the card, held below 0.15, cannot add to the total.
    int light = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            light += image.getPixelAt (x, y).getBrightness() > 0.6f ? 1 : 0;
    EXPECT_GT (light, 100) << "title, message and button texts";

    juce::Component::SafePointer<juce::Component> alive (dialog);
    dialog->userTriedToCloseWindow();
    // The dialog was given the local editor component, so it has to be gone before that goes out
    // of scope.
    EXPECT_TRUE (test::pumpMessagesUntil ([&] { return alive == nullptr; }, kTimeoutMs));
}
} // namespace tarvelo::ui

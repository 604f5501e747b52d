#pragma once

#include "editor/looks/PresetDialogLook.h"

#include <functional>

// The program's message and confirmation dialog: an alert window without icon in the dialog look,
// which it owns. The caller adds the buttons. The build has no modal loops: a dialog is entered
// modally with a callback and deletes itself when dismissed, so it never blocks the message thread.
namespace tarvelo::ui
{
inline constexpr const char* kPresetDialogId = "preset.details-dialog";

class PresetDialog : public juce::AlertWindow
{
public:
    static constexpr int kConfirmedResult = 1;
    static constexpr int kCancelledResult = 0;

    PresetDialog (const juce::String& title, const juce::String& message, juce::Component* associatedComponent);
    ~PresetDialog() override;

    // The window's close control gives 0, as a cancel does.
    void userTriedToCloseWindow() override;

    // Enters the modal state and returns at once; the dialog, made with new, deletes itself when
    // dismissed and then passes the result. The dialog keeps the keyboard focus, so that only the
    // buttons' own keys answer it: a focused button would take Return for itself. Nothing the
    // callback throws leaves the dialog. An owned dialog (deleteWhenDismissed false) stays for its
    // owner to delete, which the callback may do.
    void show (std::function<void (int)> onResult, bool deleteWhenDismissed = true);

    // show, with `onResult` receiving true exactly when the result is 1.
    void showConfirmation (std::function<void (bool)> onResult);

    // The message as given; the title is the component's name.
    [[nodiscard]] const juce::String& getMessageText() const noexcept { return messageText; }

private:
    PresetDialogLook look;
    juce::String messageText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetDialog)
};
} // namespace tarvelo::ui

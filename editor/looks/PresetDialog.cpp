/*
 * Runs an alert window whose result arrives through a callback. Buttons must be added before show,
 * because show takes keyboard focus only from the buttons present at that moment. The close
 * control ends the modal state with a number as the buttons do, and showConfirmation turns that
 * number into a bool.
 */
#include "editor/looks/PresetDialog.h"

namespace tarvelo::ui
{
PresetDialog::PresetDialog (const juce::String& title, const juce::String& message, juce::Component* associatedComponent)
    : juce::AlertWindow (title, message, juce::MessageBoxIconType::NoIcon, associatedComponent), messageText (message)
{
    setComponentID (kPresetDialogId);
    // The card's rounded corners leave the window's corners unpainted: they must show through.
    setOpaque (false);
    setLookAndFeel (&look);
}

PresetDialog::~PresetDialog()
{
    // The look is a member and is destroyed before the base window's destructor runs, so the
    // window must let go of it first.
    setLookAndFeel (nullptr);
}

void PresetDialog::userTriedToCloseWindow()
{
    exitModalState (kCancelledResult);
}

void PresetDialog::show (std::function<void (int)> onResult, bool deleteWhenDismissed)
{
    for (auto* child : getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            button->setWantsKeyboardFocus (false);
    setWantsKeyboardFocus (true);
    // The lambda holds the callback and not the dialog, so it does not touch the dialog when it
    // runs.
    enterModalState (true, juce::ModalCallbackFunction::create ([onResult = std::move (onResult)] (int result) {
                         try
                         {
                             if (onResult)
                                 onResult (result);
                         }
                         catch (...)
                         {
                             // A callback's failure ends here, never in the message loop of the host.
                         }
                     }),
                     deleteWhenDismissed);
}

void PresetDialog::showConfirmation (std::function<void (bool)> onResult)
{
    show ([onResult = std::move (onResult)] (int result) {
        // The wrapper given to show is never empty, so show's own test cannot notice a missing
        // onResult.
        if (onResult)
            onResult (result == kConfirmedResult);
    });
}
} // namespace tarvelo::ui

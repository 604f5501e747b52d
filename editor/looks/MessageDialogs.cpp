/*
 * Builds a dialog on the heap, adds its buttons and enters it modally. A unique_ptr owns it while
 * it is being put together, so an exception from adding a button frees it.
 */
#include "editor/looks/MessageDialogs.h"

#include "editor/looks/DialogTexts.h"
#include "editor/looks/PresetDialog.h"

#include <memory>

namespace tarvelo::ui
{
void showNoticeDialog (const juce::String& title, const juce::String& message, juce::Component* associatedComponent)
{
    try
    {
        auto dialog = std::make_unique<PresetDialog> (title, message, associatedComponent);
        dialog->addButton (kCloseButtonText, PresetDialog::kCancelledResult, juce::KeyPress (juce::KeyPress::returnKey),
                           juce::KeyPress (juce::KeyPress::escapeKey));
        // Ownership passes to the dialog here, which deletes itself when dismissed; a pointer kept
        // past this would delete it a second time. The empty callback is allowed, as show tests it
        // before calling.
        dialog.release()->show ({});
    }
    catch (...)
    {
        // Without memory for a dialog there is nothing to show.
    }
}

void showConfirmDialog (const juce::String& title, const juce::String& message, const juce::String& confirmLabel,
                        juce::Component* associatedComponent, std::function<void (bool)> onResult)
{
    try
    {
        auto dialog = std::make_unique<PresetDialog> (title, message, associatedComponent);
        // No key is passed and show keeps focus off the buttons, so Return does not confirm.
        dialog->addButton (confirmLabel, PresetDialog::kConfirmedResult);
        dialog->addButton (kCancelButtonText, PresetDialog::kCancelledResult, juce::KeyPress (juce::KeyPress::escapeKey));
        dialog.release()->showConfirmation (std::move (onResult));
    }
    catch (...)
    {
        // Without memory for a dialog there is nothing to confirm.
    }
}
} // namespace tarvelo::ui

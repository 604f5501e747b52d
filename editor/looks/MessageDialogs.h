#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The editor's two message dialogs, entered modally: each call returns at once, the dialog
// deletes itself when dismissed, and nothing in either throws. Message thread.
namespace tarvelo::ui
{
// One "Close" button, which Return and Escape press.
void showNoticeDialog (const juce::String& title, const juce::String& message, juce::Component* associatedComponent);

// The confirm button (no key) and "Cancel" (Escape); `onResult` receives true only when confirmed,
// false when cancelled or closed.
void showConfirmDialog (const juce::String& title, const juce::String& message, const juce::String& confirmLabel,
                        juce::Component* associatedComponent, std::function<void (bool)> onResult);
} // namespace tarvelo::ui

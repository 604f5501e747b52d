#pragma once

#include "editor/looks/PresetDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

// The browser's dialogs as data: what a dialog shows, the answer it gives and the handler that
// acts on it, so that the contents and the handlers are reached without a display; and the
// PresetDialog made from a plan, with its answer read back. Message thread.
namespace tarvelo::ui
{
struct DialogButton
{
    juce::String text;
    int result = 0;
    int keyCode = 0; // 0: no key
};

struct DialogField
{
    juce::String key, label, initial;
    bool choice = false;    // a combo box with editable text offering `entries`
    juce::StringArray entries;
    int maxLength = 0;      // 0: no limit
};

struct DialogPlan
{
    juce::String title, message;
    std::vector<DialogField> fields;
    std::vector<DialogButton> buttons;
};

// The button's result and each field's text by key.
struct DialogAnswer
{
    int result = 0;
    std::map<juce::String, juce::String> fields;
};

// A dialog about to open and what its answer does.
struct PendingDialog
{
    DialogPlan plan;
    std::function<void (const DialogAnswer&)> onAnswer;
};

// A confirmation: the confirm button (result 1, no key) and "Cancel" (result 0, Escape).
[[nodiscard]] DialogPlan confirmationPlan (const juce::String& title, const juce::String& message,
                                           const juce::String& confirmText);

// The dialog with the plan's fields and buttons, associated with the component.
[[nodiscard]] std::unique_ptr<PresetDialog> makePlannedDialog (const DialogPlan& plan, juce::Component* associated);

// The result with the texts of the plan's fields as the dialog holds them.
[[nodiscard]] DialogAnswer readPlannedAnswer (PresetDialog& dialog, const DialogPlan& plan, int result);
} // namespace tarvelo::ui

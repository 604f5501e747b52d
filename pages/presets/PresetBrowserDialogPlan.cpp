/*
 * Turns a dialog described as data into a PresetDialog and reads its answer back into data. The
 * same plan must serve both steps, because its field keys name the controls when they are created
 * and find them again when they are read.
 */
#include "pages/presets/PresetBrowserDialogPlan.h"

#include "editor/looks/DialogTexts.h"

namespace tarvelo::ui
{
DialogPlan confirmationPlan (const juce::String& title, const juce::String& message, const juce::String& confirmText)
{
    return { title,
             message,
             {},
             { { confirmText, PresetDialog::kConfirmedResult, 0 },
               { kCancelButtonText, PresetDialog::kCancelledResult, juce::KeyPress::escapeKey } } };
}

std::unique_ptr<PresetDialog> makePlannedDialog (const DialogPlan& plan, juce::Component* associated)
{
    auto dialog = std::make_unique<PresetDialog> (plan.title, plan.message, associated);
    for (const auto& field : plan.fields)
    {
        if (field.choice)
        {
            dialog->addComboBox (field.key, field.entries, field.label);
            auto* box = dialog->getComboBoxComponent (field.key);
            // The text is set after the box becomes editable, so an initial value that is not
            // among the entries can still be shown.
            box->setEditableText (true);
            box->setText (field.initial, juce::dontSendNotification);
            continue;
        }
        dialog->addTextEditor (field.key, field.initial, field.label);
        if (field.maxLength > 0)
            dialog->getTextEditor (field.key)->setInputRestrictions (field.maxLength);
    }
    // Only the plan's keys answer: Escape cancels only through a button that has it.
    dialog->setEscapeKeyCancels (false);
    // A key code of 0 becomes an empty KeyPress, which no key triggers, so that button answers
    // only to a click.
    for (const auto& button : plan.buttons)
        dialog->addButton (button.text, button.result,
                           button.keyCode != 0 ? juce::KeyPress (button.keyCode) : juce::KeyPress());
    return dialog;
}

DialogAnswer readPlannedAnswer (PresetDialog& dialog, const DialogPlan& plan, int result)
{
    DialogAnswer answer { result, {} };
    for (const auto& field : plan.fields)
    {
        if (field.choice)
        {
            // A box that is not found leaves its key out of the answer, so handlers must cope with
            // a missing field.
            if (auto* box = dialog.getComboBoxComponent (field.key))
                answer.fields[field.key] = box->getText();
        }
        else
        {
            answer.fields[field.key] = dialog.getTextEditorContents (field.key);
        }
    }
    return answer;
}
} // namespace tarvelo::ui

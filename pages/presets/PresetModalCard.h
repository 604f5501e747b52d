#pragma once

#include "editor/looks/PresetDialogLook.h"
#include "pages/presets/PresetBar.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The preset bar's one modal overlay: a dark scrim over the whole host and a centred card, either
// the save form (name, author, category, bank, description; CANCEL and SAVE) or a message with OK.
// It validates nothing: what the save refuses comes back as the card's message. [message]
namespace tarvelo::ui
{
class PresetBar::ModalCard : public juce::Component
{
public:
    using SaveAction = std::function<void (const juce::String& name, const juce::String& category,
                                           const juce::String& author, const juce::String& bank,
                                           const juce::String& description)>;

    ModalCard (juce::String title, bool isSaveCard, juce::String message,
               juce::StringArray categories = {}, juce::String name = {}, juce::String category = {},
               juce::String author = {}, juce::StringArray banks = {}, juce::String bank = {},
               juce::String description = {});
    ~ModalCard() override;

    SaveAction onSave;
    std::function<void()> onCancel;

    // Save: 420 x 434 centred, 498 while a message shows; message: 460 x 190 centred.
    [[nodiscard]] juce::Rectangle<int> getCardBounds() const;

    // Calls onSave with the trimmed name and author and the other texts as typed.
    void confirm();

    // Shows a refused save's sentence; the card grows to hold it and keeps what was typed.
    void showError (const juce::String& sentence);
    // Shows the clash sentence with the offer to replace; the confirm button reads "REPLACE" until
    // the name, the category or the bank changes.
    void offerReplace (const juce::String& sentence);
    [[nodiscard]] bool offersReplace() const noexcept { return replaceOffered; }

    [[nodiscard]] bool isSaveForm() const noexcept { return isSaveCard; }
    [[nodiscard]] const juce::String& getTitle() const noexcept { return title; }
    [[nodiscard]] const juce::String& getMessage() const noexcept { return message; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    // A release outside the card cancels.
    void mouseUp (const juce::MouseEvent& e) override;
    // Escape cancels, Return confirms; both are taken only when no field took them first.
    bool keyPressed (const juce::KeyPress& key) override;

private:
    void createFields (const juce::StringArray& categories, const juce::String& name, const juce::String& category,
                       const juce::String& author, const juce::StringArray& banks, const juce::String& bank,
                       const juce::String& description);
    void styleEditor (juce::TextEditor& editor, juce::Colour accent);
    void withdrawReplace();
    void showMessageText (const juce::String& text);
    void paintSaveCaptions (juce::Graphics& g, juce::Rectangle<int> card, int shift);

    const juce::String title;
    juce::String message;
    const bool isSaveCard;
    bool replaceOffered = false;
    PresetDialogLook cardLook;
    juce::TextEditor nameEditor, authorEditor, descriptionEditor;
    juce::ComboBox categoryBox, bankBox;
    juce::Label hintLabel;
    juce::TextButton confirmButton, cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModalCard)
};
} // namespace tarvelo::ui

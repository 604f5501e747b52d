#pragma once

#include "editor/controls/ChoiceSelectorRole.h"
#include "editor/controls/RegisteredControl.h"
#include "editor/looks/FallbackLook.h"

#include <functional>
#include <vector>

// A selector that shows a choice parameter's current text and opens a menu of its choices on a
// release, Space, Return or Alt + Down. Filter modes add "VINTAGE" and allow one Soviet mode at a
// time; oscillator modes, wavetables, LFO destinations, the glide mode and the LFO phase modes have
// their own texts, items and results. [message]
namespace tarvelo::ui
{
class ChoiceSelector : public juce::Component, public RegisteredControl, public juce::FileDragAndDropTarget
{
public:
    // What a menu's result is read against: fixed when the menu is built.
    struct MenuContext
    {
        int count = 0;
        int oscillator = -1; // of a wavetable selector, else -1
        std::vector<preview::LibraryEntry> library;
    };

    static constexpr int kSovietNoteId = 10001;
    static constexpr int kNoLibraryNoteId = 19999;
    static constexpr int kFirstLibraryId = 20000;

    ChoiceSelector (ControlEnvironment& environment, preview::Control control, float fontHeight = 9.0f);

    void refreshFromModel() override;
    [[nodiscard]] preview::Control getParameterIndex() const noexcept { return control; }
    // The shown text, with its trailing "  ▾".
    [[nodiscard]] const juce::String& getShownText() const noexcept { return text; }

    // The items the menu lists; empty when there is no menu.
    [[nodiscard]] juce::StringArray menuItems() const;
    // False for the Soviet modes of a filter while the other filter is on one.
    [[nodiscard]] bool isChoiceAllowed (int choice) const;
    [[nodiscard]] juce::PopupMenu createMenu (const MenuContext& context) const;
    [[nodiscard]] juce::PopupMenu::Options menuOptions();
    [[nodiscard]] MenuContext menuContext() const;
    // Opens the menu asynchronously; nothing when there are no items.
    void showMenu();
    void applyMenuResult (int result);
    void applyMenuResult (int result, const MenuContext& context);

    // Set by the page that creates the selector; empty: no file is accepted.
    std::function<bool (const juce::StringArray&)> acceptsFiles;
    std::function<void (const juce::StringArray&)> onFilesDropped;
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    void mouseUp (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;
    bool keyPressed (const juce::KeyPress&) override;
    void paint (juce::Graphics&) override;

private:
    [[nodiscard]] juce::String displayText();
    [[nodiscard]] int currentItem (int count) const;
    [[nodiscard]] bool isFilterChoiceBlocked() const;
    [[nodiscard]] preview::SharedOneShotPreview wavetablePreview() const;
    static void addWavetableLibrary (juce::PopupMenu& menu, const MenuContext& context,
                                     const preview::SharedOneShotPreview& preview);
    void applyFilterMode (int result) const;
    void applyOscillatorMode (int result) const;

    FallbackLook fallback;
    const preview::Control control;
    const ChoiceSelectorRole role;
    const float fontHeight;
    juce::String text;
    bool hovered = false;
    bool focused = false;
};
} // namespace tarvelo::ui

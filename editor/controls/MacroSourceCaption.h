#pragma once

#include "editor/controls/RegisteredControl.h"

#include <functional>

// A macro's name, from which the macro is dragged onto a control as a modulation source, and which
// a double-click renames in place. [message]
namespace tarvelo::ui044
{
class MacroSourceCaption : public juce::Component, public ui::RegisteredControl, public juce::SettableTooltipClient
{
public:
    // macro 0..3
    MacroSourceCaption (ui::ControlEnvironment& environment, int macro, float fontHeight);

    // Called for a release that did not start a drag.
    std::function<void()> onClick;

    void refreshFromModel() override;
    // Closes the rename editor; commit stores its text, as typed, as the macro's name.
    void finishRename (bool commit);

    [[nodiscard]] const juce::String& getText() const noexcept { return name; }
    [[nodiscard]] bool isRenaming() const noexcept { return renaming; }
    [[nodiscard]] juce::TextEditor& getRenameEditor() noexcept { return editor; }
    void setBackgroundColour (juce::Colour colour);

    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    [[nodiscard]] juce::String nameFromModel() const;

    int macroIndex;
    float fontHeight;
    bool dragStarted = false;
    bool renaming = false;
    juce::String name;
    juce::String nameBeforeRename;
    juce::Colour backgroundColour = juce::Colours::transparentBlack;
    juce::TextEditor editor;
};
} // namespace tarvelo::ui044

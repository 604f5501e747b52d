#pragma once

#include "editor/controls/RegisteredControl.h"
#include "editor/looks/FallbackLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <limits>

// A small numeric box showing a label and its parameter's value (envelope times, sustain, sample
// start and position, semitones and fine tuning): dragged vertically, or typed into after a
// double-click; it takes dropped modulation sources. [message]
namespace tarvelo::ui044
{
class ParameterValue : public juce::Component,
                       public ui::RegisteredControl,
                       public juce::DragAndDropTarget,
                       public juce::SettableTooltipClient
{
public:
    ParameterValue (ui::ControlEnvironment& environment, preview::Control ctl, const juce::String& label);
    ~ParameterValue() override;

    // The value text of a normalised value in this box's format; empty without a parameter.
    [[nodiscard]] juce::String formatValue (float normalised) const;
    // Writes the typed text in one gesture and hides the editor; only while the editor is showing.
    void commitTypedText();

    [[nodiscard]] bool isTimeLabel() const;
    [[nodiscard]] bool isPercentLabel() const;
    [[nodiscard]] float getShownValue() const noexcept { return shownValue; }
    [[nodiscard]] juce::TextEditor& getEditor() noexcept { return editor; }

    void refreshFromModel() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void resized() override;
    void paint (juce::Graphics& g) override;
    void enablementChanged() override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

private:
    void endDrag();
    [[nodiscard]] juce::String editText() const;
    [[nodiscard]] float typedValue (const juce::String& text) const;
    [[nodiscard]] juce::String shownText() const;

    ui::FallbackLook fallbackLook;
    preview::Control control;
    juce::String label;
    juce::TextEditor editor;
    float dragStartValue = 0.0f;
    bool dragging = false;
    float shownValue = std::numeric_limits<float>::quiet_NaN(); // NaN: not shown yet

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterValue)
};
} // namespace tarvelo::ui044

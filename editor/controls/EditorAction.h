#pragma once

#include "editor/controls/ControlEnvironment.h"

#include <functional>

// A text action button; "×" is drawn as a cross. Calls its action on a release inside. [message]
namespace tarvelo::ui044
{
class EditorAction : public juce::Component
{
public:
    EditorAction (ui::ControlEnvironment& environment, const juce::String& label, std::function<void()> action);

    // Repaints only when the text changes.
    void setLabel (const juce::String& newLabel);
    [[nodiscard]] const juce::String& getLabel() const noexcept { return label; }

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    void paintCross (juce::Graphics& g, bool dark) const;
    void paintLabel (juce::Graphics& g, bool dark) const;

    ui::ControlEnvironment* const env;
    juce::String label;
    std::function<void()> action;
};
} // namespace tarvelo::ui044

#pragma once

#include "editor/controls/RegisteredControl.h"
#include "editor/looks/FallbackLook.h"

// A row of equal segments bound to one parameter: the release's segment selects the choice.
// [message]
namespace tarvelo::ui
{
class SegmentedTab : public juce::Component, public RegisteredControl
{
public:
    // The labels given, else the choice parameter's choices, else "OFF" and "ON".
    SegmentedTab (ControlEnvironment& environment, preview::Control control, const juce::StringArray& labels = {});

    void refreshFromModel() override;
    [[nodiscard]] const juce::StringArray& getLabels() const noexcept { return labels; }
    [[nodiscard]] int getSelectedIndex() const noexcept { return selected; }

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    FallbackLook fallback;
    const preview::Control control;
    const juce::StringArray labels;
    int selected = -1;
};
} // namespace tarvelo::ui

#pragma once

#include "editor/controls/RegisteredControl.h"
#include "editor/looks/FallbackLook.h"

// An on/off switch bound to one parameter, on at 0.5 or above; drawn as a toggle switch or, when
// its creator asks, as an LED push button. A release inside toggles, Space or Return toggles, a
// double-click writes the parameter's default. [message]
namespace tarvelo::ui
{
class ActiveSwitch : public juce::Component, public RegisteredControl
{
public:
    ActiveSwitch (ControlEnvironment& environment, preview::Control control, bool ledStyle = false);

    void refreshFromModel() override;
    [[nodiscard]] bool isOn() const noexcept { return on; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void paint (juce::Graphics&) override;

private:
    void toggle();

    FallbackLook fallback;
    const preview::Control control;
    const bool ledStyle;
    bool on = false;
    bool pressed = false;
};
} // namespace tarvelo::ui

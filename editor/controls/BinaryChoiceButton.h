#pragma once

#include "editor/controls/RegisteredControl.h"

// The three-way filter-route button of an oscillator: "F1", "F2" or "F3", shown from the
// oscillator's filter switch and its third-filter switch, and stepped on each release. [message]
namespace tarvelo::ui044
{
class BinaryChoiceButton : public juce::Component, public ui::RegisteredControl
{
public:
    // routeControl is osc1.filter, osc2.filter or osc3.filter; the same oscillator's filterC is
    // paired with it (osc3.filterC for any other control).
    BinaryChoiceButton (ui::ControlEnvironment& environment, preview::Control routeControl);

    void refreshFromModel() override;
    // "F1", "F2" or "F3".
    [[nodiscard]] juce::String currentLabel() const;
    [[nodiscard]] int currentRoute() const noexcept { return route; }
    [[nodiscard]] preview::Control getThirdControl() const noexcept { return thirdControl; }

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    const preview::Control routeControl;
    const preview::Control thirdControl;
    int route = 0;
};
} // namespace tarvelo::ui044

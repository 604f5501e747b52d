#pragma once

#include "editor/controls/RegisteredControl.h"

// The caption that names the third filter's envelope source, from "ENV OFF" to "ENV2". [message]
namespace tarvelo::ui044
{
class FilterEnvelopeSourceCaption : public juce::Component, public ui::RegisteredControl
{
public:
    explicit FilterEnvelopeSourceCaption (ui::ControlEnvironment& environment);

    void refreshFromModel() override;
    // The source 0..5: filter3.env.source x 5, halves to even.
    [[nodiscard]] int getSource() const noexcept { return source; }
    [[nodiscard]] juce::String getText() const;

    void paint (juce::Graphics&) override;

private:
    int source = 0;
};
} // namespace tarvelo::ui044

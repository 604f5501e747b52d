#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's loading screen while skin artwork loads: a plain label until its animation timer
// runs, then a spinning ring under the label's text and "Preparing the interface...". [message]
namespace tarvelo::ui
{
class LoadingStatusLabel : public juce::Label, public juce::Timer
{
public:

    void paint (juce::Graphics& g) override;
    void visibilityChanged() override;
    void timerCallback() override { repaint(); }
};
} // namespace tarvelo::ui

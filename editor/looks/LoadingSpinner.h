#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The busy indicator of background jobs: an accent arc of 1.4 pi over a dark ring that turns once
// every 1200 ms of the system clock, whatever the timer rate. Created hidden and transparent to
// clicks; its owner shows it and starts the timer, and hiding it stops the timer. Message thread.
namespace tarvelo::ui
{
class LoadingSpinner : public juce::Component, public juce::Timer
{
public:
    static constexpr juce::uint32 kTurnMs = 1200;

    LoadingSpinner();

    // Ring and arc centred in the area, the arc starting at 2 pi x (clockMs mod 1200) / 1200.
    static void drawSpinner (juce::Graphics& g, juce::Rectangle<float> area, juce::uint32 clockMs);

    void paint (juce::Graphics& g) override;
    void visibilityChanged() override;
    void timerCallback() override;
};
} // namespace tarvelo::ui

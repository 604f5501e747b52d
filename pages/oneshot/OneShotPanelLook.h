#pragma once

#include "editor/looks/QuorvaneLookAndFeel.h"

// The look of the one-shot panel and its popup menus: dark text buttons (the close cross and the
// loudspeaker drawn by component id), flat linear sliders, a dark call-out box and dark lists;
// menus, fonts and tooltips come from the wireframe look. The accent is read from the palette at
// paint time. One instance is shared by every panel through a juce::SharedResourcePointer that
// the panel declares first and whose look it clears in its destructor; never a function-local
// static, which would outlive the framework. Message thread.
namespace tarvelo::ui
{
inline constexpr const char* kOneShotCloseId = "oneshot.close";
inline constexpr const char* kOneShotAuditionId = "oneshot.audition";

class OneShotPanelLook : public wireframe::QuorvaneLookAndFeel
{
public:
    OneShotPanelLook();

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    // "oneshot.close" and "oneshot.audition" show only their icons, whatever their text.
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;
    // Every part at 30 % when the slider is disabled.
    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;
    void drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                   juce::Image& cachedImage) override;
};
} // namespace tarvelo::ui

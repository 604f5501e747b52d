#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// Where the one-shot panel's children go, in its own 660 x 440 units: a 50-unit title band and a
// 30-unit toolbar inside a 16-unit margin, then the content area above an 18-unit band for the
// failure text; SAMPLES fills it with the category button and the list, EDIT with the waveform, a
// row of three buttons and the slider grid.
namespace tarvelo::ui
{
struct OneShotPanelLayout
{
    juce::Rectangle<int> browse, edit, previous, sampleName, next, audition, import, clear, close;
    juce::Rectangle<int> category, list;
    juce::Rectangle<int> waveform, root, direction, loopMode;
    std::array<juce::Rectangle<int>, 5> sliders;
};

OneShotPanelLayout layOutOneShotPanel (juce::Rectangle<int> bounds);

// The text above a slider.
juce::Rectangle<int> sliderCaptionArea (juce::Rectangle<int> slider);
} // namespace tarvelo::ui

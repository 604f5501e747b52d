#pragma once

#include "pages/r73/MainPage.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// The skin kit's measurement of a live page: every component that carries an r73 design source id,
// as a skin's projection is measured against the page. [message]
namespace tarvelo::skin::kit
{
struct MeasuredControl
{
    enum class Kind
    {
        rotary, // a page knob
        slider, // any other slider
        button,
        key, // an on-screen piano key
        other,
    };

    juce::String sourceId;
    juce::String ref; // empty when the component has none
    juce::Rectangle<int> pageBounds;
    juce::StringArray parameterIds; // what input on it edits
    Kind kind = Kind::other;
    bool takesClicks = false;
    bool visible = true; // it and every ancestor up to the page
};

using PageMeasurement = std::vector<MeasuredControl>;

// Knobs and sliders: the controls a skin gives frame strips.
[[nodiscard]] inline bool isDrawnAsStrip (const MeasuredControl& control) noexcept
{
    return control.kind == MeasuredControl::Kind::rotary || control.kind == MeasuredControl::Kind::slider;
}

// The descendants of a page, depth first in child order, with their rectangles in its coordinates.
PageMeasurement measureSourceComponents (const juce::Component& page, const juce::AudioProcessorValueTreeState& parameters);

// The r73 main page measured so.
PageMeasurement measurePage (const ui::r73::MainPage& page, const juce::AudioProcessorValueTreeState& parameters);
} // namespace tarvelo::skin::kit

#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the tour's 1600 x 900 design space lands in a component: the largest centred 16:9 area,
// design units scaled by t = area width / 1600 and rounded to whole pixels. [any]
namespace tarvelo::ui
{
inline constexpr int kTourDesignWidth = 1600;
inline constexpr int kTourDesignHeight = 900;

struct TourScreenMapping
{
    juce::Rectangle<int> area;
    float t = 0.0f;

    [[nodiscard]] juce::Rectangle<int> map (juce::Rectangle<int> design) const;
};

TourScreenMapping tourScreenMapping (int width, int height);
} // namespace tarvelo::ui

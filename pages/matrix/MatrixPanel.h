#pragma once

#include <juce_graphics/juce_graphics.h>

// The matrix panel fill that the page and its palette share: a lit gradient, a fine grain, an
// outline and a top light. [message]
namespace tarvelo::ui
{
// The 64 x 64 grain tile: per pixel white or black at alpha 2..9 from a fixed integer hash.
[[nodiscard]] juce::Image makeMatrixGrain();

// One grain tile for the process, held through a juce::SharedResourcePointer by its users.
struct MatrixGrain
{
    const juce::Image image = makeMatrixGrain();
};

void paintMatrixPanel (juce::Graphics& g, const juce::Image& grain, juce::Rectangle<float> area, float cornerRadius,
                       bool raised);
} // namespace tarvelo::ui

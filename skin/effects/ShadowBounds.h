#pragma once

#include <juce_graphics/juce_graphics.h>

// The canvas rectangle of a destination view's shadow object: "bounds", four JSON integers x, y,
// width, height. Throws std::runtime_error "Missing FX shadow bounds" (not four entries), "FX
// shadow bounds must be integers", or "FX shadow bounds escape canvas" (an empty rectangle, or one
// not inside the canvas). [any]
namespace tarvelo::skin::native
{
juce::Rectangle<int> readShadowBounds (const juce::var& shadow, int canvasWidth, int canvasHeight);
} // namespace tarvelo::skin::native

#pragma once

#include <juce_graphics/juce_graphics.h>

// Text as glyph outlines placed in a rectangle, so that it scales with the artboard and can be
// filled, stroked or dimmed like any path.
namespace tarvelo::ui
{
// The text in one line with glyph i moved right by i x (tracking - 1) x 0.5 x c x 2.3541667, c
// being the height of "HEIGHT" in the font; scaled by min (c / height, fit) so that its full
// height is at most the cap height, and placed as the justification says, centred vertically.
juce::Path makeTrackedTextPath (const juce::String& text, const juce::Font& font, juce::Rectangle<float> area,
                                juce::Justification justification, float tracking);

// The text elided to the area's width, unscaled, placed as the justification says and centred
// vertically. Empty for empty text or an area of no width.
juce::Path makeTextPath (const juce::String& text, const juce::Font& font, juce::Rectangle<float> area,
                         juce::Justification justification);
} // namespace tarvelo::ui

#pragma once

#include <juce_graphics/juce_graphics.h>

// The program's single-stroke font for control texts: each glyph a union of capsules and dots,
// in capitals only, with "?" for any character it has no glyph for.
namespace tarvelo::ui
{
// Upper case; the dashes U+2010..U+2014 and the minus sign U+2212 become "-"; the quotation
// marks U+2018, U+2019, U+201C and U+201D become the apostrophe.
juce::String normaliseForStrokeFont (const juce::String& text);

// The normalised text from the glyph origin (x0, y0), the top left of its first glyph, in pixels
// at scale 1; `weight` thickens every stroke by that radius.
juce::Path makeStrokeFontPath (const juce::String& text, float x0, float y0, float weight);

// The text at weight 0.14, scaled to fit the area but never above 0.91803277 of its design size,
// placed as the justification says and centred vertically. Empty for an empty area or text.
juce::Path makeFittedStrokeTextPath (const juce::String& text, juce::Rectangle<float> area,
                                     juce::Justification justification);
} // namespace tarvelo::ui

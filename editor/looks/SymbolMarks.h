#pragma once

#include <juce_graphics/juce_graphics.h>

// Marks the wireframe look strokes in place of symbols its caption and control faces do not
// carry: a trailing U+25BE as a chevron, and a text that is a lone U+2630 (three bars), U+25C0 or
// U+25B6 (a triangle pointing left or right). All in the current colour.
namespace tarvelo::wireframe
{
inline constexpr juce::juce_wchar kMenuMark = 0x25be;

// Whether the text ends with the menu mark.
bool hasMenuMark (const juce::String& text);
// The text without its trailing menu mark and the space before it.
juce::String withoutMenuMark (const juce::String& text);

// The chevron centred in a 9-unit strip at the box's right end; the box left for the text.
juce::Rectangle<float> strokeMenuChevron (juce::Graphics& g, juce::Rectangle<float> box, float stroke);

// The mark of a text that is one of the lone symbols, centred in the box; false, drawing
// nothing, for any other text.
bool drawSymbolMark (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float stroke);
} // namespace tarvelo::wireframe

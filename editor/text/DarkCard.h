#pragma once

#include <juce_graphics/juce_graphics.h>

// The dark surfaces behind readouts, menus and dialogs.
namespace tarvelo::ui
{
// A rounded card 0xff121211 with a 0xff3c3b3a outline and a soft black shadow that reaches out
// to the left, the right and below, never above the card.
void drawDarkCard (juce::Graphics& g, juce::Rectangle<float> area);

// A small rounded button face 0xff202222 with a 1 px 0xff555651 outline.
void drawDarkButton (juce::Graphics& g, juce::Rectangle<float> area);
} // namespace tarvelo::ui

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Where an expanded modulation editor opens: in the top-right corner of the parent's menu layer
// (the parent's own bounds when it has none) with a 12-unit margin, scaled down to fit but never
// up. [message]
namespace tarvelo::ui
{
// Sizes the editor to width x height and sets its transform; the caller adds it to the parent.
void placeExpandedEditor (juce::Component& editor, juce::Component& parent, int width, int height);
} // namespace tarvelo::ui

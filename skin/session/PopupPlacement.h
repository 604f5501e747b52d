#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Where a session's projected interaction puts the native popups its input opens. [message]
namespace tarvelo::skin::native
{
// A call-out box with a parent points at the area, rounded to whole pixels (halves to even) and
// seen from its parent, inside the parent's bounds inset by 8 and ending 8 above the area (at
// least the box's height); any other popup goes beside the area (placeComponentNearArea). The
// popup then comes to the front. area is in the interaction's coordinates.
void placePopupNearInteractionArea (juce::Component& interaction, juce::Component& popup, juce::Rectangle<float> area);
} // namespace tarvelo::skin::native

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tarvelo::skin::r27
{
// Puts toPlace next to an area given in the reference's coordinates, for a popup or a value
// readout beside a projected control: below the area when there is room, else above, clamped to
// what toPlace's parent shows of the reference, then brought to front without focus. False, and
// nothing moved, without a parent, for an empty area or when the parent shows nothing of the
// reference. [message]
bool placeComponentNearArea (juce::Component& reference, juce::Component& toPlace, juce::Rectangle<float> area);
} // namespace tarvelo::skin::r27

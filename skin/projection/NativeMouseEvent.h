#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tarvelo::skin::r27
{
// Far outside any control: where a release that cannot be mapped arrives, and where an ended
// gesture and a hover exit arrive.
inline const juce::Point<float> kUnmappedReleasePosition { -100000.0f, -100000.0f };
inline const juce::Point<float> kOutsidePosition { -99999.0f, -99999.0f };

// The event as the target would have seen it at a position of its own: the source, keys, pen
// data, time, clicks and drag flag of the original, with the target as event component and
// originator. [message]
juce::MouseEvent makeNativeMouseEvent (const juce::MouseEvent& event, juce::Component& target,
                                       juce::Point<float> position, juce::Point<float> mouseDownPosition,
                                       juce::Time mouseDownTime);
} // namespace tarvelo::skin::r27

/*
 * Rebuilds a mouse event for another component; both positions must already be in the target's
 * coordinates, since nothing is converted here, and the press time comes from the caller instead
 * of the original event.
 */
#include "skin/projection/NativeMouseEvent.h"

namespace tarvelo::skin::r27
{
juce::MouseEvent makeNativeMouseEvent (const juce::MouseEvent& event, juce::Component& target,
                                       juce::Point<float> position, juce::Point<float> mouseDownPosition,
                                       juce::Time mouseDownTime)
{
    return juce::MouseEvent (event.source, position, event.mods, event.pressure, event.orientation, event.rotation,
                             event.tiltX, event.tiltY, &target, &target, event.eventTime, mouseDownPosition,
                             mouseDownTime, event.getNumberOfClicks(), event.mouseWasDraggedSinceMouseDown());
}
} // namespace tarvelo::skin::r27

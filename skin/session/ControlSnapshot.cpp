/*
 * Draws a control into a picture of its own, trying the native painter first and falling back to
 * JUCE's component snapshot.
 */
#include "skin/session/ControlSnapshot.h"

#include "skin/session/NativeWidgetPainter.h"

#include <algorithm>

namespace tarvelo::skin::native
{
namespace
{
int scaledSide (int side, float scale)
{
    // Keeps at least one pixel: a side of 3 at scale 0.1 rounds to 0 and becomes 1.
    return std::max (1, juce::roundToInt (float (side) * scale));
}
} // namespace

juce::Image snapshotControl (juce::Component& component, const juce::String& ref, float scale)
{
    juce::Image painted (juce::Image::ARGB, scaledSide (component.getWidth(), scale),
                         scaledSide (component.getHeight(), scale), true, juce::SoftwareImageType());
    {
        juce::Graphics g (painted);
        g.addTransform (juce::AffineTransform::scale (scale));
        if (paintNativeWidget (g, component, ref))
            return painted;
    }
    // Starts from a new image, so anything a declining painter drew is discarded.
    const auto snapshot = component.createComponentSnapshot (component.getLocalBounds(), true, scale);
    return juce::SoftwareImageType().convert (snapshot);
}
} // namespace tarvelo::skin::native

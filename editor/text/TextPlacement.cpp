/*
 * Computes the transform that fits a measured path into a rectangle; nothing is clipped, so a path
 * wider than the area overhangs it.
 */
#include "editor/text/TextPlacement.h"

namespace tarvelo::ui
{
juce::AffineTransform placeInArea (juce::Rectangle<float> bounds, float scale, juce::Rectangle<float> area,
                                   juce::Justification justification)
{
    const auto width = scale * bounds.getWidth();
    const auto x = justification.testFlags (juce::Justification::left)    ? area.getX()
                   : justification.testFlags (juce::Justification::right) ? area.getRight() - width
                                                                          : area.getCentreX() - width / 2.0f;
    const auto y = area.getCentreY() - scale * bounds.getHeight() / 2.0f;
    // The bounds' corner moves to the origin first; otherwise the scaling would multiply its
    // offset as well.
    return juce::AffineTransform::translation (-bounds.getX(), -bounds.getY()).scaled (scale).translated (x, y);
}
} // namespace tarvelo::ui

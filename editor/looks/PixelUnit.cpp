/*
 * Converts a display scale to the logical width of a whole number of device pixels, at least one.
 */
#include "editor/looks/PixelUnit.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::wireframe
{
float pixelUnitForScale (float physicalScale)
{
    const auto scale = std::isfinite (physicalScale) && physicalScale > 0.0f ? physicalScale : 1.0f;
    // Scale 1.25 gives 0.8, and 0.5 gives 2.
    return std::max (std::round (scale), 1.0f) / scale;
}

float pixelUnit (juce::Graphics& g)
{
    return pixelUnitForScale (g.getInternalContext().getPhysicalPixelScaleFactor());
}
} // namespace tarvelo::wireframe

/*
 * Fits the design space into a component and maps design rectangles to its pixels.
 */
#include "editor/tour/TourScreenMapping.h"

#include <algorithm>

namespace tarvelo::ui
{
juce::Rectangle<int> TourScreenMapping::map (juce::Rectangle<int> design) const
{
    const auto scaled = [this] (int v) { return juce::roundToInt (float (v) * t); };
    // Position and size are rounded separately, so a mapped right edge can be a pixel off the
    // mapped design edge.
    return { area.getX() + scaled (design.getX()), area.getY() + scaled (design.getY()), scaled (design.getWidth()),
             scaled (design.getHeight()) };
}

TourScreenMapping tourScreenMapping (int width, int height)
{
    // For 1280 x 900, min (1600, 1280) = 1280, so h is 720, t is 0.8 and the area starts at y 90.
    const auto a = std::max (0, std::min (juce::roundToInt (double (height) * kTourDesignWidth / kTourDesignHeight), width));
    const auto h = juce::roundToInt (double (a) * kTourDesignHeight / kTourDesignWidth);
    TourScreenMapping mapping;
    mapping.area = juce::Rectangle<int> (width, height).withSizeKeepingCentre (a, h);
    mapping.t = float (a) / float (kTourDesignWidth);
    return mapping;
}
} // namespace tarvelo::ui

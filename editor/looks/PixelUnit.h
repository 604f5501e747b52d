#pragma once

#include <juce_graphics/juce_graphics.h>

// One physical pixel in logical units, so that hairlines stay one device pixel wide at any
// scale and outlines inset by half of it fall on pixel centres.
namespace tarvelo::wireframe
{
// max (round (s), 1) / s; a scale that is not finite or not positive counts as 1.
float pixelUnitForScale (float physicalScale);

// For the physical pixel scale of the context.
float pixelUnit (juce::Graphics& g);
} // namespace tarvelo::wireframe

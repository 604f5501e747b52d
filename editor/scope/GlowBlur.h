#pragma once

#include <juce_graphics/juce_graphics.h>

// The glow's blur: three passes of a horizontal then a vertical box blur of width 2 r + 1 with the
// edge pixels repeated, then every channel scaled. Both images are ARGB of one size. [message]
namespace tarvelo::ui044
{
// The blur radius for an image of width x height at glow 0..1: 1..8 pixels.
int glowRadius (int width, int height, float glow);

// The opacity the trail is drawn at over the glow, for glow 0..1.
float trailOpacity (float glow);

void boxBlurThreeTimes (juce::Image& image, juce::Image& scratch, int radius);

// Draws the premultiplied ARGB glow stretched over the whole RGB image with bilinear
// resampling, source over; the same as a medium-quality stretched image draw, at a fraction of
// the cost.
void drawGlowStretched (juce::Image& target, const juce::Image& glow);

// Multiplies every channel of the premultiplied image by the factor, rounded, at most 255.
void scaleAllChannels (juce::Image& image, float factor);
} // namespace tarvelo::ui044

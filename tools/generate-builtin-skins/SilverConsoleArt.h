#pragma once

#include "tools/skinkit/KitPicture.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

// The Silver Console artwork drawn in code: a brushed-silver plate, page renders laid over it,
// rotary caps whose indicator sweeps the value, all as straight RGBA pictures. No image comes from
// anywhere else; the same calls draw the same bytes.
namespace tarvelo::skin::builtin
{
// Horizontal brushing over a vertical gradient: each row one grey, varied by a seeded noise.
kit::Picture brushedSilver (int width, int height);

// Each colour channel scaled by its factor.
kit::Picture tinted (kit::Picture picture, const std::array<float, 3>& factors);

// The picture's pixels as an opaque software image, and back.
juce::Image imageOf (const kit::Picture& picture);
kit::Picture pictureOf (const juce::Image& image);

// A copy of the area.
kit::Picture cropped (const kit::Picture& picture, juce::Rectangle<int> area);
// The source drawn into the picture with its top left at the point.
void paste (kit::Picture& picture, const kit::Picture& source, juce::Point<int> at);
// Each colour channel of the area scaled by the factor.
void shade (kit::Picture& picture, juce::Rectangle<int> area, float factor);

// The plate under a page render: the render's light ground shows the silver, its lines, text and
// panels darken it as drawn.
kit::Picture overSilver (const kit::Picture& render, const kit::Picture& silver);

// A dark inset well over each area, where a live widget is drawn in light ink.
void drawWells (kit::Picture& picture, const std::vector<juce::Rectangle<int>>& areas);

// The cap of a rotary drawn over what lies under it, its indicator at the value (0 at 7 o'clock,
// 1 at 5 o'clock).
kit::Picture rotaryFrame (const kit::Picture& under, double value);
} // namespace tarvelo::skin::builtin

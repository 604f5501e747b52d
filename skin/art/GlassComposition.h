#pragma once

#include "content/integrity/ContentCancellation.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

// Glass over a live display: the emission seen through a pane that also reflects the room, lit by
// the plane's two scene-linear maps, shaped logarithmically and looked up trilinearly in the skin's
// 3-D colour table, giving the plane's finished display-referred image. A pure function of its
// inputs, which it only reads. [the compositing worker thread]
namespace tarvelo::skin::native
{
// The skin package's optics, shared by all its planes.
struct GlassOptics
{
    // N² × N pixels: tile b (x from b × N) holds blue level b, x within the tile is the red level,
    // y the green level; its colours are the output colours.
    juce::Image glassLut;
    int lutSize = 0;             // N, 2..90
    float linearMax = 0.0f;      // the scene-linear value at the top of the table, 0 < linearMax ≤ 65,536
    float shaperStrength = 0.0f; // how hard the shaper compresses high values, 0 < shaperStrength ≤ 1,024
};

struct GlassPlane
{
    juce::String id; // pairs the plane with the display of the same id
    int x = 0, y = 0, width = 0, height = 0; // the plane's rectangle on the skin canvas
    juce::Image mask;                        // width × height; its alpha is the coverage and the output alpha
    // width × height × 3 values, row-major, red, green, blue per pixel, each finite and ≥ 0:
    std::vector<float> reflection;   // light the glass adds by itself
    std::vector<float> transmission; // the fraction of the emission that passes the glass
};

// The plane's ARGB image of width × height. emission covers emissionBounds on the canvas (its size
// must be that rectangle's); offset shifts where the plane samples it. The cancel check, which may
// be empty, is asked first and before each row ("Obsolete skin load request"). Throws
// std::runtime_error with the sentence shown.
juce::Image composeGlass (const GlassOptics& optics, const GlassPlane& plane, const juce::Image& emission,
                          juce::Rectangle<int> emissionBounds, juce::Point<int> offset, const state::CancelCheck& cancel);
} // namespace tarvelo::skin::native

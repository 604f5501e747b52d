#pragma once

#include "content/integrity/ContentCancellation.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// A live display's four-cornered region of the skin canvas: its corners, the projective map from
// the canvas back onto the unit square of the display's content, and the integer rectangle that
// encloses it; and the warp of a flat content image onto it. Pure functions; failures are
// std::runtime_error with the sentence shown. [any: the loader, message or compositing thread]
namespace tarvelo::skin::native
{
struct Display
{
    // Canvas pixels, in the order top-left, top-right, bottom-right, bottom-left of the content:
    // corner i maps to content corner (0, 0), (1, 0), (1, 1), (0, 1).
    using Quad = std::array<juce::Point<double>, 4>;
    // Row-major 3 × 3: a canvas point (X, Y) maps to u = (m0 X + m1 Y + m2) ÷ (m6 X + m7 Y + m8) and
    // v = (m3 X + m4 Y + m5) ÷ (m6 X + m7 Y + m8).
    using Projection = std::array<double, 9>;

    juce::String id;
    Quad quad {};
    Projection projection {};
    int x = 0, y = 0, width = 0, height = 0; // the enclosing rectangle on the canvas
};

// Each corner inside 0..canvas width and 0..canvas height, then convex with one winding at every
// corner (either winding passes); corner i's range is checked before its convexity term.
Display makeDisplayQuad (const juce::String& id, const Display::Quad& corners, int canvasWidth, int canvasHeight);

// The inverse of the map from the unit square onto the quad; throws for degenerate corners.
Display::Projection displayProjection (const Display::Quad& corners);

// An ARGB image of the display's bounds size holding the content, sampled bilinearly at each pixel
// centre whose content coordinates fall within the unit square; every other pixel transparent.
// The cancel check is asked first and before each row ("Obsolete skin load request").
juce::Image drawDisplayContent (const Display& display, const juce::Image& content, const state::CancelCheck& cancel);
} // namespace tarvelo::skin::native

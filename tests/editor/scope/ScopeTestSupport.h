/*
 * Builds the input frames and reads the output pixels for the scope tests. snapshotOf fills a
 * frame from two functions of the sample index, and the sine and silent snapshots are built on it
 * with equal channels. The colour helpers reduce pixels to a brightness or compare hues whatever
 * the brightness.
 */
#pragma once

#include "engine/output/ScopeFrame.h"

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <functional>

// Snapshots and pixel readings for the scope and visualiser tests.
namespace tarvelo::ui044::test
{
// Fills all samples whatever the count, so a test can see whether code reads beyond it.
inline dsp::ScopeFrame snapshotOf (const std::function<float (int)>& left, const std::function<float (int)>& right,
                                   std::uint64_t count = dsp::ScopeFrame::kCapacity)
{
    dsp::ScopeFrame frame;
    frame.count = count;
    for (int i = 0; i < int (dsp::ScopeFrame::kCapacity); ++i)
    {
        frame.left[std::size_t (i)] = left (i);
        frame.right[std::size_t (i)] = right (i);
    }
    return frame;
}

inline dsp::ScopeFrame sineSnapshot (float amplitude)
{
    // One period takes about 126 samples, so a full frame holds roughly eight and comes very close
    // to the amplitude.
    const auto sine = [amplitude] (int i) { return amplitude * float (std::sin (i * 0.05)); };
    return snapshotOf (sine, sine);
}

inline dsp::ScopeFrame silentSnapshot()
{
    const auto zero = [] (int) { return 0.0f; };
    return snapshotOf (zero, zero);
}

inline float brightness (juce::Colour c)
{
    return (c.getFloatRed() + c.getFloatGreen() + c.getFloatBlue()) / 3.0f;
}

// The brightest pixel of the rows y0..y1 in column x.
inline float brightestInColumn (const juce::Image& image, int x, int y0, int y1)
{
    float brightest = 0.0f;
    // Rows outside the image are cut off; an empty range gives 0.
    for (int y = std::max (y0, 0); y <= std::min (y1, image.getHeight() - 1); ++y)
        brightest = std::max (brightest, brightness (image.getPixelAt (x, y)));
    return brightest;
}

// Whether the colour has the hue of the reference: each channel in the same proportion.
inline bool hasHueOf (juce::Colour pixel, juce::Colour reference, float tolerance = 0.08f)
{
    const auto scale = [] (juce::Colour c) {
        // The floor keeps black from dividing by zero. 0xffef8b61, for example, becomes 1, 0.58,
        // 0.41.
        const float top = std::max ({ c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue(), 1e-6f });
        return std::array<float, 3> { c.getFloatRed() / top, c.getFloatGreen() / top, c.getFloatBlue() / top };
    };
    const auto a = scale (pixel), b = scale (reference);
    for (std::size_t i = 0; i < 3; ++i)
        if (std::abs (a[i] - b[i]) > tolerance)
            return false;
    return true;
}
} // namespace tarvelo::ui044::test

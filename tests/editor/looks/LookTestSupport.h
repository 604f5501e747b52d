#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

// Renders looks into images and reads them back: ink is how far a pixel is from the paper.
namespace tarvelo::ui::test
{
inline juce::Image render (int width, int height, juce::Colour paper, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (paper);
    draw (g);
    return image;
}

inline juce::Image renderOnWhite (int width, int height, const std::function<void (juce::Graphics&)>& draw)
{
    return render (width, height, juce::Colours::white, draw);
}

// How dark the pixel is on white paper, 0..1.
inline float darkness (const juce::Image& image, int x, int y)
{
    if (! image.getBounds().contains (x, y))
        return 0.0f;
    const auto c = image.getPixelAt (x, y);
    return 1.0f - (c.getFloatRed() + c.getFloatGreen() + c.getFloatBlue()) / 3.0f;
}

// The darkest pixel of the 3 x 3 block around the point, for lines that fall between pixels.
inline float darknessNear (const juce::Image& image, juce::Point<float> point)
{
    const auto cx = int (std::floor (point.x));
    const auto cy = int (std::floor (point.y));
    float darkest = 0.0f;
    for (int y = cy - 1; y <= cy + 1; ++y)
        for (int x = cx - 1; x <= cx + 1; ++x)
            darkest = std::max (darkest, darkness (image, x, y));
    return darkest;
}

inline int inkPixels (const juce::Image& image, juce::Rectangle<int> area, float threshold)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += darkness (image, x, y) > threshold ? 1 : 0;
    return count;
}

inline bool sameImages (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

// Saves the image as <name>.png in the folder QUORVANE_LOOK_SNAPSHOTS names, when it is set.
inline void saveSnapshot (const juce::Image& image, const juce::String& name)
{
    const auto* folder = std::getenv ("QUORVANE_LOOK_SNAPSHOTS");
    if (folder == nullptr)
        return;
    const auto file = juce::File (folder).getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (out.openedOk())
        juce::PNGImageFormat().writeImageToStream (image, out);
}
} // namespace tarvelo::ui::test

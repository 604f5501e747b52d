#pragma once

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <cstdlib>

namespace tarvelo::test
{
// The pixels of the area brighter than minBrightness.
inline int inkPixels (const juce::Image& image, juce::Rectangle<int> area, float minBrightness = 0.5f)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt (x, y).getBrightness() > minBrightness ? 1 : 0;
    return count;
}

// Writes the image as a PNG named fileName into the folder the environment variable names, for a
// person to look at; nothing when the variable is not set.
inline void saveSnapshotIfAsked (const juce::Image& image, const char* variable, const char* fileName)
{
    const auto* folder = std::getenv (variable);
    if (folder == nullptr)
        return;
    const auto file = juce::File (folder).getChildFile (fileName);
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk()) << file.getFullPathName();
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
}
} // namespace tarvelo::test

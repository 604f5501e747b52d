/*
 * Decodes the embedded PNG and trims its fully transparent margins once, when a PresetBarLogo is
 * constructed.
 */
#include "pages/presets/PresetBarLogo.h"

#include "pages/artwork/EmbeddedArtwork.h"

#include <algorithm>

namespace tarvelo::ui
{
namespace
{
juce::Image decodeLogo()
{
    const auto png = artwork::presetBarLogoPng();
    return juce::ImageFileFormat::loadFrom (png.data, png.size);
}
} // namespace

juce::Image cropToVisiblePixels (const juce::Image& image)
{
    if (! image.isValid())
        return image;
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    // right starts at -1 and stays there when no pixel is visible, which the test after the loop
    // relies on.
    int left = image.getWidth(), top = image.getHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (pixels.getPixelColour (x, y).getAlpha() != 0)
            {
                left = std::min (left, x);
                right = std::max (right, x);
                top = std::min (top, y);
                bottom = std::max (bottom, y);
            }
    if (right < 0)
        return image;
    // Both edges are inclusive, hence the + 1: left 3 and right 10 give a width of 8. The copy
    // lets the uncropped pixels be freed.
    return image.getClippedImage ({ left, top, right - left + 1, bottom - top + 1 }).createCopy();
}

PresetBarLogo::PresetBarLogo() : image (cropToVisiblePixels (decodeLogo())) {}
} // namespace tarvelo::ui

#include "skin/OrderPngDecoder.h"

#include <png.h>

#include <vector>

namespace tarvelo::skin::native
{
juce::Image decodeOrderPng (const juce::File& png)
{
    juce::MemoryBlock data;
    if (! png.loadFileAsData (data))
        return {};

    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory (&image, data.getData(), data.getSize()) == 0)
        return {};
    image.format = PNG_FORMAT_RGB;
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384)
    {
        png_image_free (&image);
        return {};
    }
    std::vector<std::uint8_t> pixels (PNG_IMAGE_SIZE (image));
    if (png_image_finish_read (&image, nullptr, pixels.data(), 0, nullptr) == 0)
    {
        png_image_free (&image);
        return {};
    }

    juce::Image result (juce::Image::RGB, int (image.width), int (image.height), false, juce::SoftwareImageType());
    const juce::Image::BitmapData bitmap (result, juce::Image::BitmapData::writeOnly);
    const auto* source = pixels.data();
    for (int y = 0; y < result.getHeight(); ++y)
        for (int x = 0; x < result.getWidth(); ++x, source += 3)
            bitmap.setPixelColour (x, y, juce::Colour (source[0], source[1], source[2]));
    return result;
}
} // namespace tarvelo::skin::native

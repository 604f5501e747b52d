/*
 * Makes glass fixtures in three independent functions: an identity colour table as a Picture, a
 * headerless run of floats, and a JUCE image copied from a Picture.
 */
#include "tools/skinkit/KitOptics.h"

#include <cstring>

namespace tarvelo::skin::kit
{
Picture drawIdentityLut (int n)
{
    Picture picture { n * n, n, std::vector<std::uint8_t> (std::size_t (n * n) * std::size_t (n) * 4) };
    // n has to be at least 2, since the division is by n - 1. For n = 4 the levels are 0, 85, 170
    // and 255.
    const auto level = [n] (int i) { return std::uint8_t (juce::roundToInt (255.0 * i / (n - 1))); };
    for (int b = 0; b < n; ++b)
        for (int g = 0; g < n; ++g)
            for (int r = 0; r < n; ++r)
            {
                // Blue picks the n-wide tile and red the column in it: for n = 4, entry (1, 2, 3)
                // lies at x = 13, y = 2.
                auto* p = picture.pixel (r + b * n, g);
                p[0] = level (r);
                p[1] = level (g);
                p[2] = level (b);
                p[3] = 255;
            }
    return picture;
}

juce::MemoryBlock writeLinearMap (const std::vector<float>& values)
{
    juce::MemoryOutputStream out;
    for (const auto value : values)
    {
        // Copies the bit pattern, where a cast would convert the number: 1.0f is 0x3F800000,
        // stored as 00 00 80 3F.
        std::uint32_t bits;
        std::memcpy (&bits, &value, sizeof (bits));
        out.writeInt (int (bits)); // the framework's streams write little-endian
    }
    return out.getMemoryBlock();
}

juce::Image argbImageOf (const Picture& picture)
{
    juce::Image image (juce::Image::ARGB, picture.width, picture.height, true, juce::SoftwareImageType());
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
        {
            const auto* p = picture.pixel (x, y);
            // Where alpha is 0, premultiplying drops the colour, so the image cannot give the
            // picture back exactly.
            data.setPixelColour (x, y, juce::Colour (p[0], p[1], p[2], p[3]));
        }
    return image;
}
} // namespace tarvelo::skin::kit

/*
 * Fills new pictures row after row, either with one packed colour or with a gradient mixed with
 * SplitMix64 output.
 */
#include "tools/skinkit/KitPicture.h"

namespace tarvelo::skin::kit
{
Picture drawPattern (int width, int height, std::uint64_t seed, bool opaque)
{
    Picture picture { width, height, std::vector<std::uint8_t> (std::size_t (width) * std::size_t (height) * 4) };
    SplitMix64 random (seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // One draw per pixel whatever opaque says, so a seed gives the same colours with or
            // without alpha; another loop order would change the patterns.
            const auto noise = random.next();
            auto* p = picture.pixel (x, y);
            // The noise flips only the low five bits of the ramp: at width 5, column 1 has 63 and
            // ends between 32 and 63. A width of 1 divides by 1, not 0.
            p[0] = std::uint8_t ((x * 255) / (width > 1 ? width - 1 : 1) ^ (noise & 0x1F));
            p[1] = std::uint8_t ((y * 255) / (height > 1 ? height - 1 : 1) ^ ((noise >> 8) & 0x1F));
            p[2] = std::uint8_t (noise >> 16);
            p[3] = opaque ? 255 : std::uint8_t (noise >> 24);
        }
    return picture;
}

Picture drawFlat (int width, int height, std::uint32_t rgba)
{
    Picture picture { width, height, std::vector<std::uint8_t> (std::size_t (width) * std::size_t (height) * 4) };
    // Red is the top byte: 0x18E743FF fills each pixel with 18 E7 43 FF.
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4)
        for (std::size_t c = 0; c < 4; ++c)
            picture.rgba[i + c] = std::uint8_t (rgba >> (24 - 8 * c));
    return picture;
}
} // namespace tarvelo::skin::kit

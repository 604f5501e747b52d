#include "tools/skinkit/KitOptics.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using namespace tarvelo::skin::kit;

TEST (KitOptics, TheIdentityTableHoldsEachEntrysGridCoordinate)
{
    const auto lut = drawIdentityLut (3);
    ASSERT_EQ (lut.width, 9);
    ASSERT_EQ (lut.height, 3);
    const struct
    {
        int r, g, b;
        std::uint8_t expected[4];
    } entries[] = { { 0, 0, 0, { 0, 0, 0, 255 } }, { 1, 0, 0, { 128, 0, 0, 255 } }, { 2, 1, 0, { 255, 128, 0, 255 } },
                    { 0, 2, 1, { 0, 255, 128, 255 } }, { 2, 2, 2, { 255, 255, 255, 255 } } };
    for (const auto& e : entries)
        EXPECT_EQ (std::memcmp (lut.pixel (e.r + e.b * 3, e.g), e.expected, 4), 0) << e.r << e.g << e.b;
}

TEST (KitOptics, LinearMapsAreLittleEndianSingles)
{
    const auto bytes = writeLinearMap ({ 1.0f, -0.0f, 0.5f });
    const std::uint8_t expected[] = { 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x3F };
    ASSERT_EQ (bytes.getSize(), sizeof (expected));
    EXPECT_EQ (std::memcmp (bytes.getData(), expected, sizeof (expected)), 0);
}

TEST (KitOptics, PicturesBecomeImagesStoredAsTheFrameworkStoresTheirColours)
{
    const auto picture = drawPattern (5, 4, 2, false);
    const auto image = argbImageOf (picture);
    ASSERT_EQ (image.getFormat(), juce::Image::ARGB);
    ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 5, 4));
    const juce::Image::BitmapData stored (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
        {
            const auto* p = picture.pixel (x, y);
            const auto want = juce::Colour (p[0], p[1], p[2], p[3]).getPixelARGB();
            EXPECT_EQ (reinterpret_cast<const juce::PixelARGB*> (stored.getPixelPointer (x, y))->getNativeARGB(), want.getNativeARGB())
                << x << ", " << y;
        }
}
} // namespace

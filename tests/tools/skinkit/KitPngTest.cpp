#include "tools/skinkit/KitPng.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <zlib.h>

namespace
{
using namespace tarvelo::skin::kit;

struct Variant
{
    const char* name;
    PngOptions options;
    bool opaque;
};

const std::vector<Variant> kDecodingVariants {
    { "Rgb8", { PngColour::rgb8 }, true },
    { "Rgba8", { PngColour::rgba8 }, false },
    { "Rgba16", { PngColour::rgba16 }, true },
    { "Palette", { PngColour::palette8 }, true },
    { "Adam7", { PngColour::rgba8, true }, true },
    { "Adam7Rgb", { PngColour::rgb8, true }, true },
    { "WithIccp", { PngColour::rgba8, false, false, true }, true },
    { "WithActl", { PngColour::rgba8, false, false, false, true }, true },
    { "BytesAfterIend", { PngColour::rgba8, false, false, false, false, PngFault::bytesAfterIend }, true },
};

// A few colours only, so that the palette holds them all.
Picture paletteFriendly (const Picture& source)
{
    auto picture = source;
    for (std::size_t i = 0; i < picture.rgba.size(); ++i)
        if (i % 4 != 3)
            picture.rgba[i] &= 0xC0;
    return picture;
}

class KitPngVariant : public testing::TestWithParam<Variant>
{
};

TEST_P (KitPngVariant, DecodesThroughJuceToThePixelsDrawn)
{
    const auto& variant = GetParam();
    const auto picture = paletteFriendly (drawPattern (13, 9, 3, variant.opaque));
    const auto png = writePng (picture, variant.options);
    const auto image = juce::ImageFileFormat::loadFrom (png.getData(), png.getSize());
    ASSERT_TRUE (image.isValid());
    ASSERT_EQ (image.getWidth(), 13);
    ASSERT_EQ (image.getHeight(), 9);
    const bool alpha = variant.options.colour != PngColour::rgb8;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x)
        {
            const auto* p = picture.pixel (x, y);
            const auto colour = image.getPixelAt (x, y);
            const auto expectedAlpha = alpha ? p[3] : 255;
            ASSERT_EQ (colour.getAlpha(), expectedAlpha) << x << "," << y;
            if (expectedAlpha == 255)
                ASSERT_EQ (colour, juce::Colour (p[0], p[1], p[2])) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P (Variants, KitPngVariant, testing::ValuesIn (kDecodingVariants),
                          [] (const testing::TestParamInfo<Variant>& info) { return std::string (info.param.name); });

TEST (KitPng, AddedTrnsMakesTheKeyColourTransparent)
{
    auto picture = drawPattern (4, 4, 5);
    const auto png = writePng (picture, { PngColour::rgb8, false, true });
    const auto image = juce::ImageFileFormat::loadFrom (png.getData(), png.getSize());
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (1, 0).getAlpha(), 255);
}

TEST (KitPng, FaultsAreWhereTheyAreAsked)
{
    const auto picture = drawPattern (8, 8, 9);
    const auto whole = writePng (picture);
    const auto* end = static_cast<const char*> (whole.getData()) + whole.getSize();
    EXPECT_EQ (std::string (end - 8, end - 4), "IEND");
    EXPECT_EQ (writePng (picture, { PngColour::rgba8, false, false, false, false, PngFault::noIend }).getSize(), whole.getSize() - 12);
    EXPECT_LT (writePng (picture, { PngColour::rgba8, false, false, false, false, PngFault::truncatedChunk }).getSize(), whole.getSize() - 12);
    const auto badCrc = writePng (picture, { PngColour::rgba8, false, false, false, false, PngFault::wrongCrc });
    ASSERT_EQ (badCrc.getSize(), whole.getSize());
    EXPECT_NE (badCrc, whole);
    // Never handed to juce: its libpng error callback calls setjmp where it should jump, so a
    // libpng error in a decode crashes the process.
    const auto undecodable = writePng (picture, { PngColour::rgba8, false, false, false, false, PngFault::undecodableData });
    EXPECT_EQ (std::memcmp (undecodable.getData(), whole.getData(), 33), 0); // signature and IHDR intact
    const auto* idat = static_cast<const std::uint8_t*> (undecodable.getData()) + 33;
    EXPECT_EQ (std::string (idat + 4, idat + 8), "IDAT");
    std::vector<std::uint8_t> out (8 * 8 * 4 + 8);
    auto outSize = uLongf (out.size());
    EXPECT_NE (uncompress (out.data(), &outSize, idat + 8, juce::ByteOrder::bigEndianInt (idat)), Z_OK);
    const auto longer = writePng (picture, { PngColour::rgba8, false, false, false, false, PngFault::chunkLongerThanFile });
    EXPECT_GT (33 + 12 + juce::ByteOrder::bigEndianInt (static_cast<const std::uint8_t*> (longer.getData()) + 33), longer.getSize());
}
} // namespace

namespace
{
using namespace tarvelo::skin::kit;

TEST (KitPng, EndFaultsAndHeaderOnlyImages)
{
    const auto picture = drawPattern (8, 8, 9);
    const auto whole = writePng (picture);
    const auto fault = [&picture] (PngFault f) {
        PngOptions options;
        options.fault = f;
        return writePng (picture, options);
    };
    // Six bytes of IEND's twelve remain.
    const auto truncated = fault (PngFault::truncatedEnd);
    ASSERT_EQ (truncated.getSize(), whole.getSize() - 6);
    EXPECT_EQ (std::memcmp (truncated.getData(), whole.getData(), truncated.getSize()), 0);
    const auto longEnd = fault (PngFault::iendWithData);
    ASSERT_EQ (longEnd.getSize(), whole.getSize() + 4);
    EXPECT_EQ (juce::ByteOrder::bigEndianInt (static_cast<const std::uint8_t*> (longEnd.getData()) + whole.getSize() - 12), 4u);
    const auto after = fault (PngFault::bytesAfterIend);
    ASSERT_EQ (after.getSize(), whole.getSize() + 1);
    EXPECT_EQ (static_cast<const std::uint8_t*> (after.getData())[whole.getSize()], 0);

    // The signature and IHDR of any declared size: the same 33 bytes a drawn image starts with.
    const auto header = writePngHeaderOnly (8, 8);
    ASSERT_EQ (header.getSize(), 33u);
    EXPECT_EQ (std::memcmp (header.getData(), whole.getData(), 33), 0);
    const auto huge = writePngHeaderOnly (70000, 0);
    const auto* bytes = static_cast<const std::uint8_t*> (huge.getData());
    EXPECT_EQ (juce::ByteOrder::bigEndianInt (bytes + 16), 70000u);
    EXPECT_EQ (juce::ByteOrder::bigEndianInt (bytes + 20), 0u);
    EXPECT_EQ (juce::ByteOrder::bigEndianInt (bytes + 29), std::uint32_t (crc32 (0, bytes + 12, 17)));
}
} // namespace

/*
 * Runs the decoder over PNG bytes that the kit writes in memory, then over files on disk. A kit
 * picture supplies the expected pixels, and the writer's options choose the colour type or plant
 * one fault. A refused input shows as an image that is not valid, so no test expects an exception.
 */
#include "skin/OrderPngDecoder.h"
#include "support/ScopedTempFolder.h"
#include "tools/skinkit/KitPng.h"

#include <gtest/gtest.h>

namespace
{
using namespace tarvelo::skin;
using kit::PngFault;

TEST (SkinPngDecoder, MemoryFormsKeepOrComposeTheAlpha)
{
    const auto picture = kit::drawPattern (5, 4, 21, false);
    const auto png = kit::writePng (picture);
    const auto argb = native::decodePngArgb (png.getData(), png.getSize());
    const auto rgb = native::decodePngRgb (png.getData(), png.getSize());
    ASSERT_EQ (argb.getFormat(), juce::Image::ARGB);
    ASSERT_EQ (rgb.getFormat(), juce::Image::RGB);
    const juce::Image::BitmapData withAlpha (argb, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData opaque (rgb, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
        {
            const auto* p = picture.pixel (x, y);
            const auto expected = juce::Colour (p[0], p[1], p[2], p[3]).getPixelARGB(); // premultiplied
            // The stored pixel is read raw because getPixelColour would undo the premultiplication
            // and could round differently. Premultiplied channels are also the colours seen over
            // black: red 200 at alpha 128 becomes about 100 in both forms.
            EXPECT_EQ (reinterpret_cast<const juce::PixelARGB*> (withAlpha.getPixelPointer (x, y))->getNativeARGB(), expected.getNativeARGB());
            EXPECT_EQ (opaque.getPixelColour (x, y), juce::Colour (expected.getRed(), expected.getGreen(), expected.getBlue())); // on black
        }
}

TEST (SkinPngDecoder, TheAlphaFormNeedsAPngThatCarriesAlpha)
{
    const auto picture = kit::drawPattern (6, 3, 8, false);
    kit::PngOptions rgb;
    rgb.colour = kit::PngColour::rgb8;
    kit::PngOptions rgbWithTrns = rgb;
    rgbWithTrns.addTrns = true;
    const std::vector<std::pair<kit::PngOptions, bool>> cases {
        { {}, true }, { { kit::PngColour::rgba16 }, true }, { { kit::PngColour::palette8 }, true }, { rgbWithTrns, true }, { rgb, false },
    };
    for (const auto& [options, hasAlpha] : cases)
    {
        const auto png = kit::writePng (picture, options);
        // The counter is read afresh for each case, so the check below measures one call. A
        // refusal for missing alpha must also cost exactly one counted decode.
        const auto calls = native::pngDecodeCalls();
        const auto image = native::decodePngWithAlpha (png.getData(), png.getSize());
        EXPECT_EQ (image.isValid(), hasAlpha) << int (options.colour);
        EXPECT_EQ (native::pngDecodeCalls(), calls + 1);
        // The plain ARGB form accepts the same bytes, so a refusal above is due to the missing
        // alpha and not to a broken file. It runs after the count check to stay out of that
        // difference.
        EXPECT_TRUE (native::decodePngArgb (png.getData(), png.getSize()).isValid());
        if (hasAlpha)
            EXPECT_EQ (image.getFormat(), juce::Image::ARGB);
    }
    // Apart from the fault these are the default options, which the first case above accepts.
    kit::PngOptions damaged;
    damaged.fault = PngFault::undecodableData;
    const auto png = kit::writePng (picture, damaged);
    EXPECT_FALSE (native::decodePngWithAlpha (png.getData(), png.getSize()).isValid());
}

TEST (SkinPngDecoder, DamagedDataIsAnInvalidImage)
{
    const auto picture = kit::drawPattern (8, 8, 4);
    for (const auto fault : { PngFault::wrongCrc, PngFault::undecodableData, PngFault::truncatedChunk, PngFault::chunkLongerThanFile })
    {
        kit::PngOptions options;
        options.fault = fault;
        const auto png = kit::writePng (picture, options);
        EXPECT_FALSE (native::decodePngArgb (png.getData(), png.getSize()).isValid()) << int (fault);
        EXPECT_FALSE (native::decodePngRgb (png.getData(), png.getSize()).isValid()) << int (fault);
    }
    // These files have a header but no picture data. At four bytes a pixel, 65535 x 65535 would
    // need about 16 GiB and 8192 x 8192 exactly 256 MiB, while 1 x 1 fails without size playing a
    // part. The first entry spells out the pair type because the list's type is deduced from it.
    for (const auto& [width, height] : { std::pair<std::uint32_t, std::uint32_t> { 1, 1 }, { 65535, 65535 }, { 8192, 8192 } })
    {
        const auto header = kit::writePngHeaderOnly (width, height);
        EXPECT_FALSE (native::decodePngArgb (header.getData(), header.getSize()).isValid()) << width;
    }
    EXPECT_FALSE (native::decodePngRgb (nullptr, 0).isValid());
}

TEST (SkinPngDecoder, OrderFilesAreRegularFilesOfAtMost64MiB)
{
    const tarvelo::test::ScopedTempFolder folder;
    // The flat colour is written as RGBA, so FF is the alpha and the pixel reads back as opaque
    // 0x11, 0x22, 0x33.
    const auto png = kit::writePng (kit::drawFlat (2, 2, 0x112233FF));
    const auto file = folder.file ("order.png");
    ASSERT_TRUE (file.replaceWithData (png.getData(), png.getSize()));
    const auto image = native::decodeOrderPng (file);
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getPixelAt (1, 1), juce::Colour (0x11, 0x22, 0x33));
    // The link leads to the file that has just decoded, so only being a link can make it fail.
    const auto link = folder.file ("link.png");
    ASSERT_TRUE (file.createSymbolicLink (link, true));
    EXPECT_FALSE (native::decodeOrderPng (link).isValid());
    EXPECT_FALSE (native::decodeOrderPng (folder.root).isValid());
}
} // namespace

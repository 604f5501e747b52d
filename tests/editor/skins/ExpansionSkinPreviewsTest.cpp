/*
 * Checks which preview files become menu pictures, at what size, and which are turned away before
 * decoding. Each skin gets its own folder with the given bytes as its preview, and the fixture's
 * load passes a decoder that counts its calls before doing the real work. The result maps skin ids
 * to images, so a skipped preview shows as a missing key. The count tells a file refused by its
 * header from one that failed to decode.
 */
#include "editor/skins/ExpansionSkinPreviews.h"

#include "skin/OrderPngDecoder.h"

#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace tarvelo::test
{
namespace
{
using skin::ExpansionSkin;

// Takes the format by reference so that the same orange image can be written as PNG or as JPEG.
juce::MemoryBlock encoded (juce::ImageFileFormat& format, int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    image.clear (image.getBounds(), juce::Colours::orange);
    juce::MemoryOutputStream stream;
    EXPECT_TRUE (format.writeImageToStream (image, stream));
    return stream.getMemoryBlock();
}

juce::MemoryBlock png (int width, int height)
{
    juce::PNGImageFormat format;
    return encoded (format, width, height);
}

// A PNG signature and an IHDR chunk declaring the size, padded with zeros to the bytes.
juce::MemoryBlock declaredPng (std::uint32_t width, std::uint32_t height, std::size_t bytes)
{
    // At least 26 bytes are allocated, since the header is written up to index 25 even when the
    // caller wants fewer. The final setSize then cuts the block: at 20 bytes, the width survives
    // and the height is missing.
    juce::MemoryBlock block (std::max (bytes, std::size_t (26)), true);
    auto* b = static_cast<std::uint8_t*> (block.getData());
    // The eight signature bytes, then the chunk length 13 as a big-endian number and the chunk
    // type.
    const std::array<std::uint8_t, 16> start { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R' };
    std::copy (start.begin(), start.end(), b);
    for (int i = 0; i < 4; ++i)
    {
        // PNG stores sizes with the highest byte first: 641 becomes 0, 0, 2, 129.
        b[16 + i] = std::uint8_t (width >> (24 - 8 * i));
        b[20 + i] = std::uint8_t (height >> (24 - 8 * i));
    }
    // Bit depth 8 and colour type 6, which is RGB with alpha, so the size is the only odd thing
    // about the header.
    b[24] = 8;
    b[25] = 6;
    block.setSize (bytes);
    return block;
}

class ExpansionSkinPreviews : public ::testing::Test
{
protected:
    // A skin whose preview file holds the bytes.
    ExpansionSkin skinWith (const juce::String& id, const juce::MemoryBlock& bytes)
    {
        ExpansionSkin skin;
        skin.id = id;
        skin.preview = "preview.png";
        // The counter gives each skin a folder of its own, so two skins with the same id do not
        // overwrite each other's preview.
        skin.folder = temp.file ("skin" + juce::String (++made));
        skin.folder.createDirectory();
        EXPECT_TRUE (skin.folder.getChildFile (skin.preview).replaceWithData (bytes.getData(), bytes.getSize()));
        return skin;
    }

    std::map<juce::String, juce::Image> load (const std::vector<ExpansionSkin>& skins)
    {
        return skin::loadExpansionPreviews (skins, [this] (const void* data, std::size_t size) {
            ++decoded;
            return skin::native::decodePngArgb (data, size);
        });
    }

    ScopedTempFolder temp;
    int made = 0;
    int decoded = 0;
};

TEST_F (ExpansionSkinPreviews, SizesAndScaling)
{
    // Either side may be at most 640. Only a height above 64 causes scaling, so 640 x 1 stays as
    // it is. The width follows the ratio and is rounded down, but not below 1: 30 x 65 gives 30 *
    // 64 / 65 = 29.5, so 29, and 3 x 200 gives 0.96, so 1.
    const struct
    {
        int width, height;
        int shownWidth, shownHeight; // 0: skipped
    } cases[] = {
        { 641, 10, 0, 0 },    { 10, 641, 0, 0 },     { 640, 640, 64, 64 }, { 200, 100, 128, 64 },
        { 50, 30, 50, 30 },   { 64, 64, 64, 64 },    { 30, 65, 29, 64 },   { 1, 640, 1, 64 },
        { 640, 1, 640, 1 },   { 3, 200, 1, 64 },
    };
    for (const auto& c : cases)
    {
        const auto previews = load ({ skinWith ("expansion.case", png (c.width, c.height)) });
        const auto found = previews.find ("expansion.case");
        if (c.shownWidth == 0)
        {
            EXPECT_EQ (found, previews.end()) << c.width << " x " << c.height;
            continue;
        }
        ASSERT_NE (found, previews.end()) << c.width << " x " << c.height;
        EXPECT_EQ (found->second.getWidth(), c.shownWidth) << c.width << " x " << c.height;
        EXPECT_EQ (found->second.getHeight(), c.shownHeight) << c.width << " x " << c.height;
        // Scaling may blend pixels, so the exact colour is compared only where the image keeps its
        // size.
        if (c.height <= 64)
            EXPECT_EQ (found->second.getPixelAt (0, 0), juce::Colours::orange) << "unscaled, " << c.width << " x " << c.height;
    }
}

TEST_F (ExpansionSkinPreviews, ListOrderAndTheFirstImageOfAnId)
{
    auto broken = png (40, 40);
    // The closing IEND chunk takes the last 12 bytes and the CRC before it the 4 bytes ahead of
    // those, so offset 14 from the end falls inside that CRC. The header stays intact and the file
    // still reaches the decoder.
    static_cast<std::uint8_t*> (broken.getData())[broken.getSize() - 14] ^= 0xff; // the image data's CRC
    auto missing = skinWith ("expansion.missing", png (8, 8));
    // The folder exists but holds no file of this name.
    missing.preview = "elsewhere.png";

    const auto previews = load ({ skinWith ("expansion.dup", broken), skinWith ("expansion.dup", png (20, 10)),
                                  skinWith ("expansion.dup", png (30, 10)), skinWith ("expansion.other", png (12, 12)),
                                  missing, skinWith ("expansion.empty", {}) });
    ASSERT_EQ (previews.size(), 2u);
    EXPECT_EQ (previews.at ("expansion.dup").getWidth(), 20) << "an undecodable file is skipped, then the first image wins";
    EXPECT_EQ (previews.at ("expansion.other").getWidth(), 12);
    // The three are the damaged copy, the 20 x 10 one and expansion.other. The missing and the
    // empty file never get as far as the decoder.
    EXPECT_EQ (decoded, 3) << "the third copy of the id is not decoded";
}

TEST_F (ExpansionSkinPreviews, WhatIsNotASmallPngNeverReachesTheDecoder)
{
    juce::JPEGImageFormat jpeg;
    const struct
    {
        const char* what;
        juce::MemoryBlock bytes;
    } cases[] = {
        { "a 1 KB file declaring 65,535 x 65,535", declaredPng (65535, 65535, 1024) },
        { "a header declaring 641 x 1", declaredPng (641, 1, 1024) },
        { "a header declaring a width of 0", declaredPng (0, 10, 1024) },
        { "a JPEG", encoded (jpeg, 20, 20) },
        { "a header cut short", declaredPng (10, 10, 20) },
        { "text", juce::MemoryBlock ("not an image", 12) },
    };
    for (const auto& c : cases)
    {
        // The counter belongs to the fixture, so it is reset for each case.
        decoded = 0;
        EXPECT_TRUE (load ({ skinWith ("expansion.case", c.bytes) }).empty()) << c.what;
        EXPECT_EQ (decoded, 0) << c.what;
    }

    // The plain entry point skips them as well.
    EXPECT_TRUE (skin::loadExpansionPreviews ({ skinWith ("expansion.huge", declaredPng (65535, 65535, 1024)) }).empty());
    // The overload without a decoder argument scales by the same rule: 200 x 100 becomes 128 x 64.
    EXPECT_EQ (skin::loadExpansionPreviews ({ skinWith ("expansion.small", png (200, 100)) }).at ("expansion.small").getWidth(), 128);
}
} // namespace
} // namespace tarvelo::test

/*
 * Feeds the header reader short and damaged buffers and checks that it accepts only an intact
 * start.
 */
#include "skin/PngHeader.h"
#include "tools/skinkit/KitPng.h"

#include <gtest/gtest.h>

namespace
{
using namespace tarvelo::skin;

TEST (PngHeader, ReadsSignatureIhdrAndSizeFromTheFirst24Bytes)
{
    const auto png = kit::writePngHeaderOnly (8193, 7);
    const auto header = native::readPngHeader (png.getData(), native::kPngHeaderBytes);
    ASSERT_TRUE (header.has_value());
    EXPECT_EQ (header->width, 8193u);
    EXPECT_EQ (header->height, 7u);
    EXPECT_FALSE (native::readPngHeader (png.getData(), native::kPngHeaderBytes - 1).has_value());
    // These are the first and last bytes of the signature and of the IHDR type. Flipping 0x20
    // turns "I" into "i", so the type must match in case too.
    for (const std::size_t at : { std::size_t (0), std::size_t (7), std::size_t (12), std::size_t (15) })
    {
        juce::MemoryBlock damaged (png);
        static_cast<char*> (damaged.getData())[at] ^= 0x20;
        EXPECT_FALSE (native::readPngHeader (damaged.getData(), damaged.getSize()).has_value()) << at;
    }
}
} // namespace

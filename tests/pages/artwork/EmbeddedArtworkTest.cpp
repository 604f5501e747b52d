/*
 * Checks the embedded pictures by decoding them with JUCE and looking at the result. The logo is a
 * single PNG block whose pixels are scanned for a transparent border. The R34 pictures come as
 * Base64 pieces, which are decoded one at a time and joined as bytes before the PNG header and the
 * picture are checked.
 */
#include "pages/artwork/EmbeddedArtwork.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <cstring>

namespace tarvelo::test
{
namespace
{
using namespace ui::artwork;

// The bounding box of the pixels whose alpha is not 0.
juce::Rectangle<int> opaqueBounds (const juce::Image& image)
{
    // Stays empty for a fully transparent image; the first visible pixel replaces the empty box
    // and later ones widen it.
    juce::Rectangle<int> bounds;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });
    return bounds;
}

TEST (EmbeddedArtwork, TheLogoHasOpaquePixelsInsideATransparentMargin)
{
    const auto png = presetBarLogoPng();
    const auto logo = juce::ImageFileFormat::loadFrom (png.data, png.size);
    ASSERT_TRUE (logo.isValid());
    EXPECT_TRUE (logo.hasAlphaChannel());
    const auto opaque = opaqueBounds (logo);
    ASSERT_FALSE (opaque.isEmpty());
    EXPECT_GT (opaque.getX(), 0);
    EXPECT_GT (opaque.getY(), 0);
    // getRight and getBottom lie one past the last visible pixel, so a value below the image size
    // leaves at least one clear column or row.
    EXPECT_LT (opaque.getRight(), logo.getWidth());
    EXPECT_LT (opaque.getBottom(), logo.getHeight());
}

TEST (EmbeddedArtwork, TheR34PiecesAreValidOnTheirOwnAndJoinIntoRgbaPngsOfTheirSizes)
{
    struct Case
    {
        const char* name;
        Base64Pieces pieces;
        int width, height;
    };
    for (const auto& c : { Case { "nameplate", r34NameplatePieces(), 474, 49 },
                           Case { "scope badge", r34ScopeBadgePieces(), 1000, 429 } })
    {
        SCOPED_TRACE (c.name);
        ASSERT_GT (c.pieces.count, 0u);
        juce::MemoryOutputStream joined;
        for (std::uint64_t i = 0; i < c.pieces.count; ++i)
        {
            const juce::String piece (c.pieces.pieces[i]);
            EXPECT_LE (size_t (piece.length()), kMaxBase64Piece);
            // Four Base64 characters hold three bytes, so a piece can stand alone only if its
            // length is a multiple of 4.
            EXPECT_EQ (piece.length() % 4, 0);
            if (i + 1 < c.pieces.count)
                EXPECT_EQ (size_t (piece.length()), kMaxBase64Piece) << "only the last piece may be shorter";
            juce::MemoryOutputStream alone;
            EXPECT_TRUE (juce::Base64::convertFromBase64 (alone, piece)) << "piece " << i;
            joined << alone.getMemoryBlock();
        }
        const auto png = joined.getMemoryBlock();
        // The IHDR chunk: bit depth 8, colour type 6 (RGBA).
        ASSERT_GT (png.getSize(), 26u);
        // An 8-byte signature, 4 bytes each of chunk length and type, then 4 each of width and
        // height put the bit depth at offset 24 and the colour type at 25.
        const auto* bytes = static_cast<const unsigned char*> (png.getData());
        EXPECT_EQ (std::memcmp (bytes, "\x89PNG\r\n\x1a\n", 8), 0);
        EXPECT_EQ (bytes[24], 8);
        EXPECT_EQ (bytes[25], 6);
        const auto image = juce::ImageFileFormat::loadFrom (png.getData(), png.getSize());
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), c.width);
        EXPECT_EQ (image.getHeight(), c.height);
        EXPECT_TRUE (image.hasAlphaChannel());
    }
}
} // namespace
} // namespace tarvelo::test

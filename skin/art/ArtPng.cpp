/*
 * Checks a PNG's bytes without decompressing them: first the fixed fields of the header, then a
 * walk from chunk to chunk by their declared lengths. The header check runs first, since the walk
 * starts at byte 8 and takes what lies before it as settled. Each failure throws, so a normal
 * return means that both passes succeeded.
 */
#include "skin/art/ArtPng.h"

#include "skin/PngHeader.h"
#include "skin/art/ArtTexts.h"

#include <cstring>
#include <stdexcept>

namespace tarvelo::skin::native
{
namespace
{
[[noreturn]] void fail (const char* sentence) { throw std::runtime_error (sentence); }

constexpr std::size_t kSmallestPayload = 33;  // signature and a whole IHDR
constexpr std::size_t kFirstChunk = 8;        // after the signature
constexpr std::size_t kChunkFrame = 12;       // length, type and CRC
constexpr std::uint32_t kIhdrLength = 13;
// The IHDR data begins at byte 16 with four bytes each for width and height, which puts the bit
// depth at 24 and the colour type at 25.
constexpr std::size_t kBitDepthAt = 24, kColourTypeAt = 25;
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kRgb = 2, kRgba = 6;
constexpr const char* kRefusedTypes[] { "iCCP", "tRNS", "acTL" };

bool isType (const std::uint8_t* type, const char* name) { return std::memcmp (type, name, 4) == 0; }

void checkHeader (const std::uint8_t* bytes, std::size_t size, int width, int height)
{
    // The size test comes first, so that the fixed offsets read below lie within the payload.
    const auto header = size >= kSmallestPayload ? readPngHeader (bytes, size) : std::nullopt;
    if (! header)
        fail (artText::kArtPayloadNotPng);
    if (juce::ByteOrder::bigEndianInt (bytes + kFirstChunk) != kIhdrLength || header->width != std::uint32_t (width)
        || header->height != std::uint32_t (height) || bytes[kBitDepthAt] != kBitDepth
        || (bytes[kColourTypeAt] != kRgb && bytes[kColourTypeAt] != kRgba))
        fail (artText::kArtPngPrecision);
}

void walkChunks (const std::uint8_t* bytes, std::size_t size)
{
    for (std::size_t at = kFirstChunk; at < size;)
    {
        const auto left = size - at;
        if (left < kChunkFrame)
            fail (artText::kArtPngTruncatedChunk);
        const auto length = std::size_t (juce::ByteOrder::bigEndianInt (bytes + at));
        // left is at least 12 here, so the subtraction can't wrap, and at never moves past size.
        // With 20 bytes left, a length of 8 fits and 9 fails.
        if (length > left - kChunkFrame)
            fail (artText::kArtPngChunkExceeds);
        const auto* type = bytes + at + 4;
        for (const auto* refused : kRefusedTypes)
            if (isType (type, refused))
                fail (artText::kArtPngMetadata);
        if (isType (type, "IEND"))
        {
            if (length != 0)
                fail (artText::kArtPngInvalidEnd);
            if (at + kChunkFrame != size)
                fail (artText::kArtPngEnd);
            return;
        }
        at += length + kChunkFrame;
    }
    // Reached when whole chunks fill the payload and none of them is IEND.
    fail (artText::kArtPngEnd);
}
} // namespace

void checkArtPng (const juce::MemoryBlock& payload, int width, int height)
{
    const auto* bytes = static_cast<const std::uint8_t*> (payload.getData());
    checkHeader (bytes, payload.getSize(), width, height);
    walkChunks (bytes, payload.getSize());
}
} // namespace tarvelo::skin::native

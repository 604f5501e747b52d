/*
 * Takes a PNG's width and height from fixed byte positions once the signature and first chunk type
 * match.
 */
#include "skin/PngHeader.h"

#include <juce_core/juce_core.h>

#include <cstring>

namespace tarvelo::skin::native
{
namespace
{
constexpr std::uint8_t kSignature[8] { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
// The signature fills bytes 0 to 7 and the chunk's length 8 to 11, which puts the type at 12.
constexpr std::size_t kTypeAt = 12, kWidthAt = 16, kHeightAt = 20;
} // namespace

std::optional<PngHeader> readPngHeader (const void* bytes, std::size_t size)
{
    const auto* data = static_cast<const std::uint8_t*> (bytes);
    // The size is tested first, so neither comparison reads past a short buffer.
    if (size < kPngHeaderBytes || std::memcmp (data, kSignature, sizeof kSignature) != 0
        || std::memcmp (data + kTypeAt, "IHDR", 4) != 0)
        return std::nullopt;
    return PngHeader { juce::ByteOrder::bigEndianInt (data + kWidthAt), juce::ByteOrder::bigEndianInt (data + kHeightAt) };
}
} // namespace tarvelo::skin::native

/*
 * Hashes memory, files and pictures to hex SHA-256 text, with a new hasher for each digest. The
 * picture digest puts a fixed JSON description before the pixels, so equal bytes sized 2 x 3 and 3
 * x 2 get different digests.
 */
#include "tools/skinkit/KitDigests.h"

#include "content/integrity/Sha256Hasher.h"

#include <stdexcept>

namespace tarvelo::skin::kit
{
juce::String sha256Of (const void* data, std::size_t numBytes)
{
    state::Sha256Hasher hasher;
    hasher.feed (data, numBytes);
    return state::Sha256Hasher::toHex (hasher.finish());
}

juce::String sha256Of (const juce::MemoryBlock& bytes) { return sha256Of (bytes.getData(), bytes.getSize()); }

juce::String sha256OfFile (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        throw std::invalid_argument ("sha256OfFile needs a readable file");
    return sha256Of (bytes);
}

juce::String canonicalDescriptorText (int width, int height)
{
    // The text is hashed byte for byte: a space or a key out of this alphabetical order would
    // change each pixel digest.
    return "{\"alpha\":\"straight\",\"bits_per_channel\":8,\"channels\":\"RGBA\",\"color_encoding\":\"display-referred-sRGB\","
           "\"height\":" + juce::String (height) + ",\"origin\":\"top-left\",\"packing\":\"tight\",\"row_order\":\"top-to-bottom\","
           "\"width\":" + juce::String (width) + "}";
}

juce::String canonicalPixelSha256 (const Picture& picture)
{
    const auto text = canonicalDescriptorText (picture.width, picture.height);
    const char zero = 0;
    state::Sha256Hasher hasher;
    hasher.feed (text.toRawUTF8(), text.getNumBytesAsUTF8());
    // The string's byte count has no terminator, so the zero between text and pixels is fed
    // separately.
    hasher.feed (&zero, 1);
    hasher.feed (picture.rgba.data(), picture.rgba.size());
    return state::Sha256Hasher::toHex (hasher.finish());
}
} // namespace tarvelo::skin::kit

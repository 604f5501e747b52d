/*
 * Turns a PNG into an image only after its bytes match an expected digest and its header states
 * the expected size. The file variant reads the bytes once and hands that same block on, so what
 * is hashed is also what gets decoded, even if the file changes meanwhile.
 */
#include "skin/effects/FxPng.h"

#include "content/integrity/Sha256Digests.h"
#include "platform/RegularFile.h"
#include "skin/OrderPngDecoder.h"
#include "skin/PngHeader.h"
#include "skin/art/SkinValueReaders.h"
#include "skin/effects/DestinationViewTexts.h"
#include "skin/effects/FxPackagePaths.h"

namespace tarvelo::skin::native
{
juce::Image loadFxPng (const juce::File& png, const juce::String& expectedSha256, int width, int height, FxPngPixels pixels)
{
    using platform::RegularFileFailure;
    const auto read = platform::readRegularFile (png, kMaxPngFileBytes);
    // Tested first so that a read error keeps its own sentence; the remaining failures and an
    // empty file share the next one.
    throwUnless (read.failure != RegularFileFailure::unreadable, fxText::kPngReadFailed);
    throwUnless (read.failure == RegularFileFailure::none && read.bytes.getSize() > 0, fxText::kPngMissing);
    return decodeFxPng (read.bytes, expectedSha256, width, height, pixels);
}

juce::Image decodeFxPng (const juce::MemoryBlock& bytes, const juce::String& expectedSha256, int width, int height,
                         FxPngPixels pixels)
{
    // The format test runs first, so an empty or malformed expected digest fails here without any
    // hashing.
    throwUnless (isSha256Hex (expectedSha256) && expectedSha256.equalsIgnoreCase (state::sha256HexOfMemoryBlock (bytes)),
                 fxText::kPngHash);
    const auto header = readPngHeader (bytes.getData(), bytes.getSize());
    throwUnless (header.has_value() && header->width == std::uint32_t (width) && header->height == std::uint32_t (height),
                 fxText::kPngHeader);
    auto image = pixels == FxPngPixels::rgb ? decodePngRgb (bytes.getData(), bytes.getSize())
                                            : decodePngAsStored (bytes.getData(), bytes.getSize());
    // A true header does not prove the pixel data, so the decoder's result is checked again for
    // validity and size.
    throwUnless (image.isValid() && image.getWidth() == width && image.getHeight() == height, fxText::kPngImage);
    return image;
}
} // namespace tarvelo::skin::native

/*
 * Turns one image reference into a decoded image by one of two routes. A reference with an assetId
 * property is looked up in the already decoded package. Any other is read from disk, where the
 * file, its digest, its PNG header, the expected size and the budget are tested in that order
 * before the decoder runs. Each failed test leaves by exception, and the caller's byte counter
 * changes only after the last one.
 */
#include "skin/art/ImageReference.h"

#include "content/integrity/Sha256Digests.h"
#include "platform/RegularFile.h"
#include "skin/OrderPngDecoder.h"
#include "skin/PackagePath.h"
#include "skin/PngHeader.h"
#include "skin/art/ArtTexts.h"
#include "skin/art/DecodedBudget.h"
#include "skin/art/SkinValueReaders.h"

namespace tarvelo::skin::native
{
namespace
{
constexpr std::size_t kSmallestPng = 33; // signature and a whole IHDR
constexpr std::uint32_t kMaxSide = 8192;
constexpr std::uint64_t kBytesPerPixel = 4;

// The returned juce::Image shares its pixels with the package's copy, so drawing into it would
// show wherever else the asset is used.
juce::Image packedAsset (const juce::var& id, const ArtPackage::Decoded* art)
{
    throwUnless (art != nullptr, artText::kPackedArtWithoutPackage);
    const auto found = art->assets.find (id.toString());
    throwUnless (found != art->assets.end(), artText::kMissingPackedArtAsset);
    return art->images.at (std::size_t (found->second.chunk));
}

juce::MemoryBlock readProvedFile (const juce::File& packageFolder, const juce::var& reference)
{
    const auto path = reference["path"].toString();
    throwUnless (path.isNotEmpty() && ! isAbsolutePackagePath (path), artText::kRelativeImagePath);
    const auto file = fileInsidePackage (packageFolder, path);
    throwUnless (file.has_value() && platform::isRegularFileEntry (*file), artText::kImageOutsidePackage);
    // The size is tested before reading, which spares loading a huge file, and again while
    // reading, since the file can change in between.
    const auto size = file->getSize();
    throwUnless (size >= 1 && size <= juce::int64 (kMaxPngFileBytes), artText::kImagePayloadSize);
    auto read = platform::readRegularFile (*file, kMaxPngFileBytes);
    throwUnless (read.failure != platform::RegularFileFailure::tooLarge, artText::kImagePayloadSize); // grew since
    throwUnless (read.failure == platform::RegularFileFailure::none, artText::kImageReadFailed);
    throwUnless (! read.bytes.isEmpty(), artText::kImagePayloadSize);
    // The computed digest is 64 lower-case hexadecimal digits, so equality proves the form too.
    throwUnless (reference["sha256"].toString() == state::sha256HexOfMemoryBlock (read.bytes), artText::kImageSha256Mismatch);
    return std::move (read.bytes);
}
} // namespace

juce::Image loadImageReference (const juce::File& packageFolder, const juce::var& reference, std::uint64_t& decodedBytes,
                                const ArtPackage::Decoded* art, ExpectedPixelSize expected)
{
    // assetId wins when a path is present too. A reference that is no object falls through, yields
    // an empty path and fails there.
    if (const auto* object = reference.getDynamicObject(); object != nullptr && object->hasProperty ("assetId"))
        return packedAsset (reference["assetId"], art);

    const auto bytes = readProvedFile (packageFolder, reference);
    const auto header = bytes.getSize() >= kSmallestPng ? readPngHeader (bytes.getData(), bytes.getSize()) : std::nullopt;
    throwUnless (header.has_value(), artText::kExpectedPngIhdr);
    // With both sides at most 8192, the casts to int are exact and the cost below is at most 8192
    // × 8192 × 4 = 268,435,456 bytes.
    throwUnless (header->width >= 1 && header->width <= kMaxSide && header->height >= 1 && header->height <= kMaxSide,
                 artText::kPngDimensionsContract);
    const auto width = int (header->width), height = int (header->height);
    // An expected width of 0 or less switches off the whole test; the expected height is then not
    // looked at.
    throwUnless (expected.width <= 0 || (expected.width == width && expected.height == height), artText::kPngKeyboardBounds);
    const auto cost = std::uint64_t (width) * std::uint64_t (height) * kBytesPerPixel;
    throwUnless (! exceedsDecodedBudget (decodedBytes, cost, ArtPackage::kLoadDecodedBudget), artText::kSkinBudgetExceeded);

    auto image = decodePngArgb (bytes.getData(), bytes.getSize());
    // The cost was worked out from the header, so the decoded image must have exactly that size.
    throwUnless (image.isValid() && image.getWidth() == width && image.getHeight() == height, artText::kPngDecodeDimensions);
    decodedBytes += cost;
    return image;
}
} // namespace tarvelo::skin::native

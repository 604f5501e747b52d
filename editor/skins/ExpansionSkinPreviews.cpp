/*
 * Builds the menu pictures of the expansion skins, with tests that go from cheap to costly. Each
 * file is read up to a byte limit, its PNG header is checked, and only then is it decoded and
 * scaled down. A failure at any step yields an invalid image, which leaves that skin out of the
 * map and does not stop the others.
 */
#include "editor/skins/ExpansionSkinPreviews.h"

#include "content/ExpansionSkinDescriptor.h"
#include "platform/RegularFile.h"
#include "skin/OrderPngDecoder.h"
#include "skin/PngHeader.h"

#include <algorithm>

namespace tarvelo::skin
{
namespace
{
bool isPreviewSize (std::uint32_t pixels) noexcept
{
    // Tested while still unsigned: 0 and 641 are refused, 1 and 640 pass.
    return pixels >= 1 && pixels <= std::uint32_t (kMaxPreviewSourcePixels);
}

// The decoded preview at its menu size, or an invalid image.
juce::Image readPreview (const juce::File& file, const PreviewDecoder& decode)
{
    if (file == juce::File())
        return {};
    const auto read = platform::readRegularFile (file, std::size_t (kMaxSkinPreviewBytes));
    if (read.failure != platform::RegularFileFailure::none)
        return {};
    const auto header = native::readPngHeader (read.bytes.getData(), read.bytes.getSize());
    if (! header || ! isPreviewSize (header->width) || ! isPreviewSize (header->height))
        return {};

    auto image = decode (read.bytes.getData(), read.bytes.getSize());
    // The size is checked again on the result, because the decoder is supplied by the caller and
    // need not agree with the header.
    if (! image.isValid() || image.getWidth() > kMaxPreviewSourcePixels || image.getHeight() > kMaxPreviewSourcePixels)
        return {};
    if (image.getHeight() <= kPreviewHeight)
        return image;
    // A 640 x 320 picture becomes 640 * 64 / 320 = 128 wide. A 1 x 640 one would come to 0, hence
    // the minimum of 1.
    const auto width = std::max (1, image.getWidth() * kPreviewHeight / image.getHeight());
    return image.rescaled (width, kPreviewHeight, juce::Graphics::highResamplingQuality);
}
} // namespace

std::map<juce::String, juce::Image> loadExpansionPreviews (const std::vector<ExpansionSkin>& skins)
{
    return loadExpansionPreviews (skins, [] (const void* data, std::size_t size) { return native::decodePngArgb (data, size); });
}

std::map<juce::String, juce::Image> loadExpansionPreviews (const std::vector<ExpansionSkin>& skins,
                                                           const PreviewDecoder& decode)
{
    std::map<juce::String, juce::Image> previews;
    for (const auto& skin : skins)
    {
        // Only a stored image blocks a later skin with the same id; a failed preview leaves the
        // place free.
        if (previews.count (skin.id) != 0)
            continue;
        if (auto image = readPreview (skin.previewFile(), decode); image.isValid())
            previews.emplace (skin.id, std::move (image));
    }
    return previews;
}
} // namespace tarvelo::skin

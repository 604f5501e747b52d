#include "skin/OrderPngDecoder.h"

#include "platform/RegularFile.h"

#include <png.h>

#include <memory>
#include <vector>

namespace tarvelo::skin::native
{
namespace
{
constexpr std::size_t kRgbaBytes = 4;

struct ImageRelease
{
    void operator() (png_image* image) const noexcept { png_image_free (image); }
};

// The RGBA pixels of the PNG, rows top to bottom; empty when it does not decode, is too large or,
// when alpha is required, carries no alpha (neither an alpha channel nor a transparency chunk).
std::vector<std::uint8_t> decodeRgba (const void* data, std::size_t size, int& width, int& height, bool requireAlpha)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    const std::unique_ptr<png_image, ImageRelease> release (&image);
    if (data == nullptr || size == 0 || png_image_begin_read_from_memory (&image, data, size) == 0)
        return {};
    if (requireAlpha && (image.format & PNG_FORMAT_FLAG_ALPHA) == 0)
        return {};
    image.format = PNG_FORMAT_RGBA;
    const auto pixels = std::size_t (image.width) * std::size_t (image.height);
    if (pixels == 0 || pixels > kMaxPngDecodedBytes / kRgbaBytes)
        return {};
    std::vector<std::uint8_t> rgba (pixels * kRgbaBytes);
    const auto rowStride = png_int_32 (std::size_t (image.width) * kRgbaBytes);
    if (png_image_finish_read (&image, nullptr, rgba.data(), rowStride, nullptr) == 0)
        return {};
    width = int (image.width);
    height = int (image.height);
    return rgba;
}

template <typename Pixel>
juce::Image toImage (const void* data, std::size_t size, juce::Image::PixelFormat format, bool requireAlpha = false)
{
    int width = 0, height = 0;
    const auto rgba = decodeRgba (data, size, width, height, requireAlpha);
    if (rgba.empty())
        return {};
    juce::Image result (format, width, height, false, juce::SoftwareImageType());
    const juce::Image::BitmapData bitmap (result, juce::Image::BitmapData::writeOnly);
    const auto* source = rgba.data();
    for (int y = 0; y < height; ++y)
    {
        auto* line = bitmap.getLinePointer (y);
        for (int x = 0; x < width; ++x, source += kRgbaBytes)
        {
            juce::PixelARGB argb;
            argb.setARGB (source[3], source[0], source[1], source[2]);
            argb.premultiply();
            reinterpret_cast<Pixel*> (line + x * bitmap.pixelStride)->set (argb);
        }
    }
    return result;
}
} // namespace

juce::Image decodePngRgb (const void* data, std::size_t size) { return toImage<juce::PixelRGB> (data, size, juce::Image::RGB); }

juce::Image decodePngArgb (const void* data, std::size_t size) { return toImage<juce::PixelARGB> (data, size, juce::Image::ARGB); }

juce::Image decodePngWithAlpha (const void* data, std::size_t size)
{
    return toImage<juce::PixelARGB> (data, size, juce::Image::ARGB, true);
}

juce::Image decodeOrderPng (const juce::File& png)
{
    const auto read = platform::readRegularFile (png, kMaxPngFileBytes);
    if (read.failure != platform::RegularFileFailure::none)
        return {};
    return decodePngRgb (read.bytes.getData(), read.bytes.getSize());
}
} // namespace tarvelo::skin::native

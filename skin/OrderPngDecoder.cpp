#include "skin/OrderPngDecoder.h"

#include "platform/RegularFile.h"

#include <png.h>

#include <atomic>
#include <memory>
#include <vector>

namespace tarvelo::skin::native
{
namespace
{
constexpr std::size_t kRgbaBytes = 4;

std::atomic<std::uint64_t> decodeCalls { 0 };

enum class AlphaRule
{
    any,
    required,
};

struct ImageRelease
{
    void operator() (png_image* image) const noexcept { png_image_free (image); }
};

struct DecodedRgba
{
    std::vector<std::uint8_t> pixels; // rows top to bottom; empty when the PNG does not decode or is too large
    int width = 0, height = 0;
    bool carriesAlpha = false; // an alpha channel or a tRNS chunk
};

DecodedRgba decodeRgba (const void* data, std::size_t size, AlphaRule alpha)
{
    decodeCalls.fetch_add (1, std::memory_order_relaxed);
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    const std::unique_ptr<png_image, ImageRelease> release (&image);
    if (data == nullptr || size == 0 || png_image_begin_read_from_memory (&image, data, size) == 0)
        return {};
    const bool carriesAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    if (alpha == AlphaRule::required && ! carriesAlpha)
        return {};
    image.format = PNG_FORMAT_RGBA;
    const auto pixels = std::size_t (image.width) * std::size_t (image.height);
    if (pixels == 0 || pixels > kMaxPngDecodedBytes / kRgbaBytes)
        return {};
    std::vector<std::uint8_t> rgba (pixels * kRgbaBytes);
    const auto rowStride = png_int_32 (std::size_t (image.width) * kRgbaBytes);
    if (png_image_finish_read (&image, nullptr, rgba.data(), rowStride, nullptr) == 0)
        return {};
    return { std::move (rgba), int (image.width), int (image.height), carriesAlpha };
}

template <typename Pixel>
juce::Image toImage (const DecodedRgba& decoded, juce::Image::PixelFormat format)
{
    const auto width = decoded.width, height = decoded.height;
    juce::Image result (format, width, height, false, juce::SoftwareImageType());
    const juce::Image::BitmapData bitmap (result, juce::Image::BitmapData::writeOnly);
    const auto* source = decoded.pixels.data();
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

// As the pixel type asks, or the alpha form when the PNG carries alpha; invalid when it does not decode.
template <typename Pixel>
juce::Image decodeAs (const void* data, std::size_t size, juce::Image::PixelFormat format, AlphaRule alpha = AlphaRule::any,
                      bool alphaWhenCarried = false)
{
    const auto decoded = decodeRgba (data, size, alpha);
    if (decoded.pixels.empty())
        return {};
    if (alphaWhenCarried && decoded.carriesAlpha)
        return toImage<juce::PixelARGB> (decoded, juce::Image::ARGB);
    return toImage<Pixel> (decoded, format);
}
} // namespace

juce::Image decodePngRgb (const void* data, std::size_t size) { return decodeAs<juce::PixelRGB> (data, size, juce::Image::RGB); }

juce::Image decodePngArgb (const void* data, std::size_t size) { return decodeAs<juce::PixelARGB> (data, size, juce::Image::ARGB); }

juce::Image decodePngWithAlpha (const void* data, std::size_t size)
{
    return decodeAs<juce::PixelARGB> (data, size, juce::Image::ARGB, AlphaRule::required);
}

juce::Image decodePngAsStored (const void* data, std::size_t size)
{
    return decodeAs<juce::PixelRGB> (data, size, juce::Image::RGB, AlphaRule::any, true);
}

juce::Image decodeOrderPng (const juce::File& png)
{
    const auto read = platform::readRegularFile (png, kMaxPngFileBytes);
    if (read.failure != platform::RegularFileFailure::none)
        return {};
    return decodePngRgb (read.bytes.getData(), read.bytes.getSize());
}

std::uint64_t pngDecodeCalls() noexcept { return decodeCalls.load (std::memory_order_relaxed); }
} // namespace tarvelo::skin::native

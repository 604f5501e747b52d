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

// One PNG being read through libpng's simplified interface: its header read, the alpha rule and
// the bound of decoded bytes met (else not ready); finished into rows of the caller's buffer.
class PngRead
{
public:
    PngRead (const void* data, std::size_t size, AlphaRule alpha)
    {
        decodeCalls.fetch_add (1, std::memory_order_relaxed);
        image.version = PNG_IMAGE_VERSION;
        if (data == nullptr || size == 0 || png_image_begin_read_from_memory (&image, data, size) == 0)
            return;
        carriesAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
        const auto pixels = std::size_t (image.width) * std::size_t (image.height);
        ready = (alpha == AlphaRule::any || carriesAlpha) && pixels > 0 && pixels <= kMaxPngDecodedBytes / kRgbaBytes;
    }
    ~PngRead() { png_image_free (&image); }
    PngRead (const PngRead&) = delete;
    PngRead& operator= (const PngRead&) = delete;

    [[nodiscard]] int width() const noexcept { return int (image.width); }
    [[nodiscard]] int height() const noexcept { return int (image.height); }

    bool finish (png_uint_32 format, void* rows, std::size_t rowStride)
    {
        image.format = format;
        return png_image_finish_read (&image, nullptr, rows, png_int_32 (rowStride), nullptr) != 0;
    }

    bool ready = false;
    bool carriesAlpha = false; // an alpha channel or a tRNS chunk

private:
    png_image image {};
};

// The straight BGRA rows libpng writes are the byte order of a software ARGB image here, so
// they go into the image itself and are premultiplied in place.
static_assert (juce::PixelARGB::indexB == 0 && juce::PixelARGB::indexG == 1 && juce::PixelARGB::indexR == 2
               && juce::PixelARGB::indexA == 3);

juce::Image argbImage (PngRead& png)
{
    juce::Image result (juce::Image::ARGB, png.width(), png.height(), false, juce::SoftwareImageType());
    const juce::Image::BitmapData bitmap (result, juce::Image::BitmapData::readWrite);
    if (bitmap.pixelStride != int (kRgbaBytes) || ! png.finish (PNG_FORMAT_BGRA, bitmap.data, std::size_t (bitmap.lineStride)))
        return {};
    for (int y = 0; y < bitmap.height; ++y)
    {
        auto* line = reinterpret_cast<juce::PixelARGB*> (bitmap.getLinePointer (y));
        for (int x = 0; x < bitmap.width; ++x)
            line[x].premultiply();
    }
    return result;
}

// Premultiplied, as an ARGB image would hold it, then stored without alpha.
juce::Image rgbImage (PngRead& png)
{
    const auto width = png.width(), height = png.height();
    std::vector<std::uint8_t> rgba (std::size_t (width) * std::size_t (height) * kRgbaBytes);
    if (! png.finish (PNG_FORMAT_RGBA, rgba.data(), std::size_t (width) * kRgbaBytes))
        return {};
    juce::Image result (juce::Image::RGB, width, height, false, juce::SoftwareImageType());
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
            reinterpret_cast<juce::PixelRGB*> (line + x * bitmap.pixelStride)->set (argb);
        }
    }
    return result;
}

// As the format asks, or the alpha form when the PNG carries alpha; invalid when it does not decode.
juce::Image decodeAs (const void* data, std::size_t size, juce::Image::PixelFormat format, AlphaRule alpha = AlphaRule::any,
                      bool alphaWhenCarried = false)
{
    PngRead png (data, size, alpha);
    if (! png.ready)
        return {};
    if (format == juce::Image::ARGB || (alphaWhenCarried && png.carriesAlpha))
        return argbImage (png);
    return rgbImage (png);
}
} // namespace

juce::Image decodePngRgb (const void* data, std::size_t size) { return decodeAs (data, size, juce::Image::RGB); }

juce::Image decodePngArgb (const void* data, std::size_t size) { return decodeAs (data, size, juce::Image::ARGB); }

juce::Image decodePngWithAlpha (const void* data, std::size_t size)
{
    return decodeAs (data, size, juce::Image::ARGB, AlphaRule::required);
}

juce::Image decodePngAsStored (const void* data, std::size_t size)
{
    return decodeAs (data, size, juce::Image::RGB, AlphaRule::any, true);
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

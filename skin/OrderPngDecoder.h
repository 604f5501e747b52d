#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <cstdint>

// The one PNG decoder of the skin readers, over libpng's simplified reader, which reports damaged
// data (a bad CRC, a broken zlib stream) as a failure instead of ending the process. It never
// allocates for an image above kMaxPngDecodedBytes of RGBA; it fills one RGBA buffer, then the
// software image. Every failure gives an invalid image. The checks a reader makes before decoding
// stay in front of it. [any thread]
namespace tarvelo::skin::native
{
// The largest decoded image, as RGBA bytes: the largest art chunk.
inline constexpr std::size_t kMaxPngDecodedBytes = 268'435'456;
// The largest PNG file decodeOrderPng reads.
inline constexpr std::size_t kMaxPngFileBytes = 64 * 1024 * 1024;

// The PNG in memory as a software RGB image; pixels that are not opaque are composed onto black.
juce::Image decodePngRgb (const void* data, std::size_t size);

// The PNG in memory as a software ARGB image with its alpha.
juce::Image decodePngArgb (const void* data, std::size_t size);

// As decodePngArgb when the PNG carries alpha (an alpha channel or a tRNS chunk), else an
// invalid image.
juce::Image decodePngWithAlpha (const void* data, std::size_t size);

// ARGB as decodePngWithAlpha when the PNG carries alpha, else RGB as decodePngRgb.
juce::Image decodePngAsStored (const void* data, std::size_t size);

// A regular file of at most kMaxPngFileBytes, as decodePngRgb.
juce::Image decodeOrderPng (const juce::File& png);

// Tests only: the number of decodes begun in this process.
std::uint64_t pngDecodeCalls() noexcept;
} // namespace tarvelo::skin::native

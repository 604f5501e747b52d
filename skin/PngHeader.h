#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// The one reader of PNG headers in the skin readers: the signature, the chunk type "IHDR" and its
// width and height, all in the first kPngHeaderBytes of a file. Each reader adds its own checks
// around it, before anything is decoded. [any]
namespace tarvelo::skin::native
{
inline constexpr std::size_t kPngHeaderBytes = 24;

struct PngHeader
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// None when fewer than kPngHeaderBytes are given or they are not a PNG's signature and IHDR.
std::optional<PngHeader> readPngHeader (const void* bytes, std::size_t size);
} // namespace tarvelo::skin::native

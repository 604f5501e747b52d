#pragma once

#include "tools/skinkit/KitPicture.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

// The skin kit's PNG writer: IHDR, the chunks asked for, one IDAT (zlib level 6, default
// strategy, filter type 0 on every row) and IEND; never tIME or text chunks. The faults are the
// ones the decoders' checks need.
namespace tarvelo::skin::kit
{
enum class PngColour
{
    rgb8,     // colour type 2; the picture's alpha is dropped
    rgba8,    // colour type 6
    rgba16,   // colour type 6, each channel v written as v × 257
    palette8, // colour type 3 with PLTE (at most 256 colours) and a tRNS of the alphas
};

enum class PngFault
{
    none,
    truncatedChunk,     // the file ends inside IDAT
    chunkLongerThanFile, // IDAT's length field says more than the file holds
    truncatedEnd,       // the file ends inside IEND, fewer bytes than a chunk's frame
    iendWithData,       // IEND carries four bytes
    bytesAfterIend,     // one zero byte after IEND
    noIend,
    wrongCrc,           // IDAT's CRC off by one
    undecodableData,    // a valid header over an IDAT that is not a zlib stream
};

struct PngOptions
{
    PngColour colour = PngColour::rgba8;
    bool adam7 = false;
    bool addTrns = false; // a tRNS chunk on an RGB image (the colour of the first pixel)
    bool addIccp = false;
    bool addActl = false;
    PngFault fault = PngFault::none;
};

juce::MemoryBlock writePng (const Picture& picture, const PngOptions& options = {});

// The signature and an IHDR of 8-bit RGBA declaring any size, and nothing else: 33 bytes.
juce::MemoryBlock writePngHeaderOnly (std::uint32_t width, std::uint32_t height);

// One chunk: length, type, data, CRC-32 over type and data.
void writePngChunk (juce::MemoryOutputStream& out, const char* type, const void* data, std::size_t numBytes);
} // namespace tarvelo::skin::kit

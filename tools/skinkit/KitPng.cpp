/*
 * Encodes a Picture as PNG bytes, using zlib for compression and checksums, with options for extra
 * chunks and deliberate faults. writePng emits signature and header, the optional chunks, any
 * palette, and one IDAT whose scanlines come from appendPass, called once for the whole picture or
 * once per Adam7 pass. writePngChunk frames each chunk. A fault changes the data before framing,
 * the bytes after IDAT is added, or the end of the file, so the order of these steps decides which
 * bytes it hits.
 */
#include "tools/skinkit/KitPng.h"

#include <zlib.h>

#include <array>
#include <map>
#include <stdexcept>

namespace tarvelo::skin::kit
{
namespace
{
constexpr std::array<std::uint8_t, 8> kSignature { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
constexpr int kZlibLevel = 6;

struct Adam7Pass
{
    int x0, y0, dx, dy;
};
// Each entry is a start column and row, then the column and row steps. On an 8 x 8 block the
// passes take 1, 1, 2, 4, 8, 16 and 32 pixels, together all 64.
constexpr std::array<Adam7Pass, 7> kAdam7 { { { 0, 0, 8, 8 }, { 4, 0, 8, 8 }, { 0, 4, 4, 8 }, { 2, 0, 4, 4 },
                                              { 0, 2, 2, 4 }, { 1, 0, 2, 2 }, { 0, 1, 1, 2 } } };
constexpr Adam7Pass kWhole { 0, 0, 1, 1 };

void storeBigEndian (std::uint8_t* at, std::uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        at[k] = std::uint8_t (value >> (24 - 8 * k));
}

void putBigEndian (std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    std::uint8_t word[4];
    storeBigEndian (word, value);
    bytes.insert (bytes.end(), word, word + 4);
}

std::uint8_t colourType (PngColour colour)
{
    switch (colour)
    {
        case PngColour::rgb8: return 2;
        case PngColour::palette8: return 3;
        // Both RGBA forms are type 6; the bit depth in the header tells them apart.
        case PngColour::rgba8:
        case PngColour::rgba16: break;
    }
    return 6;
}

// Palette index of each distinct colour, in the order of first appearance.
std::map<std::uint32_t, std::uint8_t> paletteOf (const Picture& picture, std::vector<std::uint32_t>& colours)
{
    std::map<std::uint32_t, std::uint8_t> index;
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4)
    {
        const auto* p = picture.rgba.data() + i;
        const auto colour = std::uint32_t (p[0]) << 24 | std::uint32_t (p[1]) << 16 | std::uint32_t (p[2]) << 8 | p[3];
        if (index.count (colour) == 0)
        {
            // Indices 0 to 255 fill the byte, so the 257th colour is refused before its index
            // could wrap. Alpha is part of the colour: equal RGB with another alpha takes its own
            // entry.
            if (colours.size() == 256)
                throw std::invalid_argument ("a palette PNG holds at most 256 colours");
            index.emplace (colour, std::uint8_t (colours.size()));
            colours.push_back (colour);
        }
    }
    return index;
}

void appendPixel (std::vector<std::uint8_t>& raw, const std::uint8_t* p, PngColour colour,
                  const std::map<std::uint32_t, std::uint8_t>& palette)
{
    switch (colour)
    {
        case PngColour::rgb8: raw.insert (raw.end(), p, p + 3); break;
        case PngColour::rgba8: raw.insert (raw.end(), p, p + 4); break;
        case PngColour::rgba16:
            // Writing the byte twice scales 8 bits to 16 exactly: 0x80 becomes 0x8080 and 255
            // becomes 65535.
            for (int c = 0; c < 4; ++c)
                raw.insert (raw.end(), { p[c], p[c] });
            break;
        case PngColour::palette8:
            raw.push_back (palette.at (std::uint32_t (p[0]) << 24 | std::uint32_t (p[1]) << 16 | std::uint32_t (p[2]) << 8 | p[3]));
            break;
    }
}

// The filtered scanlines of one pass (or of the whole image), filter type 0 on every row.
void appendPass (std::vector<std::uint8_t>& raw, const Picture& picture, const Adam7Pass& pass, PngColour colour,
                 const std::map<std::uint32_t, std::uint8_t>& palette)
{
    // A pass without columns must add no bytes. In a picture one pixel wide, pass 2 starts at
    // column 4, and without this test its rows would still add filter bytes.
    if (pass.x0 >= picture.width || pass.y0 >= picture.height)
        return;
    for (int y = pass.y0; y < picture.height; y += pass.dy)
    {
        raw.push_back (0);
        for (int x = pass.x0; x < picture.width; x += pass.dx)
            appendPixel (raw, picture.pixel (x, y), colour, palette);
    }
}

std::vector<std::uint8_t> deflate (const std::vector<std::uint8_t>& raw)
{
    // The bound is the worst case; compress2 puts the real length into size, and the resize cuts
    // off the rest.
    auto size = compressBound (uLong (raw.size()));
    std::vector<std::uint8_t> packed (size);
    if (compress2 (packed.data(), &size, raw.data(), uLong (raw.size()), kZlibLevel) != Z_OK)
        throw std::runtime_error ("zlib could not compress a kit PNG");
    packed.resize (size);
    return packed;
}
void writeSignatureAndHeader (juce::MemoryOutputStream& out, std::uint32_t width, std::uint32_t height, const PngOptions& options)
{
    out.write (kSignature.data(), kSignature.size());
    std::vector<std::uint8_t> header;
    putBigEndian (header, width);
    putBigEndian (header, height);
    // Bit depth, colour type, compression 0, filter method 0 and interlace follow the two sizes,
    // 13 bytes in the order the PNG standard fixes.
    header.insert (header.end(), { std::uint8_t (options.colour == PngColour::rgba16 ? 16 : 8), colourType (options.colour),
                                   0, 0, std::uint8_t (options.adam7 ? 1 : 0) });
    writePngChunk (out, "IHDR", header.data(), header.size());
}
} // namespace

void writePngChunk (juce::MemoryOutputStream& out, const char* type, const void* data, std::size_t numBytes)
{
    std::uint8_t length[4], crc[4];
    storeBigEndian (length, std::uint32_t (numBytes));
    // The checksum covers type and data, not the length. For a null pointer zlib's crc32 returns
    // its start value, so an empty chunk skips the second call and keeps the sum of the type.
    auto sum = crc32 (0, reinterpret_cast<const Bytef*> (type), 4);
    if (numBytes > 0)
        sum = crc32 (sum, static_cast<const Bytef*> (data), uInt (numBytes));
    storeBigEndian (crc, std::uint32_t (sum));
    out.write (length, 4);
    out.write (type, 4);
    out.write (data, numBytes);
    out.write (crc, 4);
}

juce::MemoryBlock writePng (const Picture& picture, const PngOptions& options)
{
    juce::MemoryOutputStream out;
    writeSignatureAndHeader (out, std::uint32_t (picture.width), std::uint32_t (picture.height), options);

    if (options.addIccp)
    {
        // The profile name "kit" with its ending zero, then compression method 0; the zlib stream
        // has to follow directly.
        std::vector<std::uint8_t> profile { 'k', 'i', 't', 0, 0 };
        const auto packed = deflate ({ 0, 0, 0, 0 });
        profile.insert (profile.end(), packed.begin(), packed.end());
        writePngChunk (out, "iCCP", profile.data(), profile.size());
    }
    if (options.addActl)
    {
        std::vector<std::uint8_t> control;
        // One frame, then 0 for endless repeats; an acTL chunk has to come before IDAT.
        putBigEndian (control, 1);
        putBigEndian (control, 0);
        writePngChunk (out, "acTL", control.data(), control.size());
    }

    std::vector<std::uint32_t> colours;
    // paletteOf also fills colours, which the loop below reads in index order, so PLTE and tRNS
    // entries match the pixel indices.
    const auto palette = options.colour == PngColour::palette8 ? paletteOf (picture, colours)
                                                               : std::map<std::uint32_t, std::uint8_t> {};
    if (options.colour == PngColour::palette8)
    {
        std::vector<std::uint8_t> plte, alphas;
        for (const auto colour : colours)
        {
            plte.insert (plte.end(), { std::uint8_t (colour >> 24), std::uint8_t (colour >> 16), std::uint8_t (colour >> 8) });
            alphas.push_back (std::uint8_t (colour));
        }
        writePngChunk (out, "PLTE", plte.data(), plte.size());
        writePngChunk (out, "tRNS", alphas.data(), alphas.size());
    }
    if (options.addTrns && options.colour == PngColour::rgb8)
    {
        const auto* p = picture.pixel (0, 0);
        // Two bytes per channel with the high byte 0, as the PNG standard asks. Decoders treat
        // each pixel of the first pixel's colour as transparent; the picture needs at least one
        // pixel.
        const std::uint8_t key[6] { 0, p[0], 0, p[1], 0, p[2] };
        writePngChunk (out, "tRNS", key, sizeof key);
    }

    std::vector<std::uint8_t> raw;
    if (options.adam7)
        for (const auto& pass : kAdam7)
            appendPass (raw, picture, pass, options.colour, palette);
    else
        appendPass (raw, picture, kWhole, options.colour, palette);
    // 0xA5 cannot begin a zlib stream, whose first byte has 8 in its low four bits. Length and
    // checksum are made from these bytes and match, so the failure comes at decompression.
    auto data = options.fault == PngFault::undecodableData ? std::vector<std::uint8_t> (raw.size(), 0xA5) : deflate (raw);

    const auto idatStart = out.getDataSize();
    writePngChunk (out, "IDAT", data.data(), data.size());
    juce::MemoryBlock bytes (out.getData(), out.getDataSize());
    auto* written = static_cast<std::uint8_t*> (bytes.getData());
    switch (options.fault)
    {
        // Keeps the length and type (8 bytes) and half of the data: of 20 data bytes 10 remain,
        // while the length field still says 20.
        case PngFault::truncatedChunk: bytes.setSize (idatStart + 8 + data.size() / 2); return bytes;
        // The length becomes at least 0x7F000000, within the PNG limit of 2^31 - 1 but beyond the
        // data present. The checksum does not cover it and still matches.
        case PngFault::chunkLongerThanFile: written[idatStart] = 0x7F; break;
        // The last byte belongs to IDAT's checksum only because IEND has not been added yet.
        case PngFault::wrongCrc: written[bytes.getSize() - 1] ^= 1; break;
        case PngFault::none:
        case PngFault::truncatedEnd:
        case PngFault::iendWithData:
        case PngFault::bytesAfterIend:
        case PngFault::noIend:
        case PngFault::undecodableData: break;
    }
    if (options.fault == PngFault::noIend)
        return bytes;
    {
        // Appends to bytes itself. JUCE trims the block to the written size when the stream is
        // destroyed, so this scope has to close before the block is cut or returned.
        juce::MemoryOutputStream tail (bytes, true);
        constexpr std::uint8_t kEndData[4] {};
        writePngChunk (tail, "IEND", kEndData, options.fault == PngFault::iendWithData ? sizeof kEndData : 0);
        if (options.fault == PngFault::bytesAfterIend)
            tail.writeByte (0);
    }
    if (options.fault == PngFault::truncatedEnd)
        bytes.setSize (bytes.getSize() - 6);
    return bytes;
}

juce::MemoryBlock writePngHeaderOnly (std::uint32_t width, std::uint32_t height)
{
    juce::MemoryOutputStream out;
    // Gives 33 bytes, the signature and one IHDR chunk. No pixels are needed, so the header can
    // state sizes too large to draw.
    writeSignatureAndHeader (out, width, height, {});
    return out.getMemoryBlock();
}
} // namespace tarvelo::skin::kit

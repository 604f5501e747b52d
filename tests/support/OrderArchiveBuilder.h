#pragma once

#include "content/integrity/Sha256Digests.h"
#include "content/integrity/Sha256Hasher.h"
#include "skin/LosslessOrderArchive.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>
#include <zlib.h>

#include <cstring>
#include <map>
#include <stdexcept>
#include <vector>

// Test order archives built in code: RGBA images cut into tiles (equal tiles stored once), each
// part open to alteration before writing, and a test-only opener that checks what decodeImage
// trusts (references below the tile count, tile ranges inside the payload) and throws otherwise.
// Layout: a 64-byte header ("QRVTILE\0", then little-endian u32 width, height, tile size, image
// count, tile count, u64 index offset, index length), the zlib tile streams, then the index:
// 48-byte tile records, the u32 reference table, and 64 hex characters of "rgbaSha256" per image.
namespace tarvelo::test
{
struct OrderArchiveTile
{
    int width = 0;
    int height = 0;
    juce::MemoryBlock compressed;
    std::array<std::uint8_t, 32> digest {};
};

struct RgbaImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // R, G, B, A rows top to bottom

    static RgbaImage pattern (int w, int h, int seed)
    {
        RgbaImage image { w, h, std::vector<std::uint8_t> (std::size_t (w) * std::size_t (h) * 4) };
        for (std::size_t i = 0; i < image.pixels.size(); i += 4)
        {
            const auto p = int (i / 4);
            const auto x = p % w, y = p / w;
            image.pixels[i] = std::uint8_t ((x / 7 + seed) * 37);
            image.pixels[i + 1] = std::uint8_t ((y / 5) * 11 + seed);
            image.pixels[i + 2] = std::uint8_t ((x / 9 + y / 9) * 3);
            image.pixels[i + 3] = 255;
        }
        return image;
    }
};

inline juce::MemoryBlock zlibCompress (const void* data, std::size_t numBytes)
{
    auto bound = compressBound (uLong (numBytes));
    juce::MemoryBlock out (bound);
    if (compress2 (static_cast<Bytef*> (out.getData()), &bound, static_cast<const Bytef*> (data), uLong (numBytes), 6) != Z_OK)
        throw std::runtime_error ("zlib compression failed");
    out.setSize (bound);
    return out;
}

inline std::array<std::uint8_t, 32> rawSha256 (const void* data, std::size_t numBytes)
{
    state::Sha256Hasher hasher;
    hasher.feed (data, numBytes);
    return hasher.finish();
}

class OrderArchiveBuilder
{
public:
    int width = 0, height = 0, tileSize = 0;
    std::vector<OrderArchiveTile> tiles;
    std::vector<std::vector<std::uint32_t>> references; // per image, per slot
    std::vector<juce::String> imageRgbaSha256;

    OrderArchiveBuilder (int w, int h, int tile) : width (w), height (h), tileSize (tile) {}

    int tilesPerRow() const { return (width + tileSize - 1) / tileSize; }
    int tilesPerImage() const { return tilesPerRow() * ((height + tileSize - 1) / tileSize); }

    void addImage (const RgbaImage& image)
    {
        std::vector<std::uint32_t> slots;
        for (int s = 0; s < tilesPerImage(); ++s)
        {
            const auto left = tileSize * (s % tilesPerRow()), top = tileSize * (s / tilesPerRow());
            const auto w = std::min (tileSize, width - left), h = std::min (tileSize, height - top);
            std::vector<std::uint8_t> pixels;
            for (int row = 0; row < h; ++row)
            {
                const auto* start = image.pixels.data() + (std::size_t (top + row) * std::size_t (width) + std::size_t (left)) * 4;
                pixels.insert (pixels.end(), start, start + std::size_t (w) * 4);
            }
            slots.push_back (tileFor (w, h, pixels));
        }
        references.push_back (std::move (slots));
        imageRgbaSha256.push_back (state::sha256Hex (image.pixels.data(), image.pixels.size()));
    }

    // Replaces one stored tile's stream with these pixels, keeping its recorded size and digest.
    void recompressTile (std::uint32_t tile, const std::vector<std::uint8_t>& pixels)
    {
        tiles[tile].compressed = zlibCompress (pixels.data(), pixels.size());
    }

    juce::MemoryBlock bytes() const
    {
        juce::MemoryOutputStream payload;
        std::vector<std::uint64_t> offsets;
        for (const auto& t : tiles)
        {
            offsets.push_back (64 + payload.getDataSize());
            payload.write (t.compressed.getData(), t.compressed.getSize());
        }
        juce::MemoryOutputStream index;
        for (std::size_t i = 0; i < tiles.size(); ++i)
        {
            index.writeInt64 (juce::int64 (offsets[i]));
            index.writeInt (int (tiles[i].compressed.getSize()));
            index.writeShort (short (tiles[i].width));
            index.writeShort (short (tiles[i].height));
            index.write (tiles[i].digest.data(), 32);
        }
        for (const auto& image : references)
            for (auto r : image)
                index.writeInt (int (r));
        for (const auto& hash : imageRgbaSha256)
            index.write (hash.toRawUTF8(), 64);

        juce::MemoryOutputStream out;
        out.write ("QRVTILE", 8);
        for (auto v : { width, height, tileSize, int (references.size()), int (tiles.size()) })
            out.writeInt (v);
        out.writeInt64 (juce::int64 (64 + payload.getDataSize()));
        out.writeInt64 (juce::int64 (index.getDataSize()));
        out.writeRepeatedByte (0, 64 - out.getDataSize());
        out << payload.getMemoryBlock() << index.getMemoryBlock();
        return out.getMemoryBlock();
    }

    skin::native::LosslessOrderArchive write (const juce::File& file) const
    {
        const auto data = bytes();
        if (! file.replaceWithData (data.getData(), data.getSize()))
            throw std::runtime_error ("order archive not written");
        return openTestOrderArchive (file);
    }

    // The opener's checks; a fixture whose archive would make decodeImage read out of bounds throws.
    static skin::native::LosslessOrderArchive openTestOrderArchive (const juce::File& file)
    {
        juce::MemoryBlock data;
        if (! file.loadFileAsData (data) || data.getSize() < 64 || std::memcmp (data.getData(), "QRVTILE", 8) != 0)
            throw std::runtime_error ("not a test order archive");
        const auto* bytes = static_cast<const std::uint8_t*> (data.getData());
        auto u32 = [bytes] (std::size_t at) { return juce::ByteOrder::littleEndianInt (bytes + at); };
        skin::native::LosslessOrderArchive archive;
        archive.archiveFile = file;
        archive.canvasWidth = int (u32 (8));
        archive.canvasHeight = int (u32 (12));
        archive.tileSize = int (u32 (16));
        const auto imageCount = std::size_t (u32 (20));
        archive.tileCount = std::size_t (u32 (24));
        archive.indexOffset = juce::ByteOrder::littleEndianInt64 (bytes + 28);
        archive.indexLength = juce::ByteOrder::littleEndianInt64 (bytes + 36);
        archive.tilesPerRow = (archive.canvasWidth + archive.tileSize - 1) / archive.tileSize;
        archive.tilesPerImage = archive.tilesPerRow * ((archive.canvasHeight + archive.tileSize - 1) / archive.tileSize);
        archive.tileRecordsPosition = 0;
        archive.tileReferencesPosition = archive.tileCount * skin::native::LosslessOrderArchive::kTileRecordBytes;
        const auto digestsPosition = archive.tileReferencesPosition + imageCount * std::size_t (archive.tilesPerImage) * 4;
        if (archive.indexOffset < 64 || archive.indexOffset + archive.indexLength != data.getSize()
            || digestsPosition + imageCount * 64 != archive.indexLength)
            throw std::runtime_error ("test order archive index out of place");
        archive.indexBytes = juce::MemoryBlock (bytes + archive.indexOffset, archive.indexLength);
        const auto* index = bytes + archive.indexOffset;
        for (std::size_t t = 0; t < archive.tileCount; ++t)
        {
            const auto* record = index + t * skin::native::LosslessOrderArchive::kTileRecordBytes;
            const auto offset = juce::ByteOrder::littleEndianInt64 (record);
            if (offset < 64 || offset + juce::ByteOrder::littleEndianInt (record + 8) > archive.indexOffset)
                throw std::runtime_error ("test order archive tile range outside the payload");
        }
        for (std::size_t r = 0; r < imageCount * std::size_t (archive.tilesPerImage); ++r)
            if (juce::ByteOrder::littleEndianInt (index + archive.tileReferencesPosition + 4 * r) >= archive.tileCount)
                throw std::runtime_error ("test order archive tile reference out of range");
        for (std::size_t i = 0; i < imageCount; ++i)
            archive.imageRgbaSha256.push_back (juce::String (reinterpret_cast<const char*> (index + digestsPosition + 64 * i), 64));
        return archive;
    }

private:
    std::uint32_t tileFor (int w, int h, const std::vector<std::uint8_t>& pixels)
    {
        const auto key = std::make_tuple (w, h, pixels);
        if (const auto found = stored.find (key); found != stored.end())
            return found->second;
        tiles.push_back ({ w, h, zlibCompress (pixels.data(), pixels.size()), rawSha256 (pixels.data(), pixels.size()) });
        return stored[key] = std::uint32_t (tiles.size() - 1);
    }

    std::map<std::tuple<int, int, std::vector<std::uint8_t>>, std::uint32_t> stored;
};
} // namespace tarvelo::test

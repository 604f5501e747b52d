/*
 * Rebuilds one image of an opened archive, tile by tile, into an RGBA canvas and turns that into
 * an RGB image. decodeImage drives an ImageDecode through every slot in turn: the slot number
 * gives a tile reference, the reference gives a tile record, and the record gives the byte range
 * to read and inflate. A tile reaches the canvas only after its size, its inflated length and its
 * digest have matched. finish then proves the canvas as a whole, so it must come after the last
 * slot. The archive is only read here; the file handle and the buffers belong to the one call.
 */
#include "skin/LosslessOrderArchive.h"

#include "content/integrity/ContentTexts.h"
#include "content/integrity/Sha256Digests.h"
#include "content/integrity/Sha256Hasher.h"
#include "platform/PositionalFile.h"
#include "skin/OrderTileInflater.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tarvelo::skin::native
{
namespace
{
namespace text = orderArchiveText;

constexpr std::size_t kReadChunkBytes = 65536;

[[noreturn]] void fail (const char* message)
{
    throw std::runtime_error (message);
}

struct TileRecord
{
    std::uint64_t offset = 0;
    std::uint32_t length = 0;
    int width = 0;
    int height = 0;
    // Points into the archive's indexBytes, so it is valid only while that block lives unchanged.
    const std::uint8_t* digest = nullptr;
};

struct Slot
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

const std::uint8_t* indexAt (const LosslessOrderArchive& archive, std::size_t position)
{
    return static_cast<const std::uint8_t*> (archive.indexBytes.getData()) + position;
}

TileRecord tileRecordOf (const LosslessOrderArchive& archive, std::uint64_t imageIndex, int slot)
{
    // References are 4 bytes each, grouped by image. With 12 tiles per image, slot 5 of image 2
    // lies 4 * (2 * 12 + 5) = 116 bytes after the first reference.
    const auto referencePosition = archive.tileReferencesPosition
                                   + 4 * (std::size_t (imageIndex) * std::size_t (archive.tilesPerImage) + std::size_t (slot));
    // The assertions here act in debug builds only; in a release build these bounds rest on the
    // checks made at opening.
    jassert (referencePosition + 4 <= archive.indexBytes.getSize());
    const auto tile = juce::ByteOrder::littleEndianInt (indexAt (archive, referencePosition));
    jassert (tile < archive.tileCount);

    // A record holds the offset (8 bytes), the length (4), the width and height (2 each) and a raw
    // 32-byte SHA-256, 48 bytes together.
    const auto* record = indexAt (archive, archive.tileRecordsPosition + tile * LosslessOrderArchive::kTileRecordBytes);
    TileRecord result;
    result.offset = juce::ByteOrder::littleEndianInt64 (record);
    result.length = juce::ByteOrder::littleEndianInt (record + 8);
    result.width = juce::ByteOrder::littleEndianShort (record + 12);
    result.height = juce::ByteOrder::littleEndianShort (record + 14);
    result.digest = record + 16;
    jassert (result.offset + result.length <= archive.indexOffset);
    return result;
}

// Slots in the last column and row are cut at the canvas edge. On a canvas 300 wide with tiles of
// 128 there are 3 per row, and slot 2 starts at 256 with a width of 44.
Slot slotOf (const LosslessOrderArchive& archive, int slot)
{
    Slot result;
    result.left = archive.tileSize * (slot % archive.tilesPerRow);
    result.top = archive.tileSize * (slot / archive.tilesPerRow);
    result.width = std::min (archive.tileSize, archive.canvasWidth - result.left);
    result.height = std::min (archive.tileSize, archive.canvasHeight - result.top);
    return result;
}

void throwIfObsolete (const state::CancelCheck& cancel)
{
    if (state::cancelRequested (cancel))
        fail (text::kObsoleteRequest);
}

// Decoding state of one call: the file, and the reused input, tile and canvas buffers.
class ImageDecode
{
public:
    ImageDecode (const LosslessOrderArchive& a, std::uint64_t index)
        : archive (a), imageIndex (index), file (a.archiveFile)
    {
        const auto needed = archive.indexOffset + archive.indexLength;
        // The negative size is tested before the cast, which would turn it into a huge length that
        // passes.
        if (! file.isOpen() || file.size() < 0 || std::uint64_t (file.size()) < needed)
            fail (text::kPayloadTruncated);
        const auto tileBytes = std::size_t (archive.tileSize) * std::size_t (archive.tileSize) * 4;
        input.allocate (kReadChunkBytes, false);
        // The spare byte gives a stream that is longer than its tile room to show it, instead of
        // ending exactly at the full size.
        tile.allocate (tileBytes + 1, false);
        // Not cleared: the slots cover the whole canvas, so every byte is written once all of them
        // are decoded.
        canvas.allocate (canvasBytes(), false);
    }

    void decodeSlot (int slotNumber)
    {
        const auto slot = slotOf (archive, slotNumber);
        const auto record = tileRecordOf (archive, imageIndex, slotNumber);
        // Tile rows are packed at the tile's own width, so a full 128-pixel tile cannot stand in
        // for an edge slot of 44.
        if (record.width != slot.width || record.height != slot.height)
            fail (text::kTileGeometryDiffers);

        const auto pixelBytes = std::size_t (slot.width) * std::size_t (slot.height) * 4;
        inflateTile (record, pixelBytes);
        checkTileDigest (record, pixelBytes);
        copyIntoCanvas (slot);
    }

    juce::Image finish() const
    {
        // The digest covers all four channels, so it is taken from the canvas before the alpha is
        // dropped.
        if (state::sha256Hex (canvas.get(), canvasBytes()) != archive.entries[std::size_t (imageIndex)].rgbaSha256)
            fail (text::kImageHashMismatch);

        juce::Image image (juce::Image::RGB, archive.canvasWidth, archive.canvasHeight, false, juce::SoftwareImageType());
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
        bool opaque = true;
        for (int y = 0; y < archive.canvasHeight; ++y)
        {
            const auto* source = canvas.get() + std::size_t (y) * std::size_t (archive.canvasWidth) * 4;
            for (int x = 0; x < archive.canvasWidth; ++x, source += 4)
            {
                pixels.setPixelColour (x, y, juce::Colour (source[0], source[1], source[2]));
                // The RGB image cannot hold alpha, so one pixel below 255 anywhere rejects the
                // whole image after the loop.
                opaque = opaque && source[3] == 255;
            }
        }
        if (! opaque)
            fail (text::kBackgroundNotOpaque);
        return image;
    }

private:
    std::size_t canvasBytes() const
    {
        return std::size_t (archive.canvasWidth) * std::size_t (archive.canvasHeight) * 4;
    }

    void inflateTile (const TileRecord& record, std::size_t pixelBytes)
    {
        if (! inflater.start (tile.get(), pixelBytes + 1))
            fail (text::kInvalidCompressedTile);
        // A tile of 150000 bytes is read as 65536, 65536 and 18928, so the input buffer never has
        // to grow with the tile.
        for (std::uint64_t done = 0; done < record.length;)
        {
            const auto chunk = std::size_t (std::min<std::uint64_t> (kReadChunkBytes, record.length - done));
            if (file.readAt (record.offset + done, input.get(), chunk) != chunk)
                fail (text::kPayloadTruncated);
            done += chunk;
            // A false return only ends the reading. Whether the tile is complete is decided by
            // finishedWith below, for this exit as for the normal one.
            if (! inflater.feed (input.get(), chunk))
                break;
        }
        if (! inflater.finishedWith (pixelBytes))
            fail (text::kInvalidCompressedTile);
    }

    void checkTileDigest (const TileRecord& record, std::size_t pixelBytes) const
    {
        state::Sha256Hasher hasher;
        hasher.feed (tile.get(), pixelBytes);
        const auto digest = hasher.finish();
        if (std::memcmp (digest.data(), record.digest, digest.size()) != 0)
            fail (text::kTilePixelHashMismatch);
    }

    void copyIntoCanvas (const Slot& slot)
    {
        const auto rowBytes = std::size_t (slot.width) * 4;
        // Tile rows are contiguous but canvas rows are a full canvas apart. For a slot at left
        // 256, top 128 on a canvas 300 wide, row 1 goes to byte (129 * 300 + 256) * 4 = 155824.
        for (int row = 0; row < slot.height; ++row)
            std::memcpy (canvas.get() + (std::size_t (slot.top + row) * std::size_t (archive.canvasWidth) + std::size_t (slot.left)) * 4,
                         tile.get() + std::size_t (row) * rowBytes,
                         rowBytes);
    }

    // Held by reference, so the archive must outlive the decode.
    const LosslessOrderArchive& archive;
    const std::uint64_t imageIndex;
    const platform::PositionalFile file;
    OrderTileInflater inflater;
    juce::HeapBlock<std::uint8_t> input, tile, canvas;
};
} // namespace

juce::Image LosslessOrderArchive::decodeImage (std::uint64_t imageIndex, const state::CancelCheck& cancel) const
{
    // Tested before anything else because the lookups by image index have no check of their own in
    // a release build. An archive built by the default constructor has no entries, so every index
    // fails here.
    if (imageIndex >= entries.size())
        fail (text::kImageIndexOutOfRange);
    throwIfObsolete (cancel);

    ImageDecode decode (*this, imageIndex);
    for (int slot = 0; slot < tilesPerImage; ++slot)
    {
        throwIfObsolete (cancel);
        decode.decodeSlot (slot);
    }
    return decode.finish();
}
} // namespace tarvelo::skin::native

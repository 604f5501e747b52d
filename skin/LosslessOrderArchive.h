#pragma once

#include "content/integrity/ContentCancellation.h"

#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// An opened "QRVTILE" order archive: square tiles stored as zlib streams, and per image the tile
// that fills each of its row-major slots. The opener has checked every value below: every tile
// reference is below tileCount and every tile's byte range lies in the payload before the index.
namespace tarvelo::skin::native
{
struct LosslessOrderArchive
{
    static constexpr std::size_t kTileRecordBytes = 48;

    juce::File archiveFile;
    int canvasWidth = 0;
    int canvasHeight = 0;
    int tileSize = 0;
    int tilesPerRow = 0;
    int tilesPerImage = 0;
    std::uint64_t indexOffset = 0;
    std::uint64_t indexLength = 0;
    juce::MemoryBlock indexBytes;           // the whole index, from indexOffset to the end of the file
    std::size_t tileRecordsPosition = 0;    // in indexBytes: tileCount records of kTileRecordBytes
    std::size_t tileCount = 0;
    std::size_t tileReferencesPosition = 0; // in indexBytes: tilesPerImage little-endian u32 per image
    std::vector<juce::String> imageRgbaSha256; // per image, in archive order

    // Rebuilds one image from its tiles, proving each tile and the whole RGBA canvas against their
    // digests; the result is a software RGB image of the canvas size. Reads the file itself, so
    // calls for different images may run at once. Throws std::runtime_error with the order
    // archive texts; "Obsolete order archive request" when the cancel check turns true, polled at
    // the start and before every tile. [any thread]
    juce::Image decodeImage (std::uint64_t imageIndex, const state::CancelCheck& cancel) const;
};
} // namespace tarvelo::skin::native

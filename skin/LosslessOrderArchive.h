#pragma once

#include "content/integrity/ContentCancellation.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// An opened "QRVTILE" order archive: square tiles stored as zlib streams, and per image the tile
// that fills each of its row-major slots. The opening constructor has checked every value below:
// every tile reference is below tileCount, every tile's byte range lies in the payload before the
// index and no tile is larger than tileSize. Opening reads the 64-byte header and the index only,
// through reads at offsets (never a mapping, which a file truncated by another process turns into
// a signal); no tile payload is read until decodeImage.
namespace tarvelo::skin::native
{
struct LosslessOrderArchive
{
    static constexpr std::size_t kHeaderBytes = 64;
    static constexpr std::size_t kTileRecordBytes = 48;

    // One image of the archive, in metadata order: the effect index at each rack position from
    // the left, the SHA-256 of the baseline PNG it was made from, the SHA-256 of its RGBA bytes,
    // and its skin (empty in version 1).
    struct Entry
    {
        std::array<int, 5> engineOrder {};
        juce::String sourceSha256;
        juce::String rgbaSha256;
        juce::String skin;
    };

    LosslessOrderArchive() = default;

    // Opens and validates the archive: the index must have the expected digest (64 lower-case hex
    // digits) and the metadata the expected canvas. Throws std::runtime_error with the order
    // archive texts; "Obsolete order archive request" when the cancel check turns true, polled at
    // the start and before every 1024th tile record. [a loading worker]
    LosslessOrderArchive (const juce::File& file, const juce::String& expectedIndexSha256, int expectedWidth,
                          int expectedHeight, const state::CancelCheck& cancel);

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
    std::vector<Entry> entries;             // per image, in archive order

    // Rebuilds one image from its tiles, proving each tile and the whole RGBA canvas against their
    // digests (the entry's rgbaSha256); the result is a software RGB image of the canvas size. Reads the file itself, so
    // calls for different images may run at once. Throws std::runtime_error with the order
    // archive texts; "Obsolete order archive request" when the cancel check turns true, polled at
    // the start and before every tile. [any thread]
    juce::Image decodeImage (std::uint64_t imageIndex, const state::CancelCheck& cancel) const;
};
} // namespace tarvelo::skin::native

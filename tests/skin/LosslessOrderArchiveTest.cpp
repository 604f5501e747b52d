/*
 * Checks how decodeImage() rebuilds an image from its tiles and which message it gives when
 * something does not match. Most tests alter the builder held by a Fixture, then let
 * failureOfDecode() write the archive and decode from it, so edits must come before that call. The
 * canvas of 100 x 70 with tiles of 64 gives two columns and two rows, with the right and bottom
 * tiles cut short. Both images share the last tile, which lets the tests tell tile failures from
 * image failures.
 */
#include "content/integrity/ContentTexts.h"
#include "support/FailureText.h"
#include "support/OrderArchiveBuilder.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
using namespace tarvelo;
using test::OrderArchiveBuilder;
using test::RgbaImage;
namespace text = skin::orderArchiveText;

constexpr int kWidth = 100, kHeight = 70, kTile = 64;

struct Fixture
{
    test::ScopedTempFolder folder;
    // Members are initialised in this order: file needs folder, and the two references below need
    // images.
    juce::File file = folder.file ("order.qrvtile");
    test::ImagesSharingTheLastTile images { kWidth, kHeight, kTile };
    RgbaImage& first = images.first;
    RgbaImage& second = images.second;
    OrderArchiveBuilder builder { kWidth, kHeight, kTile };

    Fixture()
    {
        builder.addImage (first);
        builder.addImage (second);
    }

    // Writes the file afresh on each call, so one fixture can be edited and decoded several times.
    // An empty string means that the decode succeeded.
    std::string failureOfDecode (std::uint64_t image, state::CancelCheck cancel = {})
    {
        const auto archive = builder.write (file);
        return test::failureOf ([&] { archive.decodeImage (image, cancel); });
    }
};

// The source has four bytes per pixel and the image is RGB, so alpha is not compared here. A
// failed ASSERT leaves only this helper, not the calling test.
void expectPixelsOf (const juce::Image& image, const RgbaImage& source)
{
    ASSERT_EQ (image.getFormat(), juce::Image::RGB);
    ASSERT_EQ (image.getWidth(), source.width);
    ASSERT_EQ (image.getHeight(), source.height);
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x)
        {
            const auto* p = source.pixels.data() + (std::size_t (y) * std::size_t (source.width) + std::size_t (x)) * 4;
            ASSERT_EQ (image.getPixelAt (x, y), juce::Colour (p[0], p[1], p[2])) << x << "," << y;
        }
}

TEST (LosslessOrderArchive, RebuildsEachImageFromRowMajorSlotsCutAtTheEdges)
{
    Fixture f;
    const auto archive = f.builder.write (f.file);
    EXPECT_EQ (archive.tilesPerImage, 4);
    EXPECT_EQ (archive.tileCount, 7u) << "the shared edge tile is stored once";
    // The right column is 100 - 64 = 36 wide and the bottom row 70 - 64 = 6 high. Two images of 4
    // slots with one tile in common make 7 stored tiles.
    const std::vector<std::pair<int, int>> sizes { { 64, 64 }, { 36, 64 }, { 64, 6 }, { 36, 6 } };
    for (std::size_t s = 0; s < sizes.size(); ++s)
    {
        EXPECT_EQ (f.builder.tiles[f.builder.references[0][s]].width, sizes[s].first);
        EXPECT_EQ (f.builder.tiles[f.builder.references[0][s]].height, sizes[s].second);
    }
    expectPixelsOf (archive.decodeImage (0, {}), f.first);
    expectPixelsOf (archive.decodeImage (1, {}), f.second);
}

TEST (LosslessOrderArchive, FullSizeRecordInAnEdgeSlotIsRefused)
{
    // Slot 0 is left out because 64 x 64 is its proper size.
    for (const auto slot : { 1, 2, 3 })
    {
        Fixture f;
        auto& tile = f.builder.tiles[f.builder.references[0][std::size_t (slot)]];
        tile.width = kTile;
        tile.height = kTile;
        EXPECT_EQ (f.failureOfDecode (0), text::kTileGeometryDiffers) << slot;
    }
}

TEST (LosslessOrderArchive, TileInflatingToOtherThanItsSizeIsInvalid)
{
    const auto tile = [] (const Fixture& f) { return f.builder.references[0][1]; };
    for (const int delta : { +1, -1 })
    {
        Fixture f;
        const auto& stored = f.builder.tiles[tile (f)];
        // Slot 1 is 36 x 64, so 9216 bytes are due and the two rounds supply 9217 and 9215.
        std::vector<std::uint8_t> pixels (std::size_t (stored.width * stored.height * 4 + delta), 255);
        f.builder.recompressTile (tile (f), pixels);
        EXPECT_EQ (f.failureOfDecode (0), text::kInvalidCompressedTile) << delta;
    }
    Fixture f;
    auto& compressed = f.builder.tiles[tile (f)].compressed;
    compressed.setSize (compressed.getSize() - 4); // unfinished stream: no checksum trailer
    EXPECT_EQ (f.failureOfDecode (0), text::kInvalidCompressedTile);
    Fixture g;
    g.builder.tiles[tile (g)].compressed = juce::MemoryBlock ("not zlib", 8);
    EXPECT_EQ (g.failureOfDecode (0), text::kInvalidCompressedTile);
}

TEST (LosslessOrderArchive, AlteredTileDigestFailsEveryImageSharingTheTile)
{
    Fixture f;
    const auto shared = f.builder.references[0][3];
    ASSERT_EQ (shared, f.builder.references[1][3]);
    f.builder.tiles[shared].digest[17] ^= 1;
    EXPECT_EQ (f.failureOfDecode (0), text::kTilePixelHashMismatch);
    EXPECT_EQ (f.failureOfDecode (1), text::kTilePixelHashMismatch);
}

TEST (LosslessOrderArchive, WrongImageDigestIsAReconstructionMismatch)
{
    Fixture f;
    // Every tile still matches its own digest, so only the check of the assembled image can fail.
    // Image 0 keeps its digest and still decodes.
    f.builder.imageRgbaSha256[1] = f.builder.imageRgbaSha256[0];
    EXPECT_EQ (f.failureOfDecode (1), text::kImageHashMismatch);
    EXPECT_EQ (f.failureOfDecode (0), "");
}

TEST (LosslessOrderArchive, OnePixelOfAlpha254IsNotOpaque)
{
    test::ScopedTempFolder folder;
    auto image = RgbaImage::pattern (kWidth, kHeight, 3);
    // This is the alpha byte of pixel (71, 33). It changes before addImage(), so the digests
    // describe the altered image and the opacity check is reached.
    image.pixels[(33 * kWidth + 71) * 4 + 3] = 254;
    OrderArchiveBuilder builder (kWidth, kHeight, kTile);
    builder.addImage (image);
    const auto archive = builder.write (folder.file ("a"));
    EXPECT_EQ (test::failureOf ([&] { archive.decodeImage (0, {}); }), text::kBackgroundNotOpaque);
}

TEST (LosslessOrderArchive, IndexEqualToTheImageCountIsOutOfRange)
{
    Fixture f;
    EXPECT_EQ (f.failureOfDecode (2), text::kImageIndexOutOfRange);
}

TEST (LosslessOrderArchive, CancelAtTheStartOrMidLoopStopsBeforeTheNextTile)
{
    // Call 1 is the poll at the start, call 2 comes before the first tile, and 4 and 5 before the
    // third and fourth.
    for (const int cancelAtCall : { 1, 2, 4, 5 })
    {
        Fixture f;
        int calls = 0;
        EXPECT_EQ (f.failureOfDecode (0, [&] { return ++calls >= cancelAtCall; }), text::kObsoleteRequest) << cancelAtCall;
        EXPECT_EQ (calls, cancelAtCall) << "no tile after the cancel";
    }
    Fixture f;
    int calls = 0;
    EXPECT_EQ (f.failureOfDecode (0, [&] { ++calls; return false; }), "");
    EXPECT_EQ (calls, 5) << "polled at the start and before each of four tiles";
}

TEST (LosslessOrderArchive, FileTruncatedBeforeOrDuringTheCallIsTruncatedPayload)
{
    Fixture f;
    const auto archive = f.builder.write (f.file);
    // The lost byte is the last of the index, not part of a tile, yet the decode is still refused.
    ASSERT_EQ (::truncate (f.file.getFullPathName().toRawUTF8(), off_t (f.file.getSize() - 1)), 0);
    EXPECT_EQ (test::failureOf ([&] { archive.decodeImage (0, {}); }), text::kPayloadTruncated);

    // Truncated to the header between the first two tiles: the next tile's range reads short.
    const auto intact = f.builder.write (f.file);
    int calls = 0;
    const auto truncateAfterFirstTile = [&] {
        // Calls 1 and 2 are the start and the first tile, so call 3 falls just before the second
        // tile is read.
        if (++calls == 3)
            EXPECT_EQ (::truncate (f.file.getFullPathName().toRawUTF8(), 64), 0);
        return false;
    };
    EXPECT_EQ (test::failureOf ([&] { intact.decodeImage (0, truncateAfterFirstTile); }), text::kPayloadTruncated);

    f.file.deleteFile();
    EXPECT_EQ (test::failureOf ([&] { intact.decodeImage (0, {}); }), text::kPayloadTruncated);
}
} // namespace

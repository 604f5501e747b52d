/*
 * Checks what the LosslessOrderArchive constructor accepts, which message it gives for each
 * defect, and what it stores once open. An Opening builds a correct archive of two images; a test
 * edits its builder, expected values or hooks and then calls open(), which writes the file,
 * applies the hooks and constructs the archive. The table in refusalCases() feeds a parameterised
 * test that runs one edit per case. The remaining tests cover polling for cancellation, the stored
 * positions and entries, and the fact that tile payloads stay unread until an image is decoded.
 */
#include "content/integrity/ContentTexts.h"
#include "support/CaseName.h"
#include "support/FailureText.h"
#include "support/OrderArchiveBuilder.h"
#include "support/ScopedTempFolder.h"
#include "support/ScopedWatchdog.h"
#include "tools/skinkit/ArtPackageWriter.h"
#include "tools/skinkit/KitDigests.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace
{
using namespace tarvelo;
using skin::native::LosslessOrderArchive;
using test::OrderArchiveBuilder;
using test::RgbaImage;
namespace text = skin::orderArchiveText;
namespace kit = skin::kit;

constexpr int kWidth = 100, kHeight = 70, kTile = 64;

// A kit-written archive of two images sharing their bottom-right tile, opened as a loader would.
struct Opening
{
    test::ScopedTempFolder folder;
    juce::File file = folder.file ("order.qrvtile");
    test::ImagesSharingTheLastTile images { kWidth, kHeight, kTile };
    const RgbaImage& first = images.first;
    const RgbaImage& second = images.second;
    OrderArchiveBuilder builder { kWidth, kHeight, kTile };
    // What the loader asks for, kept apart from what the builder writes, so that a test can make
    // the two disagree.
    int expectedWidth = kWidth, expectedHeight = kHeight;
    // Receives the digest of the index as written and returns the one to ask for. By default they
    // are the same.
    std::function<juce::String (const juce::String&)> expectedDigest = [] (const juce::String& written) { return written; };
    // Runs on the finished file, for damage that the builder cannot express, such as a missing or
    // shortened file.
    std::function<void (const juce::File&)> afterWrite = [] (const juce::File&) {};

    Opening()
    {
        builder.addImage (first);
        builder.addImage (second);
    }

    // The order matters: afterWrite sees the file as the builder left it, the metadata patch then
    // replaces the digest, and expectedDigest is applied to that final digest. Edits to the
    // builder must therefore be made before this call.
    LosslessOrderArchive open (const state::CancelCheck& cancel = {})
    {
        auto digest = builder.writeFile (file);
        afterWrite (file);
        if (metadataByte)
            digest = patchMetadataByte (metadataByte->first, metadataByte->second);
        return LosslessOrderArchive (file, expectedDigest (digest), expectedWidth, expectedHeight, cancel);
    }

    // A byte of the metadata text replaced after writing (for bytes no text can hold), with the
    // header's index digest made to match; returns that digest.
    std::optional<std::pair<int, std::uint8_t>> metadataByte;

    // Because the header and the returned digest both match the patched index, opening gets past
    // the digest checks and reaches the metadata itself. position counts bytes from the start of
    // the text and must lie inside it. Callers take it from indexOf(), which counts characters, so
    // the text before it must use one byte per character.
    juce::String patchMetadataByte (int position, std::uint8_t value) const
    {
        juce::MemoryBlock data;
        EXPECT_TRUE (file.loadFileAsData (data));
        auto* bytes = static_cast<std::uint8_t*> (data.getData());
        // The header holds the index offset as a little-endian 64-bit number at byte 16.
        const auto indexOffset = std::size_t (juce::ByteOrder::littleEndianInt64 (bytes + 16));
        // The index starts with a 4-byte metadata length, so text byte 0 is at indexOffset + 4.
        bytes[indexOffset + 4 + std::size_t (position)] = value;
        // The digest covers the index from its first byte to the end of the file, so it has to be
        // taken after the byte is replaced.
        const auto digest = kit::sha256Of (bytes + indexOffset, data.getSize() - indexOffset);
        juce::MemoryBlock raw;
        raw.loadFromHexString (digest);
        // The header keeps the digest as 32 raw bytes at offset 32, not as 64 hex digits.
        std::memcpy (bytes + 32, raw.getData(), 32);
        EXPECT_TRUE (file.replaceWithData (data.getData(), data.getSize()));
        return digest;
    }

    std::string failure() { return test::failureOf ([this] { open(); }); }

    // Images of the same picture up to count, each another order (or skin).
    void imagesUpTo (int count)
    {
        // The builder keeps one list of references per image, so their number is the image count.
        // It starts at 2, and imagesUpTo (120) adds 118 more. A count already reached adds
        // nothing.
        while (int (builder.references.size()) < count)
            builder.addImage (first);
    }

    // Payloads lie back to back after the header, so a record starts where the sizes before it add
    // up to. Record 0 gives kHeaderBytes, and passing the number of tiles gives the end of the
    // last payload.
    std::uint64_t payloadOffsetOf (std::size_t record) const
    {
        std::uint64_t offset = LosslessOrderArchive::kHeaderBytes;
        for (std::size_t r = 0; r < record; ++r)
            offset += builder.tiles[r].compressed.getSize();
        return offset;
    }
};

// One row of the table. edit runs before anything is written, so it either changes the builder or
// installs a hook for open() to use later.
struct RefusalCase
{
    const char* name;
    std::function<void (Opening&)> edit;
    const char* message; // nullptr: opens
};

// MemoryBlock copies the byte, so pointing at the parameter is fine after the return.
juce::MemoryBlock oneByte (std::uint8_t value)
{
    return juce::MemoryBlock (&value, 1);
}

// Grows the metadata to an exact size with spaces before a closing brace that starts a line, which
// leaves the JSON meaning the same. bytes must not be below the current size. With 1000 bytes of
// text and a target of 262144, it inserts 261144 spaces.
void padMetadataTo (Opening& o, int bytes)
{
    const auto current = int (o.builder.metadataText().getNumBytesAsUTF8());
    o.builder.replaceText ("\n}", juce::String::repeatedString (" ", bytes - current) + "\n}");
}

// Each refused row has to pass the checks that come before its own, or another message would
// appear. Rows with nullptr mark the accepted side of a limit: 262144 bytes of metadata open and
// 262145 do not, 120 images open in version 1 and 121 do not.
const std::vector<RefusalCase>& refusalCases()
{
    // A local static is built on the first call, so the table is ready even when the test suite is
    // instantiated during static initialisation.
    static const std::vector<RefusalCase> cases {
        { "as written", [] (Opening&) {}, nullptr },
        { "missing file", [] (Opening& o) { o.afterWrite = [] (const juce::File& f) { f.deleteFile(); }; }, text::kInvalidLength },
        { "63 bytes", [] (Opening& o) { o.afterWrite = [] (const juce::File& f) { kit::truncateFile (f, 63); }; }, text::kInvalidLength },
        { "a FIFO in its place",
          [] (Opening& o) {
              // Opening a FIFO for reading normally blocks until a writer appears, so the loader
              // must refuse it without waiting. The old file is deleted first because mkfifo fails
              // if the path exists.
              o.afterWrite = [] (const juce::File& f) {
                  f.deleteFile();
                  ASSERT_EQ (::mkfifo (f.getFullPathName().toRawUTF8(), 0600), 0);
              };
          },
          text::kInvalidLength },
        { "64 bytes", [] (Opening& o) { o.afterWrite = [] (const juce::File& f) { kit::truncateFile (f, 64); }; }, text::kInvalidIndexBounds },
        { "magic", [] (Opening& o) { o.builder.set ("header/magic", "QRVTILF"); }, text::kUnsupportedHeader },
        { "version 3", [] (Opening& o) { o.builder.set ("header/version", 3); }, text::kUnsupportedHeader },
        { "reserved word 1", [] (Opening& o) { o.builder.set ("header/reserved", 1); }, text::kUnsupportedHeader },
        { "index offset 63", [] (Opening& o) { o.builder.set ("header/indexOffset", 63); }, text::kInvalidIndexBounds },
        { "index length short of the file", [] (Opening& o) { o.afterWrite = [] (const juce::File& f) { f.appendText (" "); }; },
          text::kInvalidIndexBounds },
        { "upper-case expected digest",
          [] (Opening& o) { o.expectedDigest = [] (const juce::String& d) { return d.toUpperCase(); }; }, text::kIndexIdentityDiffers },
        { "expected digest of another index",
          [] (Opening& o) { o.expectedDigest = [] (const juce::String& d) { return d.replaceSection (0, 1, d[0] == 'a' ? "b" : "a"); }; },
          text::kIndexIdentityDiffers },
        { "index bytes changed under the right header digest",
          [] (Opening& o) { o.afterWrite = [] (const juce::File& f) { kit::patchFile (f, f.getSize() - 1, oneByte (0x7f)); }; },
          text::kIndexHashMismatch },
        { "metadata length 0", [] (Opening& o) { o.builder.set ("index/metadataLength", 0); }, text::kInvalidMetadataLength },
        { "metadata length beyond the index", [] (Opening& o) { o.builder.set ("index/metadataLength", 200000); },
          text::kInvalidMetadataLength },
        { "metadata of 262144 bytes", [] (Opening& o) { padMetadataTo (o, 262144); }, nullptr },
        { "metadata of 262145 bytes", [] (Opening& o) { padMetadataTo (o, 262145); }, text::kInvalidMetadataLength },
        { "another schema version", [] (Opening& o) { o.builder.set ("schema", "quorvane-lossless-order-prototype/v2"); },
          text::kUnsupportedSchema },
        { "metadata nested 300 deep",
          [] (Opening& o) { o.builder.replaceText ("\"tileSize\"", "\"deep\": " + kit::nestedArrays (300) + ", \"tileSize\""); },
          text::kUnsupportedSchema },
        { "metadata of broken UTF-8",
          [] (Opening& o) { o.metadataByte = { o.builder.metadataText().indexOf ("lossless"), std::uint8_t (0xC3) }; },
          text::kUnsupportedSchema },
        { "metadata holding a zero byte",
          [] (Opening& o) { o.metadataByte = { o.builder.metadataText().indexOf ("lossless"), std::uint8_t (0) }; },
          text::kUnsupportedSchema },
        { "metadata byte patched to what it was", [] (Opening& o) { o.metadataByte = { 0, std::uint8_t ('{') }; }, nullptr },
        { "text after the metadata object", [] (Opening& o) { o.builder.replaceText ("\n}", "\n} 0"); }, text::kUnsupportedSchema },
        { "metadata an array", [] (Opening& o) { o.builder.replaceText ("{", "[{"); o.builder.replaceText ("\n}", "\n}]"); },
          text::kUnsupportedSchema },
        { "canvas of one value", [] (Opening& o) { o.builder.set ("canvas", kit::integerArray ({ kWidth })); }, text::kInvalidCanvas },
        { "canvas width fractional", [] (Opening& o) { o.builder.set ("canvas/0", 100.5); }, text::kInvalidCanvas },
        { "canvas width beyond 32 bits", [] (Opening& o) { o.builder.set ("canvas/0", juce::int64 (1) << 32); }, text::kInvalidCanvas },
        { "canvas height as text", [] (Opening& o) { o.builder.set ("canvas/1", "70"); }, text::kInvalidCanvas },
        { "canvas 8192 x 2049 even when expected",
          [] (Opening& o) {
              // 8192 x 2049 is one row more than 8192 x 2048, which is 16777216 pixels. The
              // expected size is set to the same numbers, so the refusal cannot come from a
              // mismatch between the two.
              o.builder.set ("canvas", kit::integerArray ({ 8192, 2049 }));
              o.expectedWidth = 8192;
              o.expectedHeight = 2049;
          },
          text::kCanvasDiffers },
        { "canvas other than expected", [] (Opening& o) { o.expectedWidth = kWidth + 1; }, text::kCanvasDiffers },
        { "tileSize 48", [] (Opening& o) { o.builder.set ("tileSize", 48); }, text::kInvalidTileCounts },
        { "tileCount 0", [] (Opening& o) { o.builder.set ("tileCount", 0); }, text::kInvalidTileCounts },
        { "tileCount 1000001", [] (Opening& o) { o.builder.set ("tileCount", 1000001); }, text::kInvalidTileCounts },
        { "tileSize written as 64.0", [] (Opening& o) { o.builder.replaceText ("\"tileSize\": 64", "\"tileSize\": 64.0"); },
          text::kInvalidTileMetadata },
        { "tileCount true", [] (Opening& o) { o.builder.set ("tileCount", true); }, text::kInvalidTileMetadata },
        { "no images", [] (Opening& o) { o.builder.set ("images", juce::Array<juce::var>()); }, text::kInvalidImageCount },
        { "version 1 with 120 images", [] (Opening& o) { o.imagesUpTo (120); }, nullptr },
        { "version 1 with 121 images", [] (Opening& o) { o.imagesUpTo (121); }, text::kInvalidImageCount },
        { "version 2 with 239 images",
          [] (Opening& o) {
              // Five engines have 5 x 4 x 3 x 2 = 120 orders, and two skins make 240 images. This
              // case is one short of that, and the next valid case has exactly 240.
              o.builder.version = 2;
              o.imagesUpTo (239);
          },
          text::kInvalidImageCount },
        { "version 2 with 240 images, each order once per skin",
          [] (Opening& o) {
              o.builder.version = 2;
              o.imagesUpTo (240);
          },
          nullptr },
        { "index length not that of its tables",
          [] (Opening& o) { o.builder.set ("tileCount", int (o.builder.tiles.size()) + 1); }, text::kIndexShapeDiffers },
        { "record of width 0", [] (Opening& o) { o.builder.tiles[0].width = 0; }, text::kInvalidTileRecord },
        { "record wider than the tile size", [] (Opening& o) { o.builder.tiles[0].width = kTile + 1; }, text::kInvalidTileRecord },
        { "record of height 0", [] (Opening& o) { o.builder.tiles[2].height = 0; }, text::kInvalidTileRecord },
        { "payload starting one byte late",
          [] (Opening& o) { o.builder.set ("records/1/offset", juce::int64 (o.payloadOffsetOf (1) + 1)); }, text::kInvalidTileRecord },
        { "payload of length 0", [] (Opening& o) { o.builder.set ("records/0/length", 0); }, text::kInvalidTileRecord },
        { "payload longer than w x h x 4 + 128",
          [] (Opening& o) {
              // The limit depends on the record's own size. A tile of 36 x 6 may take 864 + 128 =
              // 992 bytes, and this makes it 993. The payload itself grows, filled with zeros, so
              // its length and the offsets after it still agree.
              auto& tile = o.builder.tiles[3];
              tile.compressed.setSize (std::size_t (tile.width * tile.height * 4 + 129), true);
          },
          text::kInvalidTileRecord },
        { "payload running into the index",
          [] (Opening& o) {
              // Only the length in the record grows, not the payload, so the last record claims
              // the first byte of the index.
              const auto last = o.builder.tiles.size() - 1;
              o.builder.set ("records/" + juce::String (last) + "/length", juce::int64 (o.builder.tiles[last].compressed.getSize() + 1));
          },
          text::kInvalidTileRecord },
        { "last payload ending before the index",
          [] (Opening& o) {
              // The record is acceptable by itself, one byte shorter than its payload. The
              // unclaimed byte shows only when the end of the last payload is compared with the
              // start of the index, hence a different message.
              const auto last = o.builder.tiles.size() - 1;
              o.builder.set ("records/" + juce::String (last) + "/length", juce::int64 (o.builder.tiles[last].compressed.getSize() - 1));
          },
          text::kPayloadGap },
        { "engine order missing", [] (Opening& o) { o.builder.remove ("images/1/engineOrder"); }, text::kEngineOrderMissing },
        { "engine order of four values", [] (Opening& o) { o.builder.set ("images/0/engineOrder", kit::integerArray ({ 0, 1, 2, 3 })); },
          text::kEngineOrderMissing },
        { "engine order with a 5", [] (Opening& o) { o.builder.set ("images/0/engineOrder/4", 5); }, text::kInvalidEngineOrder },
        { "engine order with a repeat", [] (Opening& o) { o.builder.set ("images/0/engineOrder/4", 3); }, text::kInvalidEngineOrder },
        { "engine order with 4.0", [] (Opening& o) { o.builder.set ("images/0/engineOrder/4", 4.0); }, text::kInvalidEngineOrder },
        { "same order twice in version 1",
          [] (Opening& o) { o.builder.set ("images/1/engineOrder", kit::integerArray ({ 0, 1, 2, 3, 4 })); },
          text::kDuplicateEngineOrder },
        { "skin silver-console in version 1", [] (Opening& o) { o.builder.set ("images/0/skin", "silver-console"); }, text::kInvalidSkin },
        { "empty skin in version 1", [] (Opening& o) { o.builder.set ("images/0/skin", ""); }, nullptr },
        { "unknown skin in version 2",
          [] (Opening& o) {
              // Version 2 needs its 240 images first, or the image count would be refused before
              // any skin is looked at.
              o.builder.version = 2;
              o.imagesUpTo (240);
              o.builder.set ("images/7/skin", "oak-console");
          },
          text::kInvalidSkin },
        { "upper-case rgbaSha256",
          [] (Opening& o) { o.builder.set ("images/1/rgbaSha256", o.builder.imageRgbaSha256[1].toUpperCase()); }, text::kInvalidImageHash },
        { "sourceSha256 missing", [] (Opening& o) { o.builder.remove ("images/0/sourceSha256"); }, text::kInvalidImageHash },
        { "tile reference equal to tileCount",
          [] (Opening& o) { o.builder.references[1][2] = std::uint32_t (o.builder.tiles.size()); }, text::kInvalidTileReference },
        { "record that no reference names", [] (Opening& o) { o.builder.addUnnamedTiles (1); }, nullptr },
    };
    return cases;
}

class OrderArchiveOpeningRefusal : public testing::TestWithParam<RefusalCase>
{
};

TEST_P (OrderArchiveOpeningRefusal, OneEditOneMessage)
{
    // Guards against a case that never returns, such as a read that blocks on the FIFO.
    const test::ScopedWatchdog watchdog ("order archive opening", 30000);
    Opening o;
    GetParam().edit (o);
    // failure() gives an empty string when the archive opens. A null message is turned into one
    // here because std::string cannot be built from a null pointer.
    EXPECT_EQ (o.failure(), GetParam().message == nullptr ? std::string() : std::string (GetParam().message));
}

// GoogleTest accepts only letters, digits and underscores in these names and wants each to be
// unique, so the free text of a row goes through caseName().
INSTANTIATE_TEST_SUITE_P (Table, OrderArchiveOpeningRefusal, testing::ValuesIn (refusalCases()),
                          [] (const auto& info) { return test::caseName (info.param.name); });

TEST (OrderArchiveOpening, CancelIsAskedAtTheStartAndBeforeEvery1024thRecord)
{
    Opening o;
    // Brings the total to 3000 records. That lies between 2048 and 3072, so the poll at record
    // 2048 is the last one.
    o.builder.addUnnamedTiles (3000 - int (o.builder.tiles.size()));
    int calls = 0;
    EXPECT_EQ (test::failureOf ([&] { o.open ([&] { ++calls; return false; }); }), "");
    EXPECT_EQ (calls, 4) << "step 1, then records 0, 1024 and 2048";

    // Call 1 is the start, call 2 comes at record 0 and call 4 at record 2048. The count
    // afterwards shows that nothing is polled again once the answer was true.
    for (const int cancelAtCall : { 1, 2, 4 })
    {
        calls = 0;
        EXPECT_EQ (test::failureOf ([&] { o.open ([&] { return ++calls >= cancelAtCall; }); }), text::kObsoleteRequest) << cancelAtCall;
        EXPECT_EQ (calls, cancelAtCall);
    }
}

TEST (OrderArchiveOpening, FillsTheFieldsAndDecodesTheImagesItWasMadeFrom)
{
    Opening o;
    // Only the second image gets this value, 64 hex digits long, so finding it in entries[1] shows
    // that the digests are not mixed up between images.
    o.builder.imageSourceSha256[1] = juce::String::repeatedString ("ab", 32);
    const auto archive = o.open();
    const auto metadataLength = std::size_t (o.builder.metadataText().getNumBytesAsUTF8());
    EXPECT_EQ (archive.archiveFile, o.file);
    EXPECT_EQ (archive.canvasWidth, kWidth);
    EXPECT_EQ (archive.canvasHeight, kHeight);
    EXPECT_EQ (archive.tileSize, kTile);
    EXPECT_EQ (archive.tilesPerRow, 2);
    EXPECT_EQ (archive.tilesPerImage, 4);
    EXPECT_EQ (archive.tileCount, 7u) << "the shared edge tile is stored once";
    // Positions count from the start of the index: a 4-byte length, the text, 7 records of 48
    // bytes, then the references of 2 images with 4 slots of 4 bytes each. The records take 336
    // bytes and the references 32.
    EXPECT_EQ (archive.tileRecordsPosition, 4 + metadataLength);
    EXPECT_EQ (archive.tileReferencesPosition, 4 + metadataLength + 7 * 48);
    EXPECT_EQ (archive.indexLength, archive.tileReferencesPosition + 2 * 4 * 4);
    // The index reaches exactly to the end of the file.
    EXPECT_EQ (archive.indexOffset + archive.indexLength, std::uint64_t (o.file.getSize()));
    EXPECT_EQ (archive.indexBytes.getSize(), archive.indexLength);

    ASSERT_EQ (archive.entries.size(), 2u);
    EXPECT_EQ (archive.entries[0].engineOrder, (std::array<int, 5> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ (archive.entries[1].engineOrder, (std::array<int, 5> { 0, 1, 2, 4, 3 }));
    EXPECT_EQ (archive.entries[1].sourceSha256, o.builder.imageSourceSha256[1]);
    EXPECT_EQ (archive.entries[1].rgbaSha256, o.builder.imageRgbaSha256[1]);
    EXPECT_EQ (archive.entries[0].skin, "");

    for (std::size_t i = 0; i < 2; ++i)
    {
        // Decoding both images proves that the stored positions lead to the right records and
        // references, beyond having the expected numbers.
        const auto image = archive.decodeImage (i, {});
        const auto& source = i == 0 ? o.first : o.second;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
            {
                const auto* p = source.pixels.data() + (std::size_t (y) * kWidth + std::size_t (x)) * 4;
                ASSERT_EQ (image.getPixelAt (x, y), juce::Colour (p[0], p[1], p[2])) << i << ": " << x << "," << y;
            }
    }
}

TEST (OrderArchiveOpening, NoTilePayloadIsReadWhileOpening)
{
    Opening o;
    // Every payload byte zeroed: no tile inflates, yet the archive opens.
    o.afterWrite = [&] (const juce::File& f) {
        // The offset after the last tile, less the header, is the length of all payloads together.
        // The index behind them stays untouched, so its digest still matches.
        const auto payloadBytes = o.payloadOffsetOf (o.builder.tiles.size()) - LosslessOrderArchive::kHeaderBytes;
        juce::MemoryBlock zeros (std::size_t (payloadBytes), true);
        kit::patchFile (f, std::int64_t (LosslessOrderArchive::kHeaderBytes), zeros);
    };
    const auto archive = o.open();
    // The damage surfaces here, at the first decode, when the zeroed bytes fail to inflate.
    EXPECT_EQ (test::failureOf ([&] { archive.decodeImage (0, {}); }), text::kInvalidCompressedTile);
}

TEST (OrderArchiveOpening, VersionTwoEntriesCarryTheirSkins)
{
    Opening o;
    o.builder.version = 2;
    o.imagesUpTo (240);
    const auto archive = o.open();
    ASSERT_EQ (archive.entries.size(), 240u);
    // Entries 119 and 120 lie on either side of the change of skin. The orders start again there,
    // so entry 120 repeats the order of entry 0, which version 2 allows because the skins differ.
    EXPECT_EQ (archive.entries[119].skin, "silver-console");
    EXPECT_EQ (archive.entries[120].skin, "ember-walnut");
    EXPECT_EQ (archive.entries[120].engineOrder, archive.entries[0].engineOrder);
}
} // namespace

/*
 * Tests the decoding of art packages that a kit writes and the decoder reads back. A table of
 * defects checks which sentence a decode ends with, and other tests compare decoded images with
 * the pictures they were drawn from. The rest watches the workers: how many are chosen, on which
 * threads they run, when they ask the cancel check and that they have ended once the decode
 * returns. A test fills the writer, calls write() and only then decodes. The thread tests share a
 * hook that records into globals, which must be reset before each use.
 */
#include "skin/art/ArtTexts.h"
#include "skin/art/CanonicalPixels.h"
#include "support/KitArtPackage.h"
#include "support/ScopedWatchdog.h"
#include "tools/skinkit/KitDigests.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

namespace
{
using namespace tarvelo;
using skin::kit::Picture;
using skin::kit::PngColour;
using skin::kit::PngFault;
using skin::kit::PngOptions;
using skin::native::ArtPackage;
using test::KitArtPackage;
namespace text = skin::native::artText;

constexpr std::int64_t kMiB = 1024 * 1024;

TEST (ArtDecodeWorkers, CountFollowsChunksMemoryProcessorsAndTheVariable)
{
    struct Case
    {
        std::size_t chunks;
        std::int64_t largest;
        int processors;
        std::optional<juce::String> variable;
        int workers;
    };
    // Under 32 chunks one worker is used whatever the variable says: 31 chunks with "4" still give
    // 1. From 32 on, the largest chunk bounds the count, with 4 workers at 1 MiB, 2 at 32 MiB and
    // 1 at 64 MiB, and so do the processors, where 0 counts as 1. The variable can lower the count
    // but not raise it past these bounds: "3" on 2 processors gives 2, while "0", "5" and "abc"
    // leave 4.
    const Case cases[] {
        { 31, kMiB, 8, std::nullopt, 1 },     { 32, 64 * kMiB, 8, std::nullopt, 1 }, { 32, kMiB, 8, std::nullopt, 4 },
        { 32, kMiB, 2, std::nullopt, 2 },     { 32, kMiB, 8, juce::String ("2"), 2 }, { 32, kMiB, 8, juce::String ("5"), 4 },
        { 32, kMiB, 8, juce::String ("0"), 4 }, { 32, kMiB, 8, juce::String ("abc"), 4 }, { 32, kMiB, 8, juce::String ("1"), 1 },
        { 32, kMiB, 0, std::nullopt, 1 },     { 32, 32 * kMiB, 8, std::nullopt, 2 }, { 31, kMiB, 8, juce::String ("4"), 1 },
        { 32, kMiB, 2, juce::String ("3"), 2 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ArtPackage::decodeWorkerCount (c.chunks, c.largest, c.processors, c.variable), c.workers)
            << c.chunks << " chunks, largest " << c.largest << ", " << c.processors << " cpus, " << c.variable.value_or ("unset");
}

TEST (CanonicalPixels, GoldenVectorAndTheZeroByte)
{
    const auto text = skin::native::canonicalDescriptorText (2, 1);
    EXPECT_EQ (text, R"({"alpha":"straight","bits_per_channel":8,"channels":"RGBA","color_encoding":"display-referred-sRGB",)"
                     R"("height":1,"origin":"top-left","packing":"tight","row_order":"top-to-bottom","width":2})");
    const juce::MemoryBlock rgba ("\x11\x22\x33\xFF\x44\x55\x66\xFF", 8);
    EXPECT_EQ (skin::native::canonicalPixelSha256 (text, rgba), "874a8376239cbf863831ee6adff4e2182a99a0b0a453eb345dacc3e722ad6f22");
    // The digest above covers the text, one zero byte and then the pixels. The same parts joined
    // directly must differ, which proves that the separating byte is hashed too.
    juce::MemoryBlock withoutZero (text.toRawUTF8(), text.getNumBytesAsUTF8());
    withoutZero.append (rgba.getData(), rgba.getSize());
    EXPECT_NE (skin::kit::sha256Of (withoutZero), "874a8376239cbf863831ee6adff4e2182a99a0b0a453eb345dacc3e722ad6f22");
    EXPECT_TRUE (skin::native::canonicalDescriptorText (65535, 7).endsWith (R"("height":7,"origin":"top-left","packing":"tight","row_order":"top-to-bottom","width":65535})"));
}

// The picture of every chunk row: opaque noise, 4 × 3.
Picture rowPicture() { return skin::kit::drawPattern (4, 3, 11); }

juce::MemoryBlock pngOf (const PngOptions& options) { return skin::kit::writePng (rowPicture(), options); }

PngOptions rgb (PngFault fault = PngFault::none)
{
    PngOptions options { PngColour::rgb8 };
    options.fault = fault;
    return options;
}

// One case of the table. The name becomes part of the test's name, so it must be unique and made
// of letters, digits or underscores.
struct Row
{
    const char* name;
    std::function<void (skin::kit::ArtPackageWriter&)> chunk; // adds chunk 0 (and may edit it)
    const char* sentence;                                     // nullptr: decodes
};

std::function<void (skin::kit::ArtPackageWriter&)> drawn (PngOptions options)
{
    return [options] (skin::kit::ArtPackageWriter& w) { w.addPictureChunk (rowPicture(), options); };
}

// A payload the index declares as a 4 × 3 chunk, with its true payload digest.
std::function<void (skin::kit::ArtPackageWriter&)> payload (juce::MemoryBlock bytes, int width = 4, int height = 3)
{
    return [bytes, width, height] (skin::kit::ArtPackageWriter& w) { w.addPlaceholderChunk (width, height, bytes); };
}

juce::MemoryBlock firstBytes (const juce::MemoryBlock& bytes, std::size_t count) { return { bytes.getData(), count }; }

// A well-formed digest of unrelated bytes, so a check fails on the comparison and not on the
// digest's form.
juce::String otherDigest() { return skin::kit::sha256Of ("other", 5); }

PngOptions with (PngColour colour, bool trns, bool iccp, bool actl)
{
    PngOptions options { colour };
    options.addTrns = trns;
    options.addIccp = iccp;
    options.addActl = actl;
    return options;
}

// The 32 bytes of the third row are the PNG signature (8) and all but the last byte of the IHDR
// chunk (25), which is not enough to count as a PNG. The wrong width comes from the index, which
// declares 5 × 3 for a picture of 4 × 3.
const std::vector<Row> kRows {
    { "OpaqueRgb", drawn (rgb()), nullptr },
    { "OpaqueRgba", drawn ({ PngColour::rgba8 }), nullptr },
    { "ThirtyTwoBytes", payload (firstBytes (pngOf (rgb()), 32)), text::kArtPayloadNotPng },
    { "NotPngAtAll", payload (juce::MemoryBlock ("8 bytes!", 8)), text::kArtPayloadNotPng },
    { "WrongIhdrWidth", payload (pngOf (rgb()), 5, 3), text::kArtPngPrecision },
    { "SixteenBit", drawn ({ PngColour::rgba16 }), text::kArtPngPrecision },
    { "Palette", drawn ({ PngColour::palette8 }), text::kArtPngPrecision },
    { "TrnsInOpaqueRgb", drawn (with (PngColour::rgb8, true, false, false)), text::kArtPngMetadata },
    { "IccpInOpaqueRgb", drawn (with (PngColour::rgb8, false, true, false)), text::kArtPngMetadata },
    { "ActlInOpaqueRgb", drawn (with (PngColour::rgb8, false, false, true)), text::kArtPngMetadata },
    { "TruncatedChunk", drawn (rgb (PngFault::truncatedEnd)), text::kArtPngTruncatedChunk },
    { "FileEndsInsideIdat", drawn (rgb (PngFault::truncatedChunk)), text::kArtPngChunkExceeds },
    { "ChunkLengthPastThePayload", drawn (rgb (PngFault::chunkLongerThanFile)), text::kArtPngChunkExceeds },
    { "IendWithData", drawn (rgb (PngFault::iendWithData)), text::kArtPngInvalidEnd },
    { "NoIend", drawn (rgb (PngFault::noIend)), text::kArtPngEnd },
    { "OneByteAfterIend", drawn (rgb (PngFault::bytesAfterIend)), text::kArtPngEnd },
    { "WrongCrc", drawn (rgb (PngFault::wrongCrc)), text::kArtPngDecodeFailed },
    { "DamagedIdatUnderAValidStructure", drawn (rgb (PngFault::undecodableData)), text::kArtPngDecodeFailed },
    { "PayloadDigestOfOtherBytesAndNotPng",
      [] (skin::kit::ArtPackageWriter& w) {
          // Both the bytes and their digest are wrong. The checksum sentence wins, so the payload
          // digest is compared before the bytes are judged as a PNG.
          w.addPlaceholderChunk (4, 3, juce::MemoryBlock ("8 bytes!", 8));
          w.set ("chunks/0/payload_sha256", otherDigest());
      },
      text::kArtPayloadChecksum },
    { "OnePixelOfAlpha254",
      [] (skin::kit::ArtPackageWriter& w) {
          auto picture = rowPicture();
          // One of the twelve pixels just short of 255 is enough: the whole picture must be
          // opaque, though RGBA as such is accepted.
          picture.pixel (2, 1)[3] = 254;
          w.addPictureChunk (picture, { PngColour::rgba8 });
      },
      text::kArtNotOpaque },
    { "CanonicalDigestWithoutTheZeroByte",
      [] (skin::kit::ArtPackageWriter& w) {
          const auto picture = rowPicture();
          w.addPictureChunk (picture, { PngColour::rgb8 });
          // Recomputes the canonical digest as the plain join of descriptor and pixels and puts it
          // into the index in place of the right one; the other digests stay as written.
          const auto descriptor = skin::kit::canonicalDescriptorText (picture.width, picture.height);
          juce::MemoryBlock hashed (descriptor.toRawUTF8(), descriptor.getNumBytesAsUTF8());
          hashed.append (picture.rgba.data(), picture.rgba.size());
          w.set ("chunks/0/canonical_pixel_sha256", skin::kit::sha256Of (hashed));
      },
      text::kArtCanonicalDiffers },
    { "WrongRgbaDigest",
      [] (skin::kit::ArtPackageWriter& w) {
          w.addPictureChunk (rowPicture(), { PngColour::rgb8 });
          // The canonical digest stays right, so only the separate digest of the raw RGBA bytes
          // can fail here.
          w.set ("chunks/0/rgba_sha256", otherDigest());
      },
      text::kArtRgbaDiffers },
};

class ArtDecodingRow : public testing::TestWithParam<Row>
{
};

TEST_P (ArtDecodingRow, GivesItsSentence)
{
    KitArtPackage art;
    GetParam().chunk (art.writer);
    // Without an asset on chunk 0 the package would be refused for an unreferenced chunk before
    // the row's own defect came up.
    art.writer.addAsset ("row", 0);
    art.write();
    EXPECT_EQ (art.decodeFailure(), GetParam().sentence == nullptr ? "" : GetParam().sentence);
}

INSTANTIATE_TEST_SUITE_P (Rows, ArtDecodingRow, testing::ValuesIn (kRows),
                          [] (const testing::TestParamInfo<Row>& info) { return std::string (info.param.name); });

// Every pixel of the RGB image is the picture's colour.
void expectPicture (const juce::Image& image, const Picture& picture)
{
    // These asserts leave only this helper, so a caller goes on after a failure. Format and size
    // come first because the loops below read by the picture's size.
    ASSERT_TRUE (image.isValid());
    ASSERT_EQ (image.getFormat(), juce::Image::RGB);
    ASSERT_EQ (image.getWidth(), picture.width);
    ASSERT_EQ (image.getHeight(), picture.height);
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
        {
            const auto* p = picture.pixel (x, y);
            ASSERT_EQ (bitmap.getPixelColour (x, y), juce::Colour (p[0], p[1], p[2])) << x << "," << y;
        }
}

TEST (ArtDecoding, ReadySetHoldsOpaqueRgbImagesAndTheAssets)
{
    KitArtPackage art;
    const auto picture = skin::kit::drawPattern (13, 9, 5);
    art.writer.addPictureChunk (picture, { PngColour::rgba8 });
    art.writer.addPictureChunk (picture, { PngColour::rgba8, true }); // its Adam7 twin
    art.writer.addAsset ("plain", 0);
    art.writer.addAsset ("interlaced", 1);
    art.write();
    const auto decoded = art.decode();
    ASSERT_EQ (decoded.images.size(), 2u);
    expectPicture (decoded.images[0], picture);
    expectPicture (decoded.images[1], picture);
    EXPECT_EQ (decoded.assets.at ("interlaced").chunk, 1);
    // Counted as RGBA, 4 bytes a pixel, although the images are RGB: 2 × 117 × 4 = 936.
    EXPECT_EQ (decoded.decodedBytes, 2 * 13 * 9 * 4);
    EXPECT_EQ (decoded.packageSha256, art.sha256);
    EXPECT_GE (decoded.elapsedMilliseconds, 0.0);
}

TEST (ArtDecoding, CancelAfterTenRowsEndsTheDecodeAtTheNextRow)
{
    KitArtPackage art;
    art.writer.addPictureChunk (skin::kit::drawPattern (64, 256, 3), { PngColour::rgb8 });
    art.writer.addAsset ("large", 0);
    art.write();
    int calls = 0; // once before the chunk, then once a row
    // The check says no eleven times, once before the chunk and for ten rows, and yes on the
    // twelfth call, at the eleventh of 256 rows. A count of exactly 12 shows that it isn't asked
    // again after a yes. A plain int is enough, as a single chunk is decoded on the calling
    // thread.
    EXPECT_EQ (art.decodeFailure ([&calls] { return ++calls > 11; }), text::kArtDecodeSuperseded);
    EXPECT_EQ (calls, 12);
}

// The threads the decode hook saw, and a pause that lets every worker claim chunks.
std::mutex seenMutex;
std::set<std::thread::id> seenThreads;
// Atomic because recordThread raises it outside the mutex. Nothing resets it between tests, so a
// test that reads it sets it to 0 first.
std::atomic<int> hookCalls { 0 };

// The lock covers only the insert. Were it held during the 2 ms sleep, the workers would wait for
// each other and their pauses would no longer overlap.
void recordThread (std::size_t)
{
    {
        const std::lock_guard<std::mutex> lock (seenMutex);
        seenThreads.insert (std::this_thread::get_id());
    }
    ++hookCalls;
    std::this_thread::sleep_for (std::chrono::milliseconds (2));
}

// Clears the set, decodes with the hook in place and returns a copy of the threads seen. The set
// is cleared first because it outlives each call.
std::set<std::thread::id> threadsDecoding (const KitArtPackage& art)
{
    {
        const std::lock_guard<std::mutex> lock (seenMutex);
        seenThreads.clear();
    }
    const test::ScopedDecodeHook hook (recordThread);
    (void) art.decode();
    const std::lock_guard<std::mutex> lock (seenMutex);
    return seenThreads;
}

TEST (ArtDecoding, WorkersRunInParallelFromThirtyTwoChunks)
{
    const test::ScopedWatchdog watchdog ("parallel art decoding", 60'000);
    const test::UnsetDecodeWorkers unset;
    KitArtPackage few, many;
    few.addKnobPatches (31);
    few.write();
    many.addKnobPatches (64);
    many.write();

    const auto one = threadsDecoding (few);
    EXPECT_EQ (one, std::set<std::thread::id> { std::this_thread::get_id() });
    if (juce::SystemStats::getNumCpus() < 4)
        GTEST_SKIP() << "fewer than 4 processors";
    const auto several = threadsDecoding (many);
    // Up to four workers may run, but a late one can find every chunk already claimed, so only two
    // are demanded. The calling thread is itself one of the workers.
    EXPECT_GE (several.size(), 2u);
    EXPECT_LE (several.size(), 4u);
    EXPECT_EQ (several.count (std::this_thread::get_id()), 1u);
}

TEST (ArtDecoding, OneAndFourWorkersDecodeTheSameImages)
{
    const test::ScopedWatchdog watchdog ("art decoding on 1 and 4 workers", 60'000);
    KitArtPackage art;
    art.addKnobPatches (64);
    art.write();
    ArtPackage::Decoded single, parallel;
    {
        // The setting lives in its own block so that it is gone before the second decode picks its
        // worker count.
        const test::ScopedEnvironment workers ("QUORVANE_ART_DECODE_WORKERS", "1");
        single = art.decode();
    }
    {
        const test::UnsetDecodeWorkers unset;
        parallel = art.decode();
    }
    ASSERT_EQ (single.images.size(), 64u);
    ASSERT_EQ (parallel.images.size(), 64u);
    for (int i = 0; i < 64; ++i)
        expectPicture (parallel.images[std::size_t (i)], art.writer.picture (i));
    for (std::size_t i = 0; i < 64; ++i)
    {
        const juce::Image::BitmapData a (single.images[i], juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData b (parallel.images[i], juce::Image::BitmapData::readOnly);
        // Compares only the pixels of a line, width times pixel stride, since a line can be
        // followed by padding whose bytes mean nothing.
        for (int y = 0; y < a.height; ++y)
            ASSERT_EQ (std::memcmp (a.getLinePointer (y), b.getLinePointer (y), std::size_t (a.width * a.pixelStride)), 0) << i;
    }
}

TEST (ArtDecoding, FailingChunkEndsTheDecodeWithItsSentenceOnceEveryWorkerHasEnded)
{
    const test::ScopedWatchdog watchdog ("a failing art decode", 60'000);
    const test::UnsetDecodeWorkers unset;
    KitArtPackage art;
    art.addKnobPatches (64);
    art.writer.set ("chunks/40/rgba_sha256", otherDigest());
    art.write();
    std::atomic<int> checks { 0 };
    hookCalls = 0;
    const test::ScopedDecodeHook hook (recordThread);
    EXPECT_EQ (art.decodeFailure ([&checks] { ++checks; return false; }), text::kArtRgbaDiffers);
    // No worker asks the cancel check or claims a chunk once the decode has returned.
    const auto checksAtReturn = checks.load(), claimsAtReturn = hookCalls.load();
    // Far longer than the 2 ms pause in the hook, so a worker still running would have moved one
    // of the counts by now.
    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    EXPECT_EQ (checks.load(), checksAtReturn);
    EXPECT_EQ (hookCalls.load(), claimsAtReturn);
    EXPECT_LT (claimsAtReturn, 64);
}
} // namespace

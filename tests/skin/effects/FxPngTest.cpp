/*
 * Checks the small readers that effects skin data passes through: the pedal placement, the shadow
 * rectangle and the PNG files. The first two tests hand plain values to the code, while the PNG
 * test writes its own files to a temporary folder and then loads them. The tables pair an input
 * with the exact failure text, so a row also pins down which check answers first. For a PNG that
 * order is file, digest, header, pixels.
 */
#include "skin/effects/DestinationOrder.h"
#include "skin/effects/FxPng.h"
#include "skin/effects/ShadowBounds.h"
#include "skin/OrderPngDecoder.h"
#include "support/FailureText.h"
#include "support/ScopedTempFolder.h"
#include "tools/skinkit/KitDigests.h"
#include "tools/skinkit/KitPng.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace tarvelo::skin::native
{
namespace
{
juce::var parsed (const char* json) { return juce::JSON::parse (json); }
} // namespace

TEST (DestinationOrder, AcceptsEachOfTheFiveOriginsOnce)
{
    struct Case
    {
        const char* name;
        // Indexed by pedal: an entry is the x origin at which that pedal stands.
        PedalPlacement placement;
        bool valid;
    };
    // The origins lie 260 apart from 128 to 1168, so 1428 and -132 continue the spacing and are
    // still refused. The row with 388 twice holds known origins only, so it takes a check for
    // duplicates to refuse it.
    const std::vector<Case> cases {
        { "the default", kDefaultPedalPlacement, true },
        { "left to right", { 128, 388, 648, 908, 1168 }, true },
        { "130 in place of 128", { 130, 388, 648, 908, 1168 }, false },
        { "388 twice", { 388, 388, 648, 908, 1168 }, false },
        { "1428, one position too far", { 128, 388, 648, 908, 1428 }, false },
        { "-132, one position too early", { -132, 388, 648, 908, 1168 }, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (test::failureOf ([&] { validateDestinationOrder (c.placement); }), c.valid ? "" : "FX destination order is invalid")
            << c.name;
    EXPECT_EQ (engineOrderOf (kDefaultPedalPlacement), (EngineOrder { 2, 3, 4, 0, 1 }));
    // The engine order lists pedal indices from left to right, the inverse of a placement. Here
    // pedal 2 stands at 128, 3 at 388, 4 at 648, 1 at 908 and 0 at 1168, which gives 2, 3, 4, 1,
    // 0.
    EXPECT_EQ (engineOrderOf ({ 1168, 908, 128, 388, 648 }), (EngineOrder { 2, 3, 4, 1, 0 }));
    // (908 - 128) / 260 is 3. An x that is not exactly an origin gives -1 and not the nearest
    // position.
    EXPECT_EQ (destinationPosition (908), 3);
    EXPECT_EQ (destinationPosition (909), -1);
}

TEST (ShadowBounds, ReadsFourIntegersInsideTheCanvas)
{
    struct Case
    {
        const char* json;
        const char* failure;
    };
    // Bounds may touch the edge of the 384 by 218 canvas: 383 + 1 is 384 and passes, 375 + 10 is
    // 385 and fails. 10.0 parses as a double and is refused although it is whole. The last two
    // rows guard the arithmetic: the sum of the two huge values does not fit in a signed 64-bit
    // integer, and 4294967296 is 2^32, which would turn into 0 if it were cut to 32 bits before
    // the check.
    const std::vector<Case> cases {
        { R"({ "bounds": [0, 0, 384, 218] })", "" },
        { R"({ "bounds": [383, 217, 1, 1] })", "" },
        { R"({ "bounds": [0, 0, 10] })", "Missing FX shadow bounds" },
        { R"({ "bounds": [0, 0, 10, 10, 1] })", "Missing FX shadow bounds" },
        { R"({ "bounds": {} })", "Missing FX shadow bounds" },
        { R"({ })", "Missing FX shadow bounds" },
        { R"({ "bounds": [0, 0, 10.0, 10] })", "FX shadow bounds must be integers" },
        { R"({ "bounds": [0, "0", 10, 10] })", "FX shadow bounds must be integers" },
        { R"({ "bounds": [0, 0, 0, 10] })", "FX shadow bounds escape canvas" },
        { R"({ "bounds": [-1, 0, 10, 10] })", "FX shadow bounds escape canvas" },
        { R"({ "bounds": [375, 0, 10, 10] })", "FX shadow bounds escape canvas" },
        { R"({ "bounds": [0, 209, 10, 10] })", "FX shadow bounds escape canvas" },
        { R"({ "bounds": [9223372036854775000, 0, 9223372036854775000, 10] })", "FX shadow bounds escape canvas" },
        { R"({ "bounds": [4294967296, 0, 10, 10] })", "FX shadow bounds escape canvas" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (test::failureOf ([&] { (void) readShadowBounds (parsed (c.json), 384, 218); }), c.failure) << c.json;
    EXPECT_EQ (readShadowBounds (parsed (R"({ "bounds": [3, 4, 5, 6] })"), 384, 218), juce::Rectangle<int> (3, 4, 5, 6));
}

TEST (FxPng, ProvesTheFileAndItsHeaderBeforeDecoding)
{
    test::ScopedTempFolder folder;
    // Returns the file so that a table row can write it and refer to it in one expression.
    const auto put = [&] (const juce::String& name, const juce::MemoryBlock& bytes) {
        const auto file = folder.file (name);
        file.replaceWithData (bytes.getData(), bytes.getSize());
        return file;
    };
    // 5 by 4 is not square, so an exchange of width and height cannot go unnoticed.
    const auto rgba = kit::writePng (kit::drawPattern (5, 4, 3, false));
    const auto rgb = kit::writePng (kit::drawPattern (5, 4, 3), { kit::PngColour::rgb8 });
    const auto broken = kit::writePng (kit::drawPattern (5, 4, 3), { kit::PngColour::rgb8, false, false, false, false, kit::PngFault::undecodableData });
    const auto rgbaFile = put ("rgba.png", rgba);
    const auto digest = kit::sha256Of (rgba);
    folder.file ("folder.png").createDirectory();
    const auto sparse = folder.file ("sparse.png");
    ASSERT_TRUE (sparse.create());
    // Sets the length without writing the data, which keeps the row cheap.
    std::filesystem::resize_file (sparse.getFullPathName().toStdString(), kMaxPngFileBytes + 1);
    // The height field of a PNG ends at byte 24, after the signature, chunk length, chunk type and
    // width, so 23 bytes cut off its last byte.
    juce::MemoryBlock shortFile (rgba.getData(), 23);

    struct Case
    {
        const char* name;
        juce::File file;
        juce::String digest;
        int width, height;
        const char* failure;
    };
    // Rows meant to fail late satisfy the earlier checks: the short and the undecodable file come
    // with their own digests. The oversized file carries a digest that is not its own, and the
    // expected text shows that the size is judged before the hash.
    const std::vector<Case> cases {
        { "as written", rgbaFile, digest, 5, 4, "" },
        { "a digest in upper case", rgbaFile, digest.toUpperCase(), 5, 4, "" },
        { "no file", folder.file ("none.png"), digest, 5, 4, "Missing or oversized FX PNG" },
        { "an empty file", put ("empty.png", {}), kit::sha256Of (juce::MemoryBlock()), 5, 4, "Missing or oversized FX PNG" },
        { "a folder", folder.file ("folder.png"), digest, 5, 4, "Missing or oversized FX PNG" },
        { "64 MiB and one byte", sparse, digest, 5, 4, "Missing or oversized FX PNG" },
        { "another digest", rgbaFile, kit::sha256Of (rgb), 5, 4, "FX PNG hash mismatch" },
        { "a digest of 63 digits", rgbaFile, digest.dropLastCharacters (1), 5, 4, "FX PNG hash mismatch" },
        { "a digest that is not hex", rgbaFile, digest.replaceSection (0, 1, "g"), 5, 4, "FX PNG hash mismatch" },
        { "4 wide for 5", rgbaFile, digest, 4, 4, "FX PNG canvas header differs" },
        { "5 high for 4", rgbaFile, digest, 5, 5, "FX PNG canvas header differs" },
        { "23 bytes", put ("short.png", shortFile), kit::sha256Of (shortFile), 5, 4, "FX PNG canvas header differs" },
        { "undecodable data", put ("broken.png", broken), kit::sha256Of (broken), 5, 4, "Invalid FX PNG image" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (test::failureOf ([&] { (void) loadFxPng (c.file, c.digest, c.width, c.height); }), c.failure) << c.name;

    const auto rgbFile = put ("rgb.png", rgb);
    // Without the last argument the image comes back without alpha although the file stores it;
    // asStored keeps what the file has.
    EXPECT_EQ (loadFxPng (rgbaFile, digest, 5, 4).getFormat(), juce::Image::RGB);
    EXPECT_EQ (loadFxPng (rgbaFile, digest, 5, 4, FxPngPixels::asStored).getFormat(), juce::Image::ARGB);
    EXPECT_EQ (loadFxPng (rgbFile, kit::sha256Of (rgb), 5, 4, FxPngPixels::asStored).getFormat(), juce::Image::RGB);
    // An RGB file can carry its transparency in a separate chunk. It then decodes to ARGB, so the
    // colour type alone does not settle the stored format.
    const auto trns = kit::writePng (kit::drawPattern (5, 4, 3), { kit::PngColour::rgb8, false, true });
    EXPECT_EQ (loadFxPng (put ("trns.png", trns), kit::sha256Of (trns), 5, 4, FxPngPixels::asStored).getFormat(), juce::Image::ARGB);
}
} // namespace tarvelo::skin::native

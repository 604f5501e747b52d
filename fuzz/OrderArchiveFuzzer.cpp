// libFuzzer target of the order archive opener: each input is written as an archive whose header
// digest is first set to that of the index the header bounds, so mutations reach the metadata and
// the record walk; an archive that opens then decodes each of its images. Every refusal must be a
// runtime_error with an order archive sentence; anything else aborts the run.
// QUORVANE_FUZZ_SEEDS=<folder> first writes a few valid archives of the skin kit there.
#include "content/integrity/ContentTexts.h"
#include "content/integrity/Sha256Digests.h"
#include "skin/LosslessOrderArchive.h"
#include "tools/skinkit/OrderArchiveWriter.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace
{
namespace text = tarvelo::skin::orderArchiveText;
using tarvelo::skin::kit::OrderArchiveBuilder;
using tarvelo::skin::kit::RgbaImage;

constexpr int kWidth = 100, kHeight = 70;

constexpr const char* kSentences[] = {
    text::kInvalidLength, text::kOpenFailed, text::kHeaderTruncated, text::kUnsupportedHeader, text::kInvalidIndexBounds,
    text::kIndexIdentityDiffers, text::kIndexTruncated, text::kIndexHashMismatch, text::kInvalidMetadataLength,
    text::kUnsupportedSchema, text::kInvalidCanvas, text::kCanvasDiffers, text::kInvalidTileMetadata, text::kInvalidTileCounts,
    text::kInvalidImageCount, text::kIndexShapeDiffers, text::kInvalidTileRecord, text::kPayloadGap, text::kEngineOrderMissing,
    text::kInvalidEngineOrder, text::kInvalidSkin, text::kDuplicateEngineOrder, text::kInvalidImageHash,
    text::kInvalidTileReference, text::kImageIndexOutOfRange, text::kPayloadTruncated, text::kTileGeometryDiffers,
    text::kInvalidCompressedTile, text::kTilePixelHashMismatch, text::kImageHashMismatch, text::kBackgroundNotOpaque,
};

// Never destroyed: libFuzzer ends the process with exit().
const juce::File& inputFile()
{
    static const auto* file = new juce::File (juce::File::createTempFile ("quorvane-order-fuzz"));
    return *file;
}

std::vector<OrderArchiveBuilder> seedBuilders()
{
    std::vector<OrderArchiveBuilder> builders;
    builders.emplace_back (kWidth, kHeight, 64);
    builders.back().addImage (RgbaImage::pattern (kWidth, kHeight, 1));
    builders.back().addImage (RgbaImage::pattern (kWidth, kHeight, 2));
    builders.emplace_back (kWidth, kHeight, 32);
    for (int seed = 0; seed < 3; ++seed)
        builders.back().addImage (RgbaImage::pattern (kWidth, kHeight, seed));
    builders.back().addUnnamedTiles (2);
    builders.emplace_back (kWidth, kHeight, 128);
    builders.back().version = 2;
    for (int image = 0; image < 240; ++image)
        builders.back().addImage (RgbaImage::pattern (kWidth, kHeight, 3));
    return builders;
}

void writeSeeds (const juce::File& folder)
{
    folder.createDirectory();
    int index = 0;
    for (const auto& builder : seedBuilders())
    {
        const auto bytes = builder.bytes();
        folder.getChildFile ("seed" + juce::String (index++) + ".qrvtile").replaceWithData (bytes.getData(), bytes.getSize());
    }
}

// The digest of the index the header bounds, written into the header; the header's own when the
// bounds do not lie in the input.
juce::String fixIndexDigest (std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < 64)
        return {};
    const auto offset = juce::ByteOrder::littleEndianInt64 (bytes.data() + 16);
    if (offset <= bytes.size() && offset >= 64)
    {
        const auto digest = tarvelo::state::sha256Hex (bytes.data() + offset, bytes.size() - std::size_t (offset));
        juce::MemoryBlock raw;
        raw.loadFromHexString (digest);
        std::memcpy (bytes.data() + 32, raw.getData(), 32);
    }
    return juce::String::toHexString (bytes.data() + 32, 32, 0);
}

void expectOrderArchiveSentence (const std::runtime_error& e)
{
    for (const auto* sentence : kSentences)
        if (std::strcmp (e.what(), sentence) == 0)
            return;
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    if (const auto* seeds = std::getenv ("QUORVANE_FUZZ_SEEDS"))
        writeSeeds (juce::File (seeds));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes (data, data + size);
    const auto digest = fixIndexDigest (bytes);
    inputFile().replaceWithData (bytes.data(), bytes.size());
    try
    {
        const tarvelo::skin::native::LosslessOrderArchive archive (inputFile(), digest, kWidth, kHeight, [] { return false; });
        for (std::size_t image = 0; image < archive.entries.size(); ++image)
        {
            try
            {
                (void) archive.decodeImage (image, {});
            }
            catch (const std::runtime_error& e)
            {
                expectOrderArchiveSentence (e);
            }
        }
    }
    catch (const std::runtime_error& e)
    {
        expectOrderArchiveSentence (e);
    }
    return 0;
}

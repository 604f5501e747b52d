#include "tools/skinkit/OrderArchiveWriter.h"

#include <benchmark/benchmark.h>

// The LosslessOrderArchive constructor over an archive of 1,000,000 tile records (the most the
// metadata allows): 120 orders of a 2016 x 1206 canvas in tiles of 64 and the rest 1 x 1 records
// that no image names, so the 48 MB index is read, hashed and walked in full. The file is written
// once. Goal: under 200 ms, inside an effects load the user waits for.
namespace
{
using tarvelo::skin::kit::OrderArchiveBuilder;
using tarvelo::skin::kit::RgbaImage;

constexpr int kWidth = 2016, kHeight = 1206, kTileSize = 64, kRecords = 1000000, kOrders = 120;

struct MillionRecordArchive
{
    juce::TemporaryFile file { "qrvtile" };
    juce::String indexSha256;

    MillionRecordArchive()
    {
        OrderArchiveBuilder builder (kWidth, kHeight, kTileSize);
        const auto picture = RgbaImage::pattern (kWidth, kHeight, 5);
        for (int order = 0; order < kOrders; ++order)
            builder.addImage (picture);
        builder.addUnnamedTiles (kRecords - int (builder.tiles.size()));
        indexSha256 = builder.writeFile (file.getFile());
    }
};

void openMillionRecordArchive (benchmark::State& state)
{
    static const MillionRecordArchive archive;
    for (auto _ : state)
        benchmark::DoNotOptimize (
            tarvelo::skin::native::LosslessOrderArchive (archive.file.getFile(), archive.indexSha256, kWidth, kHeight, {}));
    state.counters["records"] = kRecords;
}
BENCHMARK (openMillionRecordArchive)->Unit (benchmark::kMillisecond);
} // namespace

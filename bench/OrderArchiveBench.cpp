#include "support/OrderArchiveBuilder.h"

#include <benchmark/benchmark.h>

// decodeImage of one 2016 x 1206 background at tile sizes 64 and 256, from a file written once per
// tile size. Reported as canvas bytes per second.
namespace
{
using namespace tarvelo;

constexpr int kWidth = 2016, kHeight = 1206;

const skin::native::LosslessOrderArchive& archiveOf (int tileSize)
{
    static std::map<int, std::pair<std::unique_ptr<juce::TemporaryFile>, skin::native::LosslessOrderArchive>> archives;
    auto& entry = archives[tileSize];
    if (entry.first == nullptr)
    {
        entry.first = std::make_unique<juce::TemporaryFile> ("qrvtile");
        test::OrderArchiveBuilder builder (kWidth, kHeight, tileSize);
        builder.addImage (test::RgbaImage::pattern (kWidth, kHeight, 5));
        entry.second = builder.write (entry.first->getFile());
    }
    return entry.second;
}

void decodeImage (benchmark::State& state)
{
    const auto& archive = archiveOf (int (state.range (0)));
    for (auto _ : state)
        benchmark::DoNotOptimize (archive.decodeImage (0, {}));
    state.SetBytesProcessed (std::int64_t (state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK (decodeImage)->Arg (64)->Arg (256)->Unit (benchmark::kMillisecond);
} // namespace

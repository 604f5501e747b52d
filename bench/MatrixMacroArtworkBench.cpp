#include "pages/matrix/MatrixMacroArtwork.h"
#include "support/MacroArtworkFixture.h"

#include <benchmark/benchmark.h>

// A whole macro artwork load: the manifest, 4 x 129 frames of 128 x 128 read, hashed and decoded;
// the time the production layout's knobs stay blank.
namespace
{
void fullMacroArtworkLoad (benchmark::State& state)
{
    const tarvelo::test::MacroArtworkFixture fixture (128);
    std::uint64_t decoded = 0;
    for (auto _ : state)
    {
        const auto artwork = fixture.load();
        decoded = artwork->decodedBytes;
        benchmark::DoNotOptimize (artwork.get());
    }
    state.counters["decodedMiB"] = (double) decoded / (1024.0 * 1024.0);
}
BENCHMARK (fullMacroArtworkLoad)->Unit (benchmark::kMillisecond)->UseRealTime();
} // namespace

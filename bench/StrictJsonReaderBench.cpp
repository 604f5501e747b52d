#include "skin/art/StrictJsonReader.h"
#include "tools/skinkit/ArtPackageWriter.h"

#include <benchmark/benchmark.h>

// The strict reader over the largest art index its bounds allow (the kit's chunk-and-asset pairs
// up to 16 MiB or a million values). Goal: under 1 s, so the index never outweighs the whole-file
// hash of a skin load.
namespace
{
using tarvelo::skin::native::StrictJsonReader;

const tarvelo::skin::kit::LargestIndex& largestIndex()
{
    static const auto index = tarvelo::skin::kit::largestArtIndex();
    return index;
}

void readLargestArtIndex (benchmark::State& state)
{
    const auto& index = largestIndex();
    const auto* bytes = reinterpret_cast<const std::uint8_t*> (index.text.toRawUTF8());
    const auto size = index.text.getNumBytesAsUTF8();
    for (auto _ : state)
    {
        StrictJsonReader reader (bytes, size, StrictJsonReader::kMaxDocumentBytes, StrictJsonReader::kMaxValues, {});
        benchmark::DoNotOptimize (reader.readDocument());
    }
    state.counters["pairs"] = index.pairs;
    state.counters["values"] = double (index.values);
    state.SetBytesProcessed (std::int64_t (state.iterations()) * std::int64_t (size));
}
BENCHMARK (readLargestArtIndex)->Unit (benchmark::kMillisecond)->Iterations (5);
} // namespace

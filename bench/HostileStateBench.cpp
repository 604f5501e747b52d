#include "processor/TarveloAudioProcessor.h"
#include "support/HostileStateStreams.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
// Just under the 76 MiB a host state may hold.
constexpr int kBlobBytes = 0x4C00000 - 65536;

TarveloAudioProcessor& processor()
{
    static TarveloAudioProcessor instance;
    return instance;
}

juce::MemoryBlock stateTree()
{
    juce::MemoryBlock tree;
    processor().writeStateWithoutView (tree);
    return tree;
}

// A host restore of one hostile shape of about 76 MiB: refused by the stream check.
void refuseHostileState (benchmark::State& state, std::size_t shape)
{
    const auto blob = tarvelo::state::test::hostileStateStreams (stateTree(), kBlobBytes)[shape].make();
    if (blob.getSize() > 0x4C00000)
        state.SkipWithError ("the blob is larger than a host state may be");
    auto& p = processor();
    for (auto _ : state)
        p.setStateInformation (blob.getData(), int (blob.getSize()));
    state.SetBytesProcessed (std::int64_t (state.iterations()) * std::int64_t (blob.getSize()));
}

// The yardstick: the framework reading a tree of the same size once (one text property).
void readStateOfTheSameSizeOnce (benchmark::State& state)
{
    tarvelo::state::test::StreamBuilder builder (size_t (kBlobBytes) + 64);
    const auto blob = builder.node (tarvelo::state::ids::kStateTypeName, 1)
                          .stringProperty ("oneShotsV1", juce::String::repeatedString ("a", kBlobBytes - 64))
                          .children (0)
                          .take();
    for (auto _ : state)
        benchmark::DoNotOptimize (juce::ValueTree::readFromData (blob.getData(), blob.getSize()));
    state.SetBytesProcessed (std::int64_t (state.iterations()) * std::int64_t (blob.getSize()));
}
BENCHMARK (readStateOfTheSameSizeOnce)->Unit (benchmark::kMillisecond);

const bool registered = []
{
    const auto shapes = tarvelo::state::test::hostileStateStreams ({}, 0);
    for (std::size_t i = 0; i < shapes.size(); ++i)
        benchmark::RegisterBenchmark (("refuseHostileState/" + std::string (shapes[i].what)).c_str(), refuseHostileState, i)
            ->Unit (benchmark::kMillisecond);
    return true;
}();
} // namespace

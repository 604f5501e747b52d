#include "content/ContentCopy.h"
#include "content/integrity/Sha256Digests.h"

#include <benchmark/benchmark.h>
#include <juce_cryptography/juce_cryptography.h>

// SHA-256 through the system hasher beside juce::SHA256 on the same 64 MiB, in memory and from a
// file, and the content copy of that file (its flush syncs to disk). Reported as bytes per second.
namespace
{
constexpr std::size_t kBytes = std::size_t (64) << 20;

const juce::MemoryBlock& data()
{
    static const juce::MemoryBlock block = [] {
        juce::MemoryBlock b (kBytes);
        juce::Random (64).fillBitsRandomly (b.getData(), b.getSize());
        return b;
    }();
    return block;
}

// One file of the data for the whole run, deleted at exit.
const juce::File& dataFile()
{
    static const juce::TemporaryFile file ("quorvane-digest-bench");
    static const bool written = file.getFile().replaceWithData (data().getData(), data().getSize());
    (void) written;
    return file.getFile();
}

void countBytes (benchmark::State& state)
{
    state.SetBytesProcessed (std::int64_t (state.iterations()) * std::int64_t (kBytes));
}

void hasherOfMemory (benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize (tarvelo::state::sha256HexOfMemoryBlock (data()));
    countBytes (state);
}
BENCHMARK (hasherOfMemory)->Unit (benchmark::kMillisecond);

void juceSha256OfMemory (benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize (juce::SHA256 (data()).toHexString());
    countBytes (state);
}
BENCHMARK (juceSha256OfMemory)->Unit (benchmark::kMillisecond);

void hasherOfFile (benchmark::State& state)
{
    const auto& file = dataFile();
    for (auto _ : state)
        benchmark::DoNotOptimize (tarvelo::state::sha256HexOfFile (file));
    countBytes (state);
}
BENCHMARK (hasherOfFile)->Unit (benchmark::kMillisecond)->UseRealTime();

void juceSha256OfFile (benchmark::State& state)
{
    const auto& file = dataFile();
    for (auto _ : state)
        benchmark::DoNotOptimize (juce::SHA256 (file).toHexString());
    countBytes (state);
}
BENCHMARK (juceSha256OfFile)->Unit (benchmark::kMillisecond)->UseRealTime();

// Copy, flush with sync, then both content-file digests.
void copyContentFile (benchmark::State& state)
{
    const auto& source = dataFile();
    const auto destination = source.getSiblingFile (source.getFileName() + ".copy");
    for (auto _ : state)
    {
        destination.deleteFile();
        tarvelo::state::copyContentFile (source, destination, {});
    }
    destination.deleteFile();
    countBytes (state);
}
BENCHMARK (copyContentFile)->Unit (benchmark::kMillisecond)->UseRealTime();
} // namespace
